/*
 * Checks the small static helpers behind the debug cat panels and the tutorial item action. Each
 * test passes plain values straight to a helper and compares the result, with no scene, player or
 * server. Most cases sit at the edges: values out of range, text that is no number, empty lists
 * and missing genes.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/debug/DebugTutorialActions.h"
#include "game/debug/panels/DebugAddCatUI.h"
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

TEST(DebugAddCat, NeverDrawsTheLastOptionAndKeepsTheRatingBetweenOneAndFive) {
    std::set<int> drawn;
    // With three options only indexes 0 and 1 may come up. The 200 draws make it all but certain
    // that both are seen, provided the draws are roughly even.
    for (int draw = 0; draw < 200; ++draw) drawn.insert(DebugAddCatUI::RandomIndex(3));
    EXPECT_EQ(drawn, (std::set<int>{0, 1}));
    EXPECT_EQ(DebugAddCatUI::RandomIndex(1), 0);
    // An empty list also gives 0, so the result does not show that there is an option to pick.
    EXPECT_EQ(DebugAddCatUI::RandomIndex(0), 0);
    struct Case {
        const char* text;
        int step, want;
    };
    // Text that is not wholly a number counts as 1 before the step is added: "abc" gives 1 + 1 =
    // 2, and "4x" gives 2 as well, not 5. The sum is then held to the range, so "5" stepped up
    // stays 5.
    for (const auto& [text, step, want] : std::initializer_list<Case>{
             {"abc", 1, 2}, {"5", 1, 5}, {"0", -1, 1}, {"3", -1, 2}, {"", 0, 1}, {"4x", 1, 2}}) {
        EXPECT_EQ(DebugAddCatUI::SteppedRating(text, step), want) << text << " " << step;
    }
}

TEST(DebugTutorialActions, TheItemsToAddTakeEachIdOnceInListOrder) {
    using Entry = DebugAddItemsAction::ItemsToAdd;
    // The first entry for an id wins, so 10 keeps 2 and the later 5 is ignored. The entry {0, 0}
    // does not claim its id, which lets {0, 1} in afterwards. A negative id is kept.
    EXPECT_EQ(DebugAddItemsAction::BuildDict({{10, 2}, {0, 0}, {-1, 3}, {10, 5}, {0, 1}}),
              (std::map<int, int>{{10, 2}, {-1, 3}, {0, 1}}));
    EXPECT_TRUE(DebugAddItemsAction::BuildDict(std::vector<Entry>{}).empty());
}

TEST(DebugCatDetails, AMissingGeneReadsInvalid) {
    const CatData cat;
    EXPECT_EQ(DebugCatGeneInfo::GeneText(cat, GeneType::Body, true), "INVALID");
    EXPECT_EQ(DebugCatGeneInfo::GeneText(cat, GeneType::Pattern, false), "INVALID");
}

}  // namespace

namespace {

TEST(DebugGuestCats, FiltersBySexIndexAndRating) {
    // The three cats differ from one another in one field at a time where it matters, so a
    // rejection can be put down to sex or to rating alone. Sex index 2 passes females and 1 passes
    // males.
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
