/*
 * Checks the arithmetic of photo scoring on small tallies whose totals can be worked out by hand.
 * Scores, boosts and multipliers go into a Tally, and RunningTotals gives the total after each
 * step, so a wrong rounding or order shows at the step where it happens. Passive boosts are
 * computed once the themes and the kitten multiplier are set, because they build on that total.
 * Grades and the order of cats are checked without a tally.
 */
#include <gtest/gtest.h>

#include "server/shared/PhotoScoring.h"

namespace {

using namespace PhotoScoring;

constexpr int First = 7, Second = 3, Theme = 9;

Tally TwoTags() {
    Tally tally;
    tally.orderedScoringTags = {First, Second};
    tally.tagScores = {{First, 100}, {Second, 80}};
    return tally;
}

TEST(PhotoScoring, EveryStepRoundsDownAndCompoundsInItsOrder) {
    Tally tally = TwoTags();
    // A next-tag skill on the first tag, then a tag skill on the second, which counts the boost already given to it.
    ASSERT_TRUE(BoostNextTag(tally, 0, 0.5f, "next"));
    ASSERT_TRUE(BoostTag(tally, 1, Second, 0.5f, "tag"));
    // 40 is half of the second tag's 80, and 60 is half of 80 + 40.
    EXPECT_EQ(tally.tagScoreBoosts[0].scoreBoost, 40);
    EXPECT_EQ(tally.tagScoreBoosts[1].scoreBoost, 60);
    tally.themeTagMultipliers = {{Theme, 0.25f}};
    tally.kittenMultiplier = 0.1f;
    const std::vector<Passive> passives = {{"dualtone", SkillBehaviour::CatTagBoostsTotalScore, 5001, 0.1f},
                                           {"tuxedo", SkillBehaviour::CatTagBoostsTotalScore, 5002, 0.1f}};
    AddPassiveBoosts(tally, passives, TotalBeforePassives(tally), [](int) { return true; });
    tally.iviMultiplier = 0.25f;

    // The tags give 100 and 280, the theme 350, the kitten 385. The passives add 38 (from 38.5)
    // and 42 (from 42.3), and the last multiplier makes 581 of 465 (from 581.25).
    EXPECT_EQ(RunningTotals(tally), (std::vector<int>{100, 280, 350, 385, 423, 465, 581}));
}

TEST(PhotoScoring, ThemesApplyInTheOrderTheyCame) {
    Tally tally = TwoTags();
    tally.tagScores[Second] = 50;
    tally.themeTagMultipliers = {{Theme, 0.25f}};
    EXPECT_EQ(RunningTotals(tally), (std::vector<int>{100, 150, 187}));

    // Each step rounds down what came before, so the order of the themes changes the total.
    tally.themeTagMultipliers = {{Theme, 0.1f}, {Theme + 1, 0.25f}};
    // 150 gains 15, then 41 (from 41.25). The other way round it gains 37 (from 37.5), then 18
    // (from 18.7).
    EXPECT_EQ(RunningTotals(tally), (std::vector<int>{100, 150, 165, 206}));
    tally.themeTagMultipliers = {{Theme + 1, 0.25f}, {Theme, 0.1f}};
    EXPECT_EQ(RunningTotals(tally), (std::vector<int>{100, 150, 187, 205}));
}

TEST(PhotoScoring, SkillsApplyOnlyWhereTheyCan) {
    Tally tally = TwoTags();
    EXPECT_FALSE(BoostNextTag(tally, 1, 0.5f, "next")) << "there is no tag after the last";
    EXPECT_FALSE(BoostTag(tally, 0, Second, 0.5f, "tag")) << "not the tag that is scoring";
    // Position 5 lies past both tags and must be refused.
    EXPECT_FALSE(BoostTag(tally, 5, Second, 0.5f, "tag"));
    EXPECT_TRUE(tally.tagScoreBoosts.empty());

    tally.tagScores.erase(Second);
    ASSERT_TRUE(BoostNextTag(tally, 0, 0.5f, "next"));
    EXPECT_EQ(tally.tagScoreBoosts.back().scoreBoost, 0) << "a tag without a score counts as 0";
}

TEST(PhotoScoring, EachPassiveCountsOnceAndOnlyForATagThatACatCarries) {
    Tally tally;
    // The second entry repeats a skill, no cat carries tag 2, and "c" has another behaviour. "d"
    // shares its tag with "a" but is a skill of its own, so it counts.
    const std::vector<Passive> passives = {{"a", SkillBehaviour::CatTagBoostsTotalScore, 1, 0.1f},
                                           {"a", SkillBehaviour::CatTagBoostsTotalScore, 1, 0.1f},
                                           {"b", SkillBehaviour::CatTagBoostsTotalScore, 2, 0.1f},
                                           {"c", SkillBehaviour::BoostTag, 1, 0.5f},
                                           {"d", SkillBehaviour::CatTagBoostsTotalScore, 1, 0.1f}};
    AddPassiveBoosts(tally, passives, 1000, [](int tag) { return tag == 1; });
    ASSERT_EQ(tally.totalScoreBoosts.size(), 2u);
    EXPECT_EQ(tally.totalScoreBoosts[0].skillID, "a");
    EXPECT_EQ(tally.totalScoreBoosts[0].scoreBoost, 100);
    EXPECT_EQ(tally.totalScoreBoosts[1].skillID, "d");
    // A tenth of 1000 + 100, since the second passive builds on the first.
    EXPECT_EQ(tally.totalScoreBoosts[1].scoreBoost, 110);

    AddPassiveBoosts(tally, {}, 1000, [](int) { return true; });
    EXPECT_TRUE(tally.totalScoreBoosts.empty()) << "the boosts are rebuilt, not added to";
}

TEST(PhotoScoring, GradesStandAtTheirThresholdsInSinglePrecision) {
    // 0.9f is slightly less than 0.9: times 1000 it would truncate to 899 in double precision, but
    // in single precision it rounds to 900.
    const std::vector<int> thresholds = {GradeThreshold(0.9f, 100, 1100), GradeThreshold(0.6f, 100, 1100),
                                         GradeThreshold(0.3f, 100, 1100)};
    EXPECT_EQ(thresholds, (std::vector<int>{1000, 700, 400}));
    // A grade is the index of the first threshold reached, or -1 below them all.
    const std::pair<int, int> cases[] = {{1000, 0}, {999, 1}, {700, 1}, {699, 2}, {400, 2}, {399, -1}, {0, -1}};
    for (const auto& [likes, grade] : cases) EXPECT_EQ(GradeOf(likes, thresholds), grade) << likes;
}

TEST(PhotoScoring, TheLeadingCatComesFirstThenSkillsFromTheLast) {
    struct Cat {
        int id;
        std::string skill;
    };
    std::vector<Cat> cats = {{1, "boosts_bold"},
                             {2, "boosts_modest"},
                             {3, "boosts_conventional"},
                             {4, "boosts_modest"},
                             {5, "boosts_conventional"}};
    SortForSkills(cats, [](const Cat& cat) -> std::string_view { return cat.skill; });
    std::vector<int> order;
    for (const Cat& cat : cats) order.push_back(cat.id);
    // Cats that share a skill stand together in their old order: 3 before 5, 2 before 4.
    EXPECT_EQ(order, (std::vector<int>{3, 5, 2, 4, 1}));
}

}  // namespace
