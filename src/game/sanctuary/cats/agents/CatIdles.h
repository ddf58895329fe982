/*
 * Names the idles in two forms that do not share their numbers. The first enum holds the single
 * number that is played and stored, the second a set of idles packed into the bits of an int. Code
 * that goes from one to the other has to map the names, as a cast gives a different idle.
 */
#pragma once

#include "engine/base/Enum.h"

/// The number that a cat's animator plays. Those below 1000 need the personality's controller, the rest the furniture's.
/// Stored photos hold these numbers.
enum class SanctuaryIdleAnimations {
    None = -1,
    // Counted on from -1, so Sit is 0 and LyingUpOnSide is 7. The personality versions follow in
    // the same order, each 8 above its plain idle: Loaf is 1 and Loaf_Personality is 9.
    Sit, Loaf, SprawledOnBelly, LyingOnBack, CurledSleeping, Cleaning, Stand, LyingUpOnSide,
    Sit_Personality, Loaf_Personality, SprawledOnBelly_Personality, LyingOnBack_Personality, CurledSleeping_Personality,
    Cleaning_Personality, Stand_Personality, LyingUpOnSide_Personality,
    // Marks where the furniture's idles begin; the first of them is 1001.
    FURNITURE_CUSTOM_ANIMATIONS = 1000,
    // Numbered by position, up to Whim_Chair at 1018. A name put in the middle would shift those
    // after it and change what stored numbers mean, so new ones go at the end.
    Orig_Chair_01, Orig_Shelf_MidSet_Mid, Orig_Shelf_MidSet_Top, Orig_Shelf_RightSet, Orig_Table, Scan_Chair, Scan_Couch, Whim_Ballerina, Whim_Sofa_Kneading, Orig_Large_Rug, Orig_Sofa_Sleepy, Scan_Large_Table, Scan_Plant, Scan_Small_Table, Shabby_Chair, Whim_Large_Table, Orig_Ottoman, Whim_Chair,
};
VELMORA_ENUM(SanctuaryIdleAnimations, None, Sit, Loaf, SprawledOnBelly, LyingOnBack, CurledSleeping, Cleaning, Stand, LyingUpOnSide,
    Sit_Personality, Loaf_Personality, SprawledOnBelly_Personality, LyingOnBack_Personality, CurledSleeping_Personality,
    Cleaning_Personality, Stand_Personality, LyingUpOnSide_Personality, FURNITURE_CUSTOM_ANIMATIONS, Orig_Chair_01, Orig_Shelf_MidSet_Mid, Orig_Shelf_MidSet_Top, Orig_Shelf_RightSet, Orig_Table, Scan_Chair, Scan_Couch, Whim_Ballerina, Whim_Sofa_Kneading, Orig_Large_Rug, Orig_Sofa_Sleepy, Scan_Large_Table, Scan_Plant, Scan_Small_Table, Shabby_Chair, Whim_Large_Table, Orig_Ottoman, Whim_Chair)

/// A set of idles, one bit each.
enum class SanctuaryIdleAnimationsPrevious {
    None = 0,
    Sit = 1 << 0,
    Loaf = 1 << 1,
    SprawledOnBelly = 1 << 2,
    LyingOnBack = 1 << 3,
    CurledSleeping = 1 << 4,
    // Has no counterpart above, so from here the bits and the numbers part: Cleaning is idle 5 but
    // bit 6.
    OnBench = 1 << 5,
    Cleaning = 1 << 6,
    Stand = 1 << 7,
    LyingUpOnSide = 1 << 8,
    Gifting = 1 << 9,
    // The furniture's bits keep the order of the numbers above, 991 lower: 1001 is bit 10 and 1018
    // is bit 27.
    Orig_Chair_01 = 1 << 10,
    Orig_Shelf_MidSet_Mid = 1 << 11,
    Orig_Shelf_MidSet_Top = 1 << 12,
    Orig_Shelf_RightSet = 1 << 13,
    Orig_Table = 1 << 14,
    Scan_Chair = 1 << 15,
    Scan_Couch = 1 << 16,
    Whim_Ballerina = 1 << 17,
    Whim_Sofa_Kneading = 1 << 18,
    Orig_Large_Rug = 1 << 19,
    Orig_Sofa_Sleepy = 1 << 20,
    Scan_Large_Table = 1 << 21,
    Scan_Plant = 1 << 22,
    Scan_Small_Table = 1 << 23,
    Shabby_Chair = 1 << 24,
    Whim_Large_Table = 1 << 25,
    Orig_Ottoman = 1 << 26,
    Whim_Chair = 1 << 27,
};
VELMORA_ENUM(SanctuaryIdleAnimationsPrevious, None, Sit, Loaf, SprawledOnBelly, LyingOnBack, CurledSleeping, OnBench, Cleaning, Stand, LyingUpOnSide, Gifting, Orig_Chair_01, Orig_Shelf_MidSet_Mid, Orig_Shelf_MidSet_Top, Orig_Shelf_RightSet, Orig_Table, Scan_Chair, Scan_Couch, Whim_Ballerina, Whim_Sofa_Kneading, Orig_Large_Rug, Orig_Sofa_Sleepy, Scan_Large_Table, Scan_Plant, Scan_Small_Table, Shabby_Chair, Whim_Large_Table, Orig_Ottoman, Whim_Chair)
VELMORA_FLAGS(SanctuaryIdleAnimationsPrevious)
