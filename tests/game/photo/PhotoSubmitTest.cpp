#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatSkillData.h"
#include "game/photo/feed/PhotoFeedManager.h"
#include "game/photo/scoring/PhotoManager.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "support/PlayTest.h"

namespace {

/// From the HUD's photo button through the studio and the edit screen to the submit screen, with real taps.
constexpr std::string_view ToTheSubmitScreen = R"(
tap "Photo"
wait-view PhotoSpotSelectScreen
tap "The sofa"
wait-view PhotoCustomiseScreen
wait 2.5
tap "Next"
wait 1
tap "Next"
wait 2
tap TakePhoto
wait 3
tap "Next"
)";

class PhotoSubmit : public PlayTest {
protected:
    static PhotoSubmitScreen& Screen() { return *GameContext::Instance()->PhotoSubmitScreen; }
    static int PhotoEnergy() {
        UserEnergy& energy = VOSKUser::Current()->Energy();
        energy.RefreshEnergy();
        return energy.GetEnergyState(EnergyType::Photo)->Amount;
    }
};

TEST_F(PhotoSubmit, ANodesPhotoCountsUpTagByTagWaitingForThePlayerAndEndsInItsGrade) {
    Play("wait-view SanctuaryScreen\nwait 2");
    const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().FindFirst(&Balancing::SagaMapNodeData::Id,
                                                                                  std::string("1_1"));
    GameContext::Instance()->PhotoRequirementManager->SetMapNodeAsRequirement(node);
    const int energy = PhotoEnergy();
    Play(ToTheSubmitScreen);
    Play("wait-view PhotoSubmitScreen\nwait 1");
    EXPECT_EQ(PhotoEnergy(), energy - 1) << "the start charged it";
    ASSERT_EQ(Screen().State(), PhotoSubmitScreen::ScreenStates::SCORING);
    const auto record = Screen().SubmitPhotoData();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->OrderedScoringTags.size(), 2u);

    // The first tag waits, with its window open, until the player goes on.
    Play("wait 3");
    EXPECT_EQ(Screen().ShownLikes(), 0);
    // A skill that the cat is too young for is spent, and sent to no one.
    Play("shot submit-first-tag.jpg");
    EXPECT_FALSE(Screen().ActivateSkill(1, CatSkillData(-1, "boosts_conventional")));
    EXPECT_TRUE(Screen().ActiveSkillsUsed().empty());
    Play("wait 1.5");
    const int first = record->TagScores.at(record->OrderedScoringTags[0]);
    EXPECT_EQ(Screen().ShownLikes(), first);
    Play("shot submit-mid-count.jpg\ntap \"Next\"\nwait 4");
    ASSERT_EQ(Screen().State(), PhotoSubmitScreen::ScreenStates::GRADING);
    EXPECT_EQ(Screen().ShownLikes(), GameContext::Instance()->PhotoManager->PhotoLikes());
    const auto photo = GameContext::Instance()->PhotoFeedManager->GetPhoto(record->PhotoID);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Score(), Screen().ShownLikes()) << "the server's likes are what the screen counted";
    EXPECT_EQ(PhotoEnergy(), energy - 1) << "and the end did not";
    Play("shot submit-grade.jpg\ntap \"Continue\"\nwait 2\ndump");
}

TEST_F(PhotoSubmit, APhotoWithoutATaskIsKeptAndTheHomeFollows) {
    Play("wait-view SanctuaryScreen");
    const int energy = PhotoEnergy();
    Play(
        std::string("wait-view SanctuaryScreen\nwait 2") + std::string(ToTheSubmitScreen) +
        "wait-view PhotoSubmitScreen\nwait 1\nexpect \"Your photo is saved\"\nshot submit-saved.jpg\ntap \"Continue\"\n"
        "wait-view SanctuaryScreen");
    ASSERT_EQ(GameContext::Instance()->PhotoFeedManager->AllPhotoData().size(), 1u);
    EXPECT_EQ(PhotoEnergy(), energy) << "a photo without a task costs nothing";
}

TEST_F(PhotoSubmit, WithTooLittleEnergyTheRefillOpensAndNothingIsSent) {
    Play("wait-view SanctuaryScreen\nwait 2");
    const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().FindFirst(&Balancing::SagaMapNodeData::Id,
                                                                                  std::string("1_1"));
    GameContext::Instance()->PhotoRequirementManager->SetMapNodeAsRequirement(node);
    Play(fmt::format("admin POST debug_energy/update {{\"energy_increment\":{}}}\nwait 1", -PhotoEnergy()));
    ASSERT_EQ(PhotoEnergy(), 0);
    Play(std::string(ToTheSubmitScreen) +
         "wait-view RefillEnergyPopup\nback\nwait-view PhotoSubmitScreen\nexpect \"Submit\"");
    EXPECT_TRUE(GameContext::Instance()->PhotoFeedManager->AllPhotoData().empty()) << "no photo was sent";
}

}  // namespace
