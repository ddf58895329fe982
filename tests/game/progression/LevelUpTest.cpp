#include "engine/base/Json.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/hud/HudTest.h"
#include "game/progression/level/ProgLevelUpPopup.h"
#include "game/progression/level/UserXPComponent.h"

namespace {

/// The whole game at home, with the level set by the server's admin operation.
class LevelUp : public HudTest {
protected:
    void SetLevel(int level) { Admin("debug_user_xp", fmt::format(R"({{"level": {}, "xp": 0}})", level)); }

    static UserXPComponent& Widget() { return *Hud().UserXpComponent(); }
    static ProgLevelUpPopup& Popup() { return *FlowManager::Instance()->CurrentView().As<ProgLevelUpPopup>(); }
    static bool PopupOpen() { return UserXPComponent::IsLevelUpPopupOpen(); }

    void CloseThePopup() { Play("wait-view ProgLevelUpPopup\ntap Continue\nwait-view SanctuaryScreen\nwait 1"); }
};

TEST_F(LevelUp, TwoLevelsInOneMessageGiveOnePopupWithBothRewardsAndTheHudWaitsForIt) {
    SetLevel(5);
    CloseThePopup();
    EXPECT_EQ(Widget().LevelShown(), 5);

    SetLevel(7);
    Play("wait-view ProgLevelUpPopup");
    EXPECT_EQ(Widget().LevelShown(), 5) << "the old level until the popup has been seen";
    const auto& reward = Popup().MergedReward();
    EXPECT_EQ(reward.RewardSC, 200 + 225);
    EXPECT_EQ(reward.RewardPC, 5 + 5);
    EXPECT_EQ(reward.RewardPhotoEnergy, 5 + 5);
    EXPECT_EQ(reward.GetItemsList().size(), 2u);
    EXPECT_NE(Popup().IntroTrigger(), "NoGift");
    EXPECT_TRUE(Popup().AnyUnlocks());

    CloseThePopup();
    EXPECT_EQ(Widget().LevelShown(), 7);
    Play("wait 3");
    EXPECT_FALSE(PopupOpen()) << "one popup for both levels";
}

TEST_F(LevelUp, AJumpOverAPopulationStepStillShowsItAndTheUnlocksReadAsOneLine) {
    SetLevel(2);
    CloseThePopup();
    SetLevel(4);  // over level 3, which opens room for 10 cats
    Play("wait-view ProgLevelUpPopup\nwait 3\nexpect \"Up to 10 cats\"");
    EXPECT_EQ(Popup().GetLevelUpUnlockDescription(4), "Up to 10 cats");
    CloseThePopup();
}

TEST_F(LevelUp, AHeldBackFlowWaitsForTheHoldToEnd) {
    UserXPComponent::SetProgLevelPopupBlocked(true);
    SetLevel(3);
    Play("wait 3");
    EXPECT_FALSE(PopupOpen());
    EXPECT_TRUE(UserXPComponent::LevelupFlowScheduled());
    EXPECT_EQ(Widget().LevelShown(), 1);

    UserXPComponent::SetProgLevelPopupBlocked(false);
    Play("wait-view ProgLevelUpPopup");
    EXPECT_FALSE(UserXPComponent::LevelupFlowScheduled());
    CloseThePopup();
    EXPECT_EQ(Widget().LevelShown(), 3);
}

TEST_F(LevelUp, CoinsAloneBringNoGift) {
    BalancingData::InUse().Load(
        Json::Object{{std::string(BalancingData::InUse().Get<RewardsBalancingData>().SQLTableName()),
                      Json::Parse(R"([{"reward_id": "level_2", "reward_sc": 100}])")}});
    SetLevel(2);
    Play("wait-view ProgLevelUpPopup");
    EXPECT_EQ(Popup().IntroTrigger(), "NoGift");
    EXPECT_EQ(Popup().MergedReward().RewardSC, 100);
    Play("shot levelup-nogift.png");
}

}  // namespace
