/*
 * Checks that the calculator adds up skills, multipliers and passives in the order and with the
 * rounding that the score needs. The fixture hands the calculator a record of two scored tags;
 * pressed skills and passive boosts are written into that record, and the tally is then read from
 * it. Active skills come before the passives, because the passives are worked out from the total
 * reached so far.
 */
#include "game/balancing/content/SkillTables.h"
#include "game/photo/scoring/PhotoScoringCalculator.h"
#include "support/CatTest.h"
#include "support/PlayerTest.h"

namespace {

using Record = PhotoScoringCalculator::SubmitPhotoData;

constexpr int First = 7, Second = 3, Theme = 9;
constexpr int DualTone = 1, Tuxedo = 2;

// The tag and the multiplier are passed as text because the skill table keeps them in text
// columns; an empty tag suits a skill that is not bound to one.
Balancing::SkillData Skill(std::string id, SkillBehaviour behaviour, std::string tag, std::string multiplier) {
    Balancing::SkillData skill;
    skill.ID = std::move(id);
    skill.Level = 1;
    skill.SkillType = SkillTypes::ACTIVE;
    skill.SkillBehaviour = behaviour;
    skill.Data01 = std::move(tag);
    skill.Data02 = std::move(multiplier);
    return skill;
}

/// A cat with its two skills at these levels; `skills` empty for one without any.
CatPtr Cat(int id, int pattern, Json::Array skills) {
    return CatTest::MakeCat({{"id", id}, {"skills", std::move(skills)}}, {{"pattern", pattern}});
}

Json::Array Skilled(std::string_view active, std::string_view passive) {
    return Json::Array{Json::Object{{"skill_id", active}, {"skill_level", 1}},
                       Json::Object{{"skill_id", passive}, {"skill_level", 4}}};
}

class ScoreCalculator : public PlayerTest {
protected:
    ScoreCalculator() {
        m_record->OrderedScoringTags = {First, Second};
        m_record->TagScores = {{First, 100}, {Second, 80}};
        m_calculator.SetSubmitPhotoData(m_record);
    }

    // Shared with the calculator, so a test can set multipliers after the constructor has run and
    // read the boosts straight from here.
    const std::shared_ptr<Record> m_record = std::make_shared<Record>();
    PhotoScoringCalculator m_calculator;
};

TEST_F(ScoreCalculator, CountsWhatTheServerCountsForEverySkillAndMultiplier) {
    const auto next = Skill("next", SkillBehaviour::BOOST_NEXT_TAG, "", "0.5");
    const auto tag = Skill("tag", SkillBehaviour::BOOST_TAG, std::to_string(Second), "0.5");
    EXPECT_FALSE(m_calculator.ActivateSkill(tag, 0).applied) << "pressed on another tag";
    // The next tag's 80 gains half of itself, 40. The refused presses before and after leave no
    // boost behind, which is why two are counted below.
    const auto boosted = m_calculator.ActivateSkill(next, 0);
    EXPECT_TRUE(boosted.applied && boosted.nextTagBoosted);
    EXPECT_FALSE(m_calculator.ActivateSkill(next, 1).applied) << "there is no next tag";
    EXPECT_TRUE(m_calculator.ActivateSkill(tag, 1).applied);
    ASSERT_EQ(m_record->TagScoreBoosts.size(), 2u);
    EXPECT_EQ(m_record->TagScoreBoosts[1].ScoreBoost, 60) << "half of 80 and the 40 it was already given";

    m_record->ThemeTagMultipliers = {{Theme, 0.25f}};
    m_record->KittenMultiplier = 0.1f;
    m_record->IVIMultiplierBoost = 1;
    std::vector<CatPtr> cats = {Cat(1, DualTone, Skilled("boosts_modest", "dualtone_boost")),
                                Cat(2, Tuxedo, Skilled("boosts_conventional", "tuxedo_boost"))};
    PhotoScoringCalculator::SortForSkills(cats);
    const auto before = PhotoScoringCalculator::ToTally(*m_record, 0);
    m_calculator.CalculatePassiveSkillBoosts(cats, PhotoScoring::TotalBeforePassives(before));
    ASSERT_EQ(m_record->TotalScoreBoosts.size(), 2u);
    EXPECT_EQ(m_record->TotalScoreBoosts[0].SkillID, "tuxedo_boost") << "the conventional cat's passive comes first";

    // Tags give 100, then 80 + 40 + 60 more for 280. The theme adds 70, the kitten 35, the two
    // passives 38 and 42, each a tenth of the total before it, and the video 116, a quarter of
    // 465.
    EXPECT_EQ(PhotoScoring::RunningTotals(PhotoScoringCalculator::ToTally(*m_record, 0.25f)),
              (std::vector<int>{100, 280, 350, 385, 423, 465, 581}));
}

TEST_F(ScoreCalculator, ACatWithoutSkillsShowsNoneAndAddsNothing) {
    std::vector<CatPtr> cats = {Cat(1, DualTone, {}), Cat(2, Tuxedo, Skilled("boosts_bold", "tuxedo_boost")),
                                Cat(3, Tuxedo, Skilled("boosts_conventional", "tuxedo_boost"))};
    PhotoScoringCalculator::SortForSkills(cats);
    EXPECT_EQ(cats[0]->ID(), 3);
    EXPECT_EQ(cats[1]->ID(), 2);
    EXPECT_EQ(cats[2]->ID(), 1);

    // The cat without skills is sorted last but still passed in; it adds no boost and leaves one
    // line in the log.
    m_calculator.CalculatePassiveSkillBoosts(cats, 1000);
    ASSERT_EQ(m_record->TotalScoreBoosts.size(), 1u) << "one boost for the one skill, whoever carries it";
    EXPECT_EQ(m_record->TotalScoreBoosts[0].ScoreBoost, 100);
    EXPECT_EQ(Logged("Tiger Does not have a passive skill"), 1);
}

}  // namespace
