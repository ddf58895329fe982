/*
 * Sends three migration flags to the server and follows their effect on the player and the stored
 * photo cache, then logs in again to see that they are spent.
 */
#include "game/gameserver/services/PlayerServices.h"
#include "game/model/VOSKUser.h"
#include "lib/storage/PlayerProfile.h"
#include "support/OnlineTest.h"

namespace {

using PlayerMigration = OnlineTest;

TEST_F(PlayerMigration, ActsOnTheServersFlagsOnceAndClearsThem) {
    LogIn();
    PlayerProfile::SetString("vosk:photo:cache", "stale");
    auto* users = VOSK::Online::GetService<VOSK::Online::VOSKUserService>();
    Await(users->SetUserMigrationData(
        {{"skip_linear_nuf", true}, {"refresh_photo_cache", true}, {"check_features", true}}));
    PumpUntilQuiet();
    EXPECT_TRUE(VOSKUser::Current()->GetSkipLinearNUF());
    EXPECT_EQ(PlayerProfile::GetString("vosk:photo:cache"), "[]") << "the server's list again, which is empty";

    // A refresh would replace this marker, so its survival shows that the flag was cleared.
    PlayerProfile::SetString("vosk:photo:cache", "fresh");
    Await(users->ReLogin());
    EXPECT_EQ(PlayerProfile::GetString("vosk:photo:cache"), "fresh");
}

}  // namespace
