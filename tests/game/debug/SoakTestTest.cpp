#include <gmock/gmock.h>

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

}  // namespace
