/*
 * Compares the client's own verdict on rehoming a cat with the answer of the real game server, as
 * the player's cats and level change. Verdict asks the client, and AskTheServer sends the request
 * regardless and waits for the reply. Admin commands in the scripts add a cat and raise the level,
 * and a new level opens a popup that has to be tapped away before the home screen is back.
 */
#include <gmock/gmock.h>

#include "driver/Screen.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/services/CatServices.h"
#include "game/model/PlayerScreensTest.h"
#include "game/model/cats/CatData.h"

namespace {

using Error = VOSKUser::RehomeError;

class Rehoming : public PlayerScreensTest {
protected:
    static int StarterOf(CatSex sex) {
        for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) {
            if (cat->CatSex() == sex) return cat->ID();
        }
        return -1;
    }

    static Error Verdict(int catID) {
        Error error{};
        VOSKUser::Current()->CanRehome(*VOSKUser::Current()->GetCat(catID), error);
        return error;
    }

    /// Sends the request whatever the game's own verdict; true when the server let the cat go.
    bool AskTheServer(int catID) {
        const auto rehoming = VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->Rehome(catID);
        // Ten rounds of half a second at most; a RetryPopup on top is tapped away as it comes.
        for (int second = 0; second < 10 && !rehoming->IsComplete(); ++second) {
            Play("wait 0.5");
            if (Drive::Screen::Views().back() == "RetryPopup") Play("tap Continue");
        }
        EXPECT_TRUE(rehoming->IsComplete());
        return rehoming->IsComplete() && rehoming->Data() != nullptr;
    }
};

// The breeding stalls come with breeding; until then a stall's message stands in for them.
TEST_F(Rehoming, IsRefusedForABreedingCatThenTheLastOfItsSexThenTheStartingMaleBelowLevelFive) {
    const int tom = StarterOf(CatSex::Male);
    const int queen = StarterOf(CatSex::Female);
    ASSERT_NE(tom, -1);
    ASSERT_NE(queen, -1);

    const auto stall = [&](const Json::Object& fields) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(Json::Object{{"breeding_stall", fields}});
    };
    stall({{"id", 1}, {"mother_id", queen}, {"father_id", tom}});
    EXPECT_EQ(Verdict(tom), Error::IsBreeding);
    // A stall without parents lets the pair go, so that the later rules can show.
    stall({{"id", 1}});

    EXPECT_EQ(Verdict(queen), Error::LastFemaleAdult);
    EXPECT_FALSE(AskTheServer(queen));

    // The added cat keeps the tom from being the last male adult, so that at level 4 it is the
    // starter rule that refuses him.
    Play(R"(admin POST debug_cat_custom {"cat_custom_id":"Marmalade"}
            admin POST debug_user_xp {"level":4,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            wait 0.5)");
    EXPECT_EQ(Verdict(tom), Error::IsStarterCat);
    EXPECT_FALSE(AskTheServer(tom));

    Play(R"(admin POST debug_user_xp {"level":5,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            wait 0.5)");
    EXPECT_EQ(Verdict(tom), Error::None);
    EXPECT_TRUE(AskTheServer(tom));
    EXPECT_EQ(std::ranges::count(VOSKUser::Current()->OwnedCats(), tom, &CatData::ID), 0);
    Logged("");
}

}  // namespace
