#pragma once

#include "game/model/sorters/Sorter.h"

class CatData;

// The orders in which cats are listed. Ids ascend; with everything else the best comes first.

using CatSorter = Sorter<CatData>;

extern const CatSorter CatDataIDSorter;
extern const CatSorter CatDataLevelSorter;
extern const CatSorter CatDataRaritySorter;
/// By what the cat is worth for the active photo requirement.
extern const CatSorter CatDataRequiredTagsScoreSorter;

/// Rarity, level, id.
extern const CatSorter CatDataPhotoCustomiseRaritySorter;
/// The photo studio's carousel: worth for the requirement, and then as above.
extern const CatSorter CatDataPhotoCustomiseRequiredTagsSorter;
