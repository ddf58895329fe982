/*
 * Runs the online client against a server that a test can stop, start again on the same port,
 * reconfigure or move in time, and checks sign-in, reconnection, re-login and the back end's
 * services. What the client did is judged mostly from the console: the fixture's listener gathers
 * lines in m_log, and Asked turns them into the ordered list of requests. Settings have to be in
 * place before the client launches, so tests call ConfigureBackEnd ahead of LogIn or Launch.
 */
#include <gmock/gmock.h>

#include <ranges>

#include "device/desktop/DesktopConnectivity.h"
#include "device/desktop/DesktopDialog.h"
#include "engine/base/Clock.h"
#include "engine/base/Strings.h"
#include "game/app/RemoteConfigManager.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/gameserver/VOSKSolvaneUser.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/model/VOSKUser.h"
#include "game/model/Wallet.h"
#include "lib/backend/core/TimeService.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/backend/services/PurifyService.h"
#include "lib/backend/services/consent/ConsentService.h"
#include "lib/backend/services/events/LimitedTimeEventService.h"
#include "lib/backend/services/inbox/MessagingService.h"
#include "support/OnlineTest.h"

namespace {

using namespace VOSK::Online;
using namespace Ombrel::Solvane::Services;
using testing::ElementsAre;

class OnlineSession : public OnlineTest {
protected:
    // The settings file is written before the server is built, so that the new server starts with
    // it. This replaces m_server, and a client that is already running would be left with the old
    // one's address.
    void ConfigureBackEnd(std::string_view settings) {
        Files::Write(m_folder / "server/backend.json", settings);
        StartServer(0);
    }

    // emplace destroys a server that is still held before it builds the next, so two of them do
    // not share the data folder. The folder stays the same, which is how accounts outlast a
    // restart; passing the earlier port brings the server back where the client already looks for
    // it.
    void StartServer(int port) { m_server.emplace(Server::Options{.dataDir = m_folder / "server", .port = port}); }

    // The paths among `wanted` that have been asked for since the last call, in order.
    std::vector<std::string> Asked(std::initializer_list<std::string> wanted) {
        std::vector<std::string> asked;
        // Taking the log leaves it empty, so the next call sees just what came after this one.
        // Asked({}) therefore serves to forget everything logged so far.
        for (const std::string& line : std::exchange(m_log, {})) {
            for (const std::string& path : wanted) {
                // Both halves are needed, because find gives npos, the largest value, for text
                // that is missing. With "Attempt #" at 10 and no path, 10 < npos holds and
                // Contains has to reject the line; without "Attempt #" the comparison itself
                // fails. A request that is tried again has a line for each attempt and is listed
                // as often.
                if (line.find("Attempt #") < line.find(path) && Strings::Contains(line, path)) asked.push_back(path);
            }
        }
        return asked;
    }

    static RemoteConfigManager& Versions() { return *GameContext::Instance()->RemoteConfigManager; }

