/*
 * Plays the whole game against its own server, makes something go wrong and checks what the player
 * sees and what is left afterwards. The tests start by waiting for the home screen; several then
 * alter the server's database directly, start a call, answer the popup through a play script and
 * only then read the result. That order matters, because a refused call stays open until its popup
 * is answered. The first two tests are about time: they compare the game's clock with the
 * machine's while a server is slow or silent.
 */
#include <chrono>
#include <future>
#include <thread>

#include "engine/base/Clock.h"
#include "engine/net/Http.h"
#include "game/app/GameContext.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/model/VOSKUser.h"
#include "game/model/Wallet.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/storage/KeyValueSave.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/storage/io/KeyValueSaveFileStream.h"
#include "server/frame/Database.h"
#include "support/CannedServer.h"
#include "support/PlayTest.h"

namespace {

using namespace VOSK::Online;

/// What the player sees when the server refuses or forgets, with the real popups.
class ServerTrouble : public PlayTest {
protected:
    static OnlineServicesManager& Online() { return *GameContext::Instance()->OnlineServicesManager; }
    // Looked up at each call, because a new club brings another token.
    static std::string Token() { return Online().SolvaneUser()->PrimaryAuthService()->Token; }

    // Changes the rows through a connection of its own while the server runs, so the game is not
    // told and finds out only with its next request.
    static void OnTheServer(Server::Sql statement) {
        Server::Database(Files::DataFolder() / "server/server.sqlite").Execute(statement);
    }

    // Steps the game until the operation completes and fails the test if it does not do so in
    // time. Where a popup is expected, answer it first, since the operation waits for it.
    template <class T>
    T Outcome(const AsyncOperationPtr<T>& operation) {
        EXPECT_TRUE(GetDriver().StepUntil([&] { return operation->IsComplete(); }, 5));
        return operation->Data();
    }

