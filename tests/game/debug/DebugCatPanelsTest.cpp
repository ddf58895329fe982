#include <gtest/gtest.h>

#include "game/debug/panels/DebugCatDetails.h"
#include "game/debug/panels/DebugCatLevelUI.h"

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