    // Declared before m_listener, whose callback writes here: members are destroyed in reverse
    // order, so the listener goes first and the vector outlives it.
    std::vector<std::string> m_log;
    const Console::Listener m_listener{[this](Console::Severity, std::string_view line) { m_log.emplace_back(line); }};
};

TEST_F(OnlineSession, AFirstStartCreatesThePlayerAndASecondFindsThem) {
    const std::initializer_list<std::string> steps = {"/handshake", "/login/create", "/login/login", "/inbox/login",
                                                      "/users/login"};
    LogIn();
    EXPECT_THAT(Asked(steps), testing::ElementsAreArray(steps));
    const std::int64_t player = Online().SolvaneUser()->SolvaneID;
    EXPECT_TRUE(Await(GetService<VOSKUserService>()->RenameClub("Chatons d'été", 1)));

    Restart();
    LogIn();
    // The second start differs by "/login/create" alone: the account kept from the first is logged
    // in again, with the same id and the new club name.
    EXPECT_THAT(Asked(steps), ElementsAre("/handshake", "/login/login", "/inbox/login", "/users/login"));
    EXPECT_EQ(Online().SolvaneUser()->SolvaneID, player);
    EXPECT_EQ(GameContext::Instance()->VOSKUser->SocialProfileName(), "Chatons d'été");
    EXPECT_TRUE(m_popups->shown.empty());
}

// A request without a session is refused unless it was signed within minutes of the server's time; the refusal gives
// that time, by which the client sets its clock and asks again, days ahead or behind.
TEST_F(OnlineSession, AClientWhoseClockIsDaysOffStillSignsIn) {
    // In seconds: 259,200. The offset checks below allow 2 seconds for the time the test itself
    // takes.
    constexpr std::int64_t Days = 3 * 24 * 60 * 60;
    m_server->AdvanceClock(Days);
    LogIn();
    EXPECT_THAT(Asked({"/handshake", "/login/create", "/users/login"}),
                ElementsAre("/handshake", "/login/create", "/login/create", "/users/login"));
    EXPECT_NEAR(Online().GetSolvaneService<TimeService>()->LocalToServerOffsetRaw(), Days, 2);

    // Advances add up: 3 days forward and then 6 back leave the server 3 days behind, hence the
    // offset of -Days. The sign of the error has changed as well, so an offset remembered from the
    // first start would not help.
    m_server->AdvanceClock(-2 * Days);
    Restart();
    LogIn();
    EXPECT_THAT(Asked({"/login/login", "/users/login"}), ElementsAre("/login/login", "/login/login", "/users/login"));
    EXPECT_NEAR(Online().GetSolvaneService<TimeService>()->LocalToServerOffsetRaw(), -Days, 2);
    EXPECT_TRUE(m_popups->shown.empty());
}

TEST_F(OnlineSession, TheFirstLoginsMessagesMayComeInAnyOrder) {
    // The real reply is fetched and its top-level members are put in reverse order; what is inside
    // each of them stays as the server wrote it. The wallet and the cats must come out complete
    // all the same, so no handler may count on another having run before it.
    m_gameServer.Reply("/users/login", [this](const Server::RawRequest& request) {
        const Json reply = Json::Parse(Forward(request).body);
        Json::Object reversed;
        for (const auto& [key, value] : reply.Members() | std::views::reverse) reversed.Set(key, value);
        return Server::RawReply{.body = Json(reversed).Dump()};
    });
    LogIn();
    EXPECT_EQ(VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft),
              BalancingSettings::Current().StartingValues.StartingCoins);
    EXPECT_EQ(VOSKUser::Current()->OwnedCats().size(), 2u);
}

TEST_F(OnlineSession, NoLogLineHoldsATokenASessionOrAKey) {
    LogIn();
    const auto user = Online().SolvaneUser();
    m_gameServer.Reply("/inbox/7", "{}");
    // The token is put into the gift's snapshot on purpose, so that a secret passes through a
    // request's contents and not just through the places where one is expected.
    Await(GetService<VOSKInboxService>()->CollectInboxGift(7, "a snapshot with " + user->PrimaryAuthService()->Token));

    std::vector<std::string> secrets{user->SessionID, user->PrimaryAuthService()->Token};
    const Json connection = Json::Parse(*Files::Read(m_server->ConnectionFile()));
    for (const char* key : {"app_key", "backend_secret", "backend_constant", "game_secret", "game_constant"}) {
        secrets.push_back(connection[key].AsString());
    }
    // Responses must have been logged at all, or finding no secret in the log would prove nothing.
    EXPECT_GT(Logged("[Response]"), 4);
    for (const std::string& secret : secrets) EXPECT_EQ(Logged(secret), 0);
}

TEST_F(OnlineSession, WithTheBackEndDownItAsksThePlayerAndCarriesOnWhenItIsBack) {
    // Read while the server still exists. The client keeps the address it was launched with, so
    // the later server has to listen on this same port to be found.
    const int port = m_server->Port();
    m_server.reset();
    m_popups->playerIsAway = true;
    Launch();
    Versions().Abort();
    ASSERT_TRUE(PumpUntil([&] { return !m_popups->shown.empty(); }));
    EXPECT_EQ(m_popups->shown.back().name, "ConnectionError");

    StartServer(port);
    m_popups->playerIsAway = false;
    EXPECT_TRUE(PumpUntil([] { return Online().Ready(); }));
    EXPECT_EQ(Logged("[Request][Error]"), 1);
    // A login waits for the connection, so it never failed: the connection did, and said so.
    EXPECT_EQ(Logged("SolvaneLogin failed"), 0);
    EXPECT_GE(Logged("The back end cannot be reached"), 1);
}

TEST_F(OnlineSession, ALoginMadeBeforeTheConnectionIsReadyWaitsForIt) {
    const int port = m_server->Port();
    m_server.reset();
    m_popups->playerIsAway = true;
    Launch();
    Versions().Abort();
    ASSERT_TRUE(PumpUntil([&] { return !m_popups->shown.empty(); }));

    const Task<VOSKSolvaneUser::LoginResult> login = VOSKSolvaneUser::SolvaneLogin(Online().SolvaneManager());
    // Half a minute passes with no server. A login that had given up would be complete by now,
    // with a failure; this one must still be pending, and then end with a user once the server is
    // back.
    RunSeconds(30);
    EXPECT_FALSE(login.IsComplete());
    StartServer(port);
    ASSERT_TRUE(PumpUntil([&] { return login.IsComplete(); }, 30));
    EXPECT_TRUE(login.Result().User);
    Logged("[Request][Error]");
}

