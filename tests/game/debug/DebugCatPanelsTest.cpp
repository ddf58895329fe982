#include <gtest/gtest.h>

#include "game/debug/panels/DebugCatDetails.h"
#include "game/debug/panels/DebugCatLevelUI.h"
#include "game/debug/panels/DebugGuestCatUI.h"

namespace {

TEST(DebugCatLevel, HoldsTheLevelBetweenOneAndTheTop) {
    struct Case {
        int level, max, want;
    };
    for (const auto& [level, max, want] :
         std::initializer_list<Case>{{7, 5, 5}, {3 - 10, 5, 1}, {0, 5, 1}, {4, 5, 4}}) {
        EXPECT_EQ(DebugCatLevelUI::ClampLevel(level, max), want) << level;
    }
}

TEST(DebugCatDetails, AMissingGeneReadsInvalid) {
    const CatData cat;
    EXPECT_EQ(DebugCatGeneInfo::GeneText(cat, GeneType::Body, true), "INVALID");
    EXPECT_EQ(DebugCatGeneInfo::GeneText(cat, GeneType::Pattern, false), "INVALID");
}

}  // namespace

namespace {

TEST(DebugGuestCats, FiltersBySexIndexAndRating) {
    Balancing::CatCustomData female3;
    female3.Sex = CatSex::Female;
    female3.Rating = 3;
    Balancing::CatCustomData male3 = female3;
    male3.Sex = CatSex::Male;
    Balancing::CatCustomData female2 = female3;
    female2.Rating = 2;
    EXPECT_TRUE(DebugGuestCatUI::PassesFilters(female3, 2, 3));
    EXPECT_FALSE(DebugGuestCatUI::PassesFilters(male3, 2, 3));
    EXPECT_FALSE(DebugGuestCatUI::PassesFilters(female2, 2, 3));
    EXPECT_TRUE(DebugGuestCatUI::PassesFilters(male3, 1, 0));
    EXPECT_FALSE(DebugGuestCatUI::PassesFilters(female3, 1, 0));
    // Any other sex index, and a rating index below 1, pass every cat.
    EXPECT_TRUE(DebugGuestCatUI::PassesFilters(female2, 0, 0));
    EXPECT_TRUE(DebugGuestCatUI::PassesFilters(male3, 3, -1));
}

}  // namespace