    /// The tokens in the saves that have been set aside.
    static std::vector<std::string> TokensSetAside() {
        using namespace Ombrel::Core::KVS;
        std::vector<std::string> tokens;
        for (const auto& file : std::filesystem::directory_iterator(Files::DataFolder())) {
            const std::string name = file.path().stem();
            // The hyphen is part of the test: a save named plainly "CoreSave" is not counted. The
            // order of a directory's files is not defined, so compare at most one token by
            // position.
            if (!name.starts_with("CoreSave-")) continue;
            KeyValueSave copy(std::make_unique<IO::KeyValueSaveFileStream>(name));
            tokens.push_back(copy.GetDictionary("SolvaneUser")->GetString("token"));
        }
        return tokens;
    }
};

// However slowly a busy machine plays, a request gives up only once the game has played its time-out.
TEST_F(ServerTrouble, AnAnswerLateByTheMachinesClockIsHeardAndASilentServerIsGivenUpOnTheGamesTime) {
    Play("wait-view SanctuaryScreen");
    CannedServer server;
    server.Reply("/late", [](const Server::RawRequest&) {
        // Half a second longer than the time-out by the machine's clock, yet it must not count as
        // late.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return Server::RawReply{.body = "{}"};
    });
    server.Reply("/silent", [&server](const Server::RawRequest&) { return server.Stall(); });
    const auto exchange = [this](const std::string& url) {
        const auto transfer = Http::Send({.url = url, .timeoutSeconds = 1});
        // Measured on the game's clock, which the time-out follows. The 30 given to StepUntil is
        // only a generous upper bound.
        const double sent = Clock::RealSeconds();
        EXPECT_TRUE(GetDriver().StepUntil([&] { return transfer->IsDone(); }, 30));
        return std::pair(transfer->Response(), Clock::RealSeconds() - sent);
    };

    const auto [late, lateTook] = exchange(server.Address() + "/late");
    EXPECT_EQ(late.result, HttpResponse::Result::Success) << late.error;
    // The server slept for 1.5 s, but less than one second of the game passed, so the time-out of
    // 1 s was never reached.
    EXPECT_LT(lateTook, 1);

    const auto [silent, silentTook] = exchange(server.Address() + "/silent");
    EXPECT_TRUE(silent.timedOut);
    EXPECT_EQ(silent.error, "Request timeout");
    EXPECT_GE(silentTook, 1);
}

// A busy machine's slow answer from the game's own server comes at the same moment of the game's time as a quick one:
// the clock, which the server follows too, waits while the server works, where it played a frame each tenth of a
// second.
TEST_F(ServerTrouble, TheGamesClockWaitsWhileItsOwnServerWorksOnARequest) {
    constexpr auto Held = std::chrono::seconds(3);
    Play("wait-view SanctuaryScreen\nwait 1");
    // Declared before the thread that uses it. The jthread joins when it is destroyed, which
    // happens first, so the promise outlives its use.
    std::promise<void> locked;
    // Another connection holds the database's writes, as a busy machine holds the server's thread.
    std::jthread holder([&] {
        Server::Database database(Files::DataFolder() / "server/server.sqlite");
        database.Execute("BEGIN EXCLUSIVE");
        // Signalled only once the exclusive transaction is open, so the request below is sure to
        // meet the lock.
        locked.set_value();
        std::this_thread::sleep_for(Held);
        database.Execute("COMMIT");
    });
    locked.get_future().wait();
    const auto start = std::chrono::steady_clock::now();
    const double played = Clock::RealSeconds();
    Play(R"(admin POST debug_wallet {"Soft":500})");
    // The 100 ms allow for the moment between taking the lock and reading the start time, which
    // has already used up part of the three seconds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, Held - std::chrono::milliseconds(100)) << "the server waited";
    EXPECT_LT(Clock::RealSeconds() - played, 0.25) << "the game's seconds that passed";
}

TEST_F(ServerTrouble, ARefusalIsExplainedAndCorrectsTheWalletOnceAcknowledged) {
    Play("wait-view SanctuaryScreen");
    // Only the server knows of the lower balance. The game still holds the old one, so the
    // purchase is sent and it is the server that refuses it.
    OnTheServer("UPDATE balances SET amount = 1");
    const auto purchase = GetService<VOSKBuyMissingCostsService>()->BuyMissingCosts(5000, {});
    Play(R"(
        wait-view RetryPopup
        expect "You need more gems."
        expect "error 3001"
        expect-not "Retry")");
    // The popup is open but not acknowledged, so the call must still be waiting.
    EXPECT_FALSE(purchase->IsComplete());

    Play("tap Continue");
    EXPECT_FALSE(Outcome(purchase));
    // The game's own wallet now shows the server's amount, without a new login by the test.
    EXPECT_EQ(VOSKUser::Current()->Wallet()->Get(CurrencyType::Premium), 1);
    Play("wait-view SanctuaryScreen");
}

TEST_F(ServerTrouble, ARefusedEndOfASubmissionIsReportedOnceAndGivesControlBack) {
    Play("wait-view SanctuaryScreen");
    // The server knows no node of this name, so it refuses the end of the submission.
    const auto end = GetService<VOSKPhotoNodeService>()->SubmitPhotoEnd({.nodeID = "nowhere", .photoJson = "{}"}, {});
    Play("wait-view RetryPopup \n tap Continue");
    EXPECT_FALSE(Outcome(end).Successful);
    // Nothing may be left in flight after the one Continue, and the home screen must come back
    // without a further popup.
    EXPECT_FALSE(Online().RequestManager()->HasRequestsInFlight());
    Play("wait-view SanctuaryScreen");
}

TEST_F(ServerTrouble, ASessionThatTheServerHasForgottenIsReplacedAfterTheConnectionPopup) {
    Play("wait-view SanctuaryScreen");
    const std::int64_t player = Online().SolvaneUser()->SolvaneID;
    // Removes the sessions but leaves the accounts, so a new login can lead back to the same
    // player, as the comparison of ids below checks.
    OnTheServer("DELETE FROM sessions");
    const auto rename = GetService<VOSKUserService>()->RenameClub("Still here", 0);
    Play("wait-view ConnectionError \n tap Retry");

    EXPECT_TRUE(Outcome(rename));
    EXPECT_EQ(Online().SolvaneUser()->SolvaneID, player);
    EXPECT_EQ(VOSKUser::Current()->SocialProfileName(), "Still here");
}

TEST_F(ServerTrouble, AnUnknownAccountIsGivenUpOnlyWhenThePlayerSaysSoAndItsSaveIsKept) {
    Play("wait-view SanctuaryScreen");
    const std::string oldToken = Token();
    PlayerProfile::SetInt("tutorial:kitten", 3);
    // Saved before the restart, so that its absence at the end shows it was cleared and not merely
    // never written.
    PlayerProfile::Save();
    // No token matches any account now, so the login after the restart must fail.
    OnTheServer("UPDATE users SET token_hash = 'gone'");

    // Leaving the popup by "back" and by "Retry" each leads to another failed login and the same
    // popup again. Neither may give up the account.
    Play(R"(
        allow "AuthService failed to login"
        restart
        wait-view RetryPopup
        wait 0.5
        shot account-unknown.png
        back
        wait 6
        wait-view RetryPopup
        tap Retry
        wait 12
        wait-view RetryPopup)");
    EXPECT_GE(Logged("AuthService failed to login"), 2);
    // Read from the disk, because the old token must survive there until the player chooses.
    EXPECT_EQ(OnlineServicesManager::LoadSolvaneUserFromDisk()->PrimaryAuthService()->Token, oldToken);
    EXPECT_TRUE(TokensSetAside().empty());

    Play("tap \"New club\" \n wait-view SanctuaryScreen");
    EXPECT_NE(Token(), oldToken);
    EXPECT_FALSE(PlayerProfile::HasKey("tutorial:kitten"));
    // The old save is kept under another name with its token, while the game goes on with a new
    // one.
    EXPECT_EQ(TokensSetAside(), std::vector{oldToken});
}

}  // namespace