TEST_F(OnlineSession, StartingOfflineAsksThePlayerAndStartsOnceTheNetworkComes) {
    Device::DesktopConnectivity::Instance().SetConnected(false);
    m_popups->playerIsAway = true;
    Launch();
    Versions().Abort();
    ASSERT_TRUE(PumpUntil([&] { return !m_popups->shown.empty(); }));
    EXPECT_EQ(m_popups->shown.back().name, "ConnectionError");
    // Nothing is tried before the network is there.
    RunSeconds(30);
    EXPECT_THAT(Asked({"/handshake", "/users/login"}), testing::IsEmpty());
    EXPECT_EQ(Logged("Logging in to Solvane..."), 0);

    Device::DesktopConnectivity::Instance().SetConnected(true);
    m_popups->playerIsAway = false;
    EXPECT_TRUE(PumpUntil([] { return Online().Ready(); }));
    // Later news of the network does not start it again.
    Device::DesktopConnectivity::Instance().SetConnected(false);
    Device::DesktopConnectivity::Instance().SetConnected(true);
    RunFrames(3);
    EXPECT_EQ(Logged("Logging in to Solvane..."), 1);
    Logged("No network connection");
}

TEST_F(OnlineSession, AnOutdatedAppGetsOneAlertHoweverManyRepliesSaySo) {
    ConfigureBackEnd(R"({"minimum_version": "99"})");
    int alerts = 0;
    Device::DesktopDialog::OnTopChanged().Subscribe(nullptr, [&alerts] { ++alerts; });
    Launch();
    // Waiting for three such replies gives the alert its chance to appear again; with one reply, a
    // count of 1 would say nothing about repeats.
    EXPECT_TRUE(PumpUntil([&] { return Logged("\"code\":1150") >= 3; }, 60));
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(m_popups->shown.empty());
    EXPECT_FALSE(Online().Ready());
    // The subscriber holds a reference to the local alerts, so it has to go before the test
    // returns. The checks above are EXPECT and not ASSERT, since an ASSERT that failed would
    // return without reaching this line.
    Device::DesktopDialog::OnTopChanged().Clear();
}

TEST_F(OnlineSession, ADayAwayCostsAReLoginThatThePlayerNeverSees) {
    LogIn();
    // Drops the requests of the login, so that the list below holds just what the rename caused.
    Asked({});
    Clock::Advance(25 * 60 * 60);
    EXPECT_TRUE(Await(GetService<VOSKUserService>()->RenameClub("Back again", 0)));
    // The first PATCH meets a session that has run out after 25 hours, the client logs in again by
    // itself, and the same rename is sent once more. Its caller sees one call that succeeded.
    EXPECT_THAT(Asked({"PATCH", "/users/relogin"}), ElementsAre("PATCH", "/users/relogin", "PATCH"));
    EXPECT_TRUE(m_popups->shown.empty());
}

TEST_F(OnlineSession, ARebootLogsTheSamePlayerInAnew) {
    LogIn();
    const auto before = Online().SolvaneUser();
    Online().GetSolvaneService<UserService>()->Logout();
    Online().StartRoutine(Online().Reboot());
    // Checked before any frame is pumped: the reboot must drop the ready state and the old user as
    // soon as its routine starts, so that nothing goes on working with them in the meantime.
    EXPECT_FALSE(Online().Ready());
    EXPECT_FALSE(GameContext::Instance()->VOSKUser);

    ASSERT_TRUE(PumpUntil([] { return Online().Ready(); }));
    EXPECT_EQ(Online().SolvaneUser()->SolvaneID, before->SolvaneID);
    // The account is the same but the session is new; an equal SessionID would mean that the old
    // login had been carried over.
    EXPECT_NE(Online().SolvaneUser()->SessionID, before->SessionID);
}

