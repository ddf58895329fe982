#include <gmock/gmock.h>

#include "driver/Screen.h"
#include "game/app/GameContext.h"
#include "game/debug/SoakTestManager.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/PlayerScreensTest.h"
#include "game/model/cats/CatData.h"

namespace {

class SoakTest : public PlayerScreensTest {
protected:
    static int Chosen() {
        const CatPtr cat = SoakTestManager::LastRehomableCat(*VOSKUser::Current());
        return cat ? cat->ID() : -1;
    }

    static int IDOf(std::string_view name) {
        for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) {
            if (cat->Name() == name) return cat->ID();
        }
        return -1;
    }
};

// The server refuses to let the last cat of a sex go, a breeding cat or the starting male below its level; the rehome
// stage walks back from the end of the list past every cat that it would refuse, and skips when none is left.
TEST_F(SoakTest, RehomesTheLastCatThatTheServerLetsGo) {
    const auto& cats = VOSKUser::Current()->OwnedCats();
    ASSERT_EQ(cats.size(), 2u);
    const int tom = cats[0]->CatSex() == CatSex::Male ? cats[0]->ID() : cats[1]->ID();
    const int queen = cats[0]->CatSex() == CatSex::Male ? cats[1]->ID() : cats[0]->ID();
    EXPECT_EQ(Chosen(), -1) << "each starting cat is the last of its sex";

    Play(R"(admin POST debug_cat_custom {"cat_custom_id":"Marmalade"}
            wait 0.5)");
    const int marmalade = IDOf("Marmalade");
    ASSERT_NE(marmalade, -1);
    ASSERT_EQ(VOSKUser::Current()->OwnedCats().back()->ID(), marmalade);
    EXPECT_EQ(Chosen(), marmalade);

    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(
        Json::Object{{"breeding_stall", Json::Object{{"id", 1}, {"mother_id", queen}, {"father_id", marmalade}}}});
    EXPECT_EQ(Chosen(), -1) << "the breeding pair stays, and so does the starting male below level 5";

    Play(R"(admin POST debug_user_xp {"level":5,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            wait 0.5)");
    EXPECT_EQ(Chosen(), tom);
    Logged("");
}

// The game's copy of the player may lag behind the server's: here it holds a second female that the server never had,
// and so takes her to be free to go. The server refuses; the pass closes the refusal as a player would, and ends.
TEST_F(SoakTest, ARefusalIsClosedAsAPlayerWouldAndThePassGoesOn) {
    VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Parse(R"({"cat_list_modified":[{"id":999,
        "cat_type_id":1,"name":"Phantom","sex":"female","rating":3,"tag_quality_distribution":"even","level":1,
        "skills":[{"skill_id":"boosts_cosy","skill_level":-1},{"skill_id":"tuxedo_boost","skill_level":-1}],
        "genes":"{\"pattern\":16,\"pattern_hidden\":3,\"eyes\":101,\"eyes_hidden\":103,\"body\":204,\"body_hidden\":201,\"primary_colour\":302,\"primary_colour_hidden\":302,\"secondary_colour\":402,\"secondary_colour_hidden\":401,\"personality\":502,\"personality_hidden\":503}"}]})"));
    ASSERT_EQ(Chosen(), 999);
    const auto soak = SoakTestManager::Instance();
    ASSERT_TRUE(soak);
    Play(R"(allow "Failed to rehome cat: Phantom")");
    soak->Init();
    for (int second = 0; second < 400 && soak->IsRunning(); second += 10) Play("wait 10");
    EXPECT_FALSE(soak->IsRunning());
    EXPECT_NE(Drive::Screen::Views().back(), "RetryPopup");
    EXPECT_EQ(Logged("Failed to rehome cat: Phantom"), 1) << "the server refused";
    EXPECT_EQ(Logged("RetryPopup is showing"), 0) << "no wait gave up behind the refusal";
    Logged("Soak test: the server kept Phantom");
    Logged("did not come");
}

// Each pass flips the HUD's debug overlay, the player's back-end id, so one shown before a pass is hidden during it
// and after it.
TEST_F(SoakTest, APassFlipsTheHudsDebugOverlay) {
    const auto& frame = GameContext::Instance()->Frame;
    ASSERT_TRUE(frame);
    const auto soak = SoakTestManager::Instance();
    ASSERT_TRUE(soak);
    for (const bool shown : {true, false}) {
        soak->Init();
        Play("wait 0.5");
        EXPECT_EQ(frame->DebugUIShown(), shown);
        // No litter is ready, so the stages give their views up one after the other.
        for (int second = 0; second < 400 && soak->IsRunning(); second += 10) Play("wait 10");
        ASSERT_FALSE(soak->IsRunning());
        EXPECT_EQ(frame->DebugUIShown(), shown);
    }
    Logged("did not come");
}

// The day's reward may come up at any moment of a pass; the pass claims it, collects what it brings, and goes on.
TEST_F(SoakTest, ADailyRewardThatComesUpOnTheWayIsClaimedAndCollected) {
    Play(R"(admin POST debug_daily_login {"claimed_day": 27, "claimed_at": 1000000, "claimed_bonus": true}
            restart
            wait-view DailyLoginPopup)");
    ASSERT_TRUE(VOSKUser::Current()->CanCollectDailyReward());
    const auto soak = SoakTestManager::Instance();
    ASSERT_TRUE(soak);
    soak->Init();
    for (int second = 0; second < 400 && soak->IsRunning(); second += 10) Play("wait 10");
    ASSERT_FALSE(soak->IsRunning());
    EXPECT_FALSE(VOSKUser::Current()->CanCollectDailyReward());
    for (const std::string_view popup : {"DailyLoginPopup", "RewardPopup"}) {
        EXPECT_EQ(Logged(std::string(popup) + " is showing"), 0) << popup;
        EXPECT_THAT(Drive::Screen::Views(), testing::Not(testing::Contains(popup)));
    }
    Logged("did not come");
}

}  // namespace