TEST_F(OnlineSession, TheBackEndsServicesUnderstandTheRealServer) {
    m_server->AdvanceClock(500);
    LogIn();
    EXPECT_NEAR(Online().GetSolvaneService<TimeService>()->LocalToServerOffsetRaw(), 500, 1);
    EXPECT_EQ(Await(Online().SolvaneManager()->GetOrAddService<PurifyService>()->PurifyString("Damn cats")),
              "**** cats");

    auto* consent = Online().GetSolvaneService<ConsentService>();
    EXPECT_EQ(Await(consent->CheckConsentStatus())->Status, ConsentStatus::NoneProvided);
    EXPECT_TRUE(Await(consent->UpdateConsent(ConsentAction::OptIn)));
    EXPECT_EQ(Await(consent->CheckConsentStatus())->UserAction, ConsentAction::OptIn);
    EXPECT_EQ(Logged("\"registered\":true"), 1);

    auto* inbox = Online().GetSolvaneService<MessagingService>();
    const std::int64_t self = Online().SolvaneUser()->SolvaneID;
    EXPECT_TRUE(Await(inbox->SendUserMessage(self, {{"text", "Note"}}, MessageTypes::MessageTypeInbox, 60)));
    ASSERT_TRUE(Await(inbox->RefreshMessages({}, "android")));
    ASSERT_EQ(inbox->UserMessages().size(), 1u);
    const auto note = inbox->UserMessages()[0];
    EXPECT_EQ(note->Data["text"], "Note");
    EXPECT_EQ(note->RecipientID, self);
    EXPECT_FALSE(inbox->AppMessages().empty());
    EXPECT_TRUE(Await(note->MarkMessageRead()));
    // The list is fetched again, since what is tested is that the server no longer returns a
    // message marked as read.
    ASSERT_TRUE(Await(inbox->RefreshMessages({}, "android")));
    EXPECT_TRUE(inbox->UserMessages().empty());

    constexpr int Leaderboard = 5;
    auto* events = Online().GetSolvaneService<LimitedTimeEventService>();
    const auto board = Await(events->RefreshInboxEvents(false));
    ASSERT_TRUE(board);
    // An event without a type counts as 0 and so cannot match. The iterator points into board,
    // which has to stay alive while leaderboard is used.
    const auto leaderboard = std::ranges::find_if(
        *board, [](const auto& event) { return event->Data["event_type_id"].IntOr(0) == Leaderboard; });
    ASSERT_NE(leaderboard, board->end());
    const auto standing = Await(events->GetRankedRewardData(*leaderboard));
    ASSERT_TRUE(standing);
    EXPECT_FALSE(standing->Reward) << "no photo entered";
    EXPECT_EQ(Await(events->SubmitScoreForEvent(*leaderboard, 100, ""))->Error->ResponseErrorCode, 1000);
}

TEST_F(OnlineSession, ATestVersionOnceAssignedIsKeptUntilTheTestEnds) {
    ConfigureBackEnd(R"({"ab_tests": {"shop": ["b"], "map": ["no_test"], "odd": [""], "old": ["b"]}})");
    LogIn();
    EXPECT_EQ(m_gameServer.Requests("/users/login").back().Header("versions"), R"(["b","null"])");

    Restart();
    // The player keeps "b" for shop although "c" is now offered, map had no version yet and takes
    // "d", and old is no longer listed and disappears. A "default" version is left out of
    // GetABVersionString but appears in AnxVersions.
    ConfigureBackEnd(R"({"ab_tests": {"shop": ["c"], "map": ["d"], "odd": ["default"]}})");
    LogIn();
    EXPECT_EQ(Versions().GetABVersionString(), "b, d");
    EXPECT_EQ(Versions().AnxTests(), "shop:map:odd");
    EXPECT_EQ(Versions().AnxVersions(), "b:d:default");

    // Neither an answer that failed nor one that comes too late takes them away.
    Http::SetOffline(true);
    Versions().RequestRemoteConfig("1");
    // Complete also becomes true when the request has failed, so this wait ends although the
    // network is off.
    EXPECT_TRUE(PumpUntil([] { return Versions().Complete(); }));
    EXPECT_EQ(Logged("[Request][Error]"), 1);
    Restart();
    ConfigureBackEnd("{}");
    Launch();
    Versions().RequestRemoteConfig("1");
    // Aborting right after the request, with no frame between them, makes its answer too late. The
    // new settings name no tests, so had they been applied, the versions would have disappeared as
    // old did above.
    Versions().Abort();
    ASSERT_TRUE(PumpUntil([] { return Online().Ready(); }));
    EXPECT_EQ(Versions().GetABVersionString(), "b, d");
}

TEST_F(OnlineSession, AConnectionFileThatWouldSendSecretsInTheClearIsRefused) {
    const std::pair<const char*, const char*> mistakes[] = {{"backend_url", "http://example.com"},
                                                            {"game_url", "https://example.com/game"},
                                                            {"game_secret", "not hex"},
                                                            {"app_key", ""}};
    for (const auto& [key, value] : mistakes) {
        // Each round starts from the server's good file, so exactly one entry is wrong, and the
        // message has to name that entry's key.
        Json connection = Json::Parse(*Files::Read(m_server->ConnectionFile()));
        connection[key] = value;
        Files::Write(m_folder / "bad.json", connection.Dump());
        EXPECT_THAT([&] { ServerLink link(m_folder / "bad.json"); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(key)));
    }
}

}  // namespace
