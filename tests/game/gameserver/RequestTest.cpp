/*
 * Sends the game's requests to a scripted game server and checks how each outcome ends: the call's
 * result, the popups, the log lines and the requests that follow. A typical test logs in, queues a
 * reply for a path, starts a call through a service, pumps until it completes and then reads what
 * was recorded. The flags of m_popups play the player and decide how a popup is answered, so a
 * test sets them before the popup can open. The last fixture needs no server: it hands parsed
 * replies straight to a message dispatcher to check the order and lifetime of handlers.
 */
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include <gmock/gmock.h>

#include "game/app/params/RefillEnergyParams.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/requests/RetryPopupParams.h"
#include "game/gameserver/services/PlayerServices.h"
#include "support/OnlineTest.h"

namespace {

using namespace VOSK::Online;
using testing::ElementsAre;

class GameRequests : public OnlineTest {
protected:
    // The change that most tests here send. It goes out as a PATCH that takes the replies queued
    // for "/users".
    AsyncOperationPtr<bool> Rename() { return GetService<VOSKUserService>()->RenameClub("Whiskers", 0); }

    // Keeps the order of opening and any repeats, so an ElementsAre on the result also checks that
    // no further popup opened.
    std::vector<std::string> PopupNames() const {
        std::vector<std::string> names;
        for (const auto& popup : m_popups->shown) names.push_back(popup.name);
        return names;
    }

    // The handler holds its own copy of the key, because it runs after this call has returned. It
    // adds the key each time it is called, so state applied twice would be heard twice.
    void Listen(std::string message) {
        MessageDispatcher::Instance()->AddMessageObjectHandler(
            message, nullptr, [this, message](const Json&) { m_heard.push_back(message); });
    }

    std::vector<std::string> m_heard;
};

TEST_F(GameRequests, EachKindOfReplyGetsItsVerdictAndItsPopup) {
    // An empty error means that no popup may open. That differs from Error::None, where the popup
    // does open but has no error code to report, only the HTTP status.
    struct Case {
        const char* body;
        int status;
        bool succeeds;
        /// What the retry popup reports, if it opens.
        std::optional<Error> error;
    };
    // A readable error code decides the verdict whatever the status: 3000 fails a reply of status
    // 200, and 7009 is reported from a 400. An unlisted number, a code that is text and a page
    // that is not JSON all become Unknown. 15001 fails the call without a popup.
    const Case cases[] = {
        {"{}", 200, true},
        {R"({"error": 3000, "message": "Too poor"})", 200, false, Error::NotEnoughSoftCurrency},
        {R"({"error": 7009})", 400, false, Error::InvalidCostsID},
        {R"({"error": 4242})", 200, false, Error::Unknown},
        {R"({"error": "oops"})", 200, false, Error::Unknown},
        {"<html>Sign in to this network</html>", 200, false, Error::Unknown},
        {"", 500, false, Error::None},
        {"Service Unavailable", 503, false, Error::None},
        {R"({"error": 15001})", 200, false},
        {R"({"error": 15003})", 200, false, Error::ConversationNotReached},
    };
    LogIn();
    std::vector<int> httpErrors;
    // Subscribed after the login, so the list holds only statuses that the replies below cause.
    Online().RequestManager()->ErrorHandler().OnHTTPError.Subscribe(nullptr,
                                                                    [&](int status) { httpErrors.push_back(status); });

    for (const Case& reply : cases) {
        SCOPED_TRACE(reply.body);
        // Cleared for each row, so that the count below belongs to this reply alone.
        m_popups->shown.clear();
        m_gameServer.Reply("/users", reply.body, reply.status);
        EXPECT_EQ(Await(Rename()), reply.succeeds);
        // An ASSERT, because the lines below read the front of the list, which must not be empty.
        ASSERT_EQ(m_popups->shown.size(), reply.error ? 1u : 0u);
        if (!reply.error) continue;
        const auto params = ParamsAs<RetryPopupParams>(m_popups->shown.front().params);
        EXPECT_EQ(params->Error, *reply.error);
        EXPECT_EQ(params->HTTPError, reply.status);
        EXPECT_TRUE(params->CanContinue && !params->CanRetry);
    }
    // The row with status 400 is absent: its body carries an error that the game can read, so it
    // is not reported as an HTTP error.
    EXPECT_THAT(httpErrors, ElementsAre(500, 503));
    EXPECT_EQ(Logged("unhandled error response: InvalidCostsID"), 1);
    EXPECT_EQ(Logged("unhandled error response: ConversationNotReached"), 0) << "an early claim is a known refusal";
}

// Whatever came back of a change, the server may have made it: the player's state is asked for again.
TEST_F(GameRequests, AReplyThatCannotBeReadFailsWithThePopupAndIsFollowedByTheState) {
    // Nothing at all, valid JSON with an array where the user's object belongs, and 5 << 20 =
    // 5,242,880 spaces.
    const std::string unreadable[] = {"", R"({"user": [5]})", std::string(5 << 20, ' ')};
    LogIn();
    for (const std::string& body : unreadable) {
        // Cut to 20 characters, so that a failure does not print the five million spaces.
        SCOPED_TRACE(body.substr(0, 20));
        m_popups->shown.clear();
        // Recorded requests add up over the passes, so each pass compares with its own starting
        // count.
        const std::size_t refreshes = m_gameServer.Requests("/users/relogin").size();
        m_gameServer.Reply("/users", body);
        EXPECT_FALSE(Await(Rename()));
        ASSERT_THAT(PopupNames(), ElementsAre("RetryPopup"));
        EXPECT_EQ(ParamsAs<RetryPopupParams>(m_popups->shown.front().params)->Error, Error::Unknown);
        // The request for the state follows the failed call, so it has to be given time to go out
        // before it is counted.
        PumpUntilQuiet();
        EXPECT_EQ(m_gameServer.Requests("/users/relogin").size(), refreshes + 1);
    }
    // A read changes nothing, so nothing is asked for after it.
    const std::size_t refreshes = m_gameServer.Requests("/users/relogin").size();
    m_gameServer.Reply("/wallet", "");
    Await(GetService<VOSKWalletService>()->GetWallet());
    PumpUntilQuiet();
    EXPECT_EQ(m_gameServer.Requests("/users/relogin").size(), refreshes);
}

TEST_F(GameRequests, TooLittlePhotoEnergyOffersARefillWithoutWaitingForIt) {
    LogIn();
    // Nobody answers the popup, yet the rename below must complete. A call that waited for the
    // refill would never get there.
    m_popups->playerIsAway = true;
    m_gameServer.Reply("/users", R"({"error": 12001})");
    EXPECT_FALSE(Await(Rename()));
    ASSERT_THAT(PopupNames(), ElementsAre("RefillEnergy"));
    EXPECT_EQ(ParamsAs<RefillEnergyParams>(m_popups->shown[0].params)->EnergyType, EnergyType::Photo);
}

// A server at work, however long a busy machine makes its work, is waited for past the time-out: only one that leaves
// a request alone gives it up. The canned server stands for the game server here, slow on purpose.
class SlowServer : public GameRequests {
protected:
    bool ServerIsWorking() const override { return m_working || GameRequests::ServerIsWorking(); }

    // Atomic because the reply handler sets it on the server's side while the test's own thread
    // polls it through ServerIsWorking.
    std::atomic<bool> m_working = false;
};

TEST_F(SlowServer, ARequestIsNotGivenUpWhileTheServerWorksOnIt) {
    // Starts the time-outs at 1 s, which the 2.5 s of work below clearly outlast.
    LogIn(1);
    m_gameServer.Reply("/users", [this](const Server::RawRequest& request) {
        // Set before the sleep and cleared only once the real server's reply is at hand, so the
        // whole delay counts as work and not as silence.
        m_working = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        Server::RawReply reply = Forward(request);
        m_working = false;
        return reply;
    });
    EXPECT_TRUE(Await(Rename()));
    EXPECT_THAT(PopupNames(), testing::IsEmpty());
    EXPECT_EQ(m_gameServer.Requests("/users").size(), 1u) << "sent once";
}

TEST_F(GameRequests, AStalledServerBringsThePopupAndThenTheSameRequestNewlySigned) {
    LogIn(1);
    std::vector<std::string> timeouts;
    // Keeps the two characters after "Timeout: ", such as "1s". Asking for PATCH leaves out the
    // maintenance checks, which log a time-out of their own.
    const Console::Listener listener([&timeouts](Console::Severity, std::string_view line) {
        if (line.find("Attempt #") != line.npos && line.find("PATCH") != line.npos) {
            timeouts.emplace_back(line.substr(line.find("Timeout: ") + 9, 2));
        }
    });
    // Two stalls use up the scripted replies, so the third attempt reaches the ordinary answer.
    for (int stall = 0; stall < 2; ++stall) {
        m_gameServer.Reply("/users", [this](const auto&) { return m_gameServer.Stall(); });
    }
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(Await(Rename()));
    // Each attempt waits for its whole time-out before the popup opens: 1 s, then 2 s.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    // The third attempt stays at 2 s: with this login the time-out grows once and is then at its
    // limit.
    EXPECT_THAT(timeouts, ElementsAre("1s", "2s", "2s"));
    EXPECT_THAT(PopupNames(), ElementsAre("ConnectionError", "ConnectionError"));
    EXPECT_EQ(Logged("Error: Request timeout"), 2);
    EXPECT_EQ(Logged("/maintenance/v1/status (Timeout: 2s)"), 2);

    const auto attempts = m_gameServer.Requests("/users");
    ASSERT_EQ(attempts.size(), 3u);
    std::set<std::string> nonces;
    for (const auto& attempt : attempts) {
        // The sequence id marks the attempts as one and the same request, while the nonce must be
        // new each time. Three entries in the set prove that no nonce was used twice.
        EXPECT_EQ(attempt.Header("sequence-id"), attempts[0].Header("sequence-id"));
        nonces.emplace(attempt.Header("nonce"));
    }
    EXPECT_EQ(nonces.size(), 3u);
}

TEST_F(GameRequests, TheTimeOutGrowsFromTenSecondsToThirtyFive) {
    LogIn();
    std::vector<std::string> timeouts;
    const Console::Listener listener([&timeouts](Console::Severity, std::string_view line) {
        if (line.find("PATCH") != line.npos && line.find("Timeout: ") != line.npos) {
            timeouts.emplace_back(line.substr(line.find("Timeout: ") + 9, 3));
        }
    });
    // Six popups stand for six failed attempts. The network returns while the sixth is open, so
    // the seventh attempt succeeds and shows the limit: 35 s again and not 40 s.
    Http::SetOffline(true);
    const auto rename = Rename();
    ASSERT_TRUE(PumpUntil([&] { return m_popups->shown.size() == 6; }));
    Http::SetOffline(false);
    EXPECT_TRUE(Await(rename));
    EXPECT_THAT(timeouts, ElementsAre("10s", "15s", "20s", "25s", "30s", "35s", "35s"));
    Logged("[Request][Error]");
}

TEST_F(GameRequests, OfflineTheConnectionPopupLetsACallBeGivenUpButNeverALogin) {
    LogIn();
    Http::SetOffline(true);
    m_popups->playerGivesUp = true;
    EXPECT_FALSE(Await(Rename())) << "the call fails as after any other error";
    ASSERT_THAT(PopupNames(), ElementsAre("ConnectionError"));
    const auto params = ParamsAs<RetryPopupParams>(m_popups->shown[0].params);
    EXPECT_TRUE(params->CanRetry && params->CanContinue);

    // The logins cannot do without their reply: nothing to give up, and they try again.
    m_popups->shown.clear();
    // The player would still give up here, but this popup has no such choice, so the answer is
    // Retry all the same.
    EXPECT_EQ(Await(Online().RequestManager()->ErrorHandler().ExternalShowNetworkError()), ErrorResponses::Retry);
    EXPECT_FALSE(ParamsAs<RetryPopupParams>(m_popups->shown.at(0).params)->CanContinue);

    // Without the player's answer the call is sent again, and succeeds once the network is back.
    m_popups->shown.clear();
    m_popups->playerGivesUp = false;
    // Keeps the popup open until the network is back, so that the test controls when the call can
    // succeed.
    m_popups->playerIsAway = true;
    const auto rename = Rename();
    ASSERT_TRUE(PumpUntil([&] { return !m_popups->shown.empty(); }));
    Http::SetOffline(false);
    m_popups->playerIsAway = false;
    EXPECT_TRUE(Await(rename));
    Logged("[Request][Error]");
}

TEST_F(GameRequests, MaintenanceOffersOnlyRetry) {
    // Written before the server is built anew on the same folder, so that the new server starts
    // with the maintenance flag in place.
    Files::Write(m_folder / "server/backend.json", R"({"maintenance": true})");
    m_server.emplace(Server::Options{.dataDir = m_folder / "server"});
    LogIn();
    EXPECT_EQ(Await(Online().RequestManager()->ErrorHandler().ExternalShowNetworkError()), ErrorResponses::Retry);
    const auto params = ParamsAs<RetryPopupParams>(m_popups->shown.at(0).params);
    EXPECT_EQ(params->MessageStringKey, "error.server_in_maintenance");
    EXPECT_TRUE(params->CanRetry && !params->CanContinue);
}

TEST_F(GameRequests, ASessionThatStaysExpiredAsksThePlayerInsteadOfGoingRoundInCircles) {
    LogIn();
    // First the new login is refused as well; then the login works but the repeated call is
    // refused again. Both must end at the popup.
    for (const bool reLoginFailsToo : {true, false}) {
        m_popups->shown.clear();
        m_popups->playerIsAway = true;
        const std::size_t before = m_gameServer.Requests("/relogin").size();
        m_gameServer.Reply("/users", R"({"error": 1004})");
        // In the second pass this queues another refusal for "/users", which meets the call when
        // it is sent again after the login.
        m_gameServer.Reply(reLoginFailsToo ? "/relogin" : "/users", R"({"error": 1004})");

        const auto rename = Rename();
        EXPECT_FALSE(PumpUntil([&] { return rename->IsComplete(); }, 0.5));
        EXPECT_THAT(PopupNames(), ElementsAre("ConnectionError"));
        // Exactly one new login was tried before the player was asked, which rules out a loop.
        EXPECT_EQ(m_gameServer.Requests("/relogin").size(), before + 1);
        m_popups->playerIsAway = false;
        EXPECT_TRUE(Await(rename));
    }
}

TEST_F(GameRequests, StateBesideAnErrorIsAppliedButNotThatOfAnAttemptWhichWasRetried) {
    LogIn();
    Listen("purse");
    // 3000 is a final verdict, so the purse that came with it is applied although the call fails.
    m_gameServer.Reply("/users", R"({"error": 3000, "purse": {}})");
    EXPECT_FALSE(Await(Rename()));
    EXPECT_THAT(std::exchange(m_heard, {}), ElementsAre("purse"));

    // 1004 leads to another attempt, so its purse must be dropped. The second reply is empty and
    // ends the call without bringing a purse, so anything heard could only come from the first.
    m_gameServer.Reply("/users", R"({"error": 1004, "purse": {}})");
    m_gameServer.Reply("/users", "");
    Await(Rename());
    EXPECT_THAT(m_heard, ElementsAre());
}

TEST_F(GameRequests, OneAtATimeSharesOnlyARequestThatIsStillInFlight) {
    LogIn();
    const auto send = [] {
        const auto request = std::make_shared<Request>(
            "/app/v1/inbox", Request::Type::GET, Request::Options::RequireSolvaneUser | Request::Options::OneAtAtime);
        const auto operation = Online().RequestManager()->SendRequest(request);
        // The callback holds the operation that SendRequest returned and completes it. While the
        // first request is in flight, a second send gets that same operation back, which the
        // comparison of pointers below shows.
        request->SetCompleteCallback([operation](const Request&) { operation->Complete(); });
        return operation;
    };
    const auto first = send();
    EXPECT_EQ(send(), first);
    Await(first);
    Await(send());
    // Three sends but two requests: the second shared the first, and the third came after that had
    // completed.
    EXPECT_EQ(m_gameServer.Requests("/inbox").size(), 2u);
}

// Uses a dispatcher of its own and not the shared Instance(), so no handler carries over from one
// test to the next.
class Dispatching : public EngineTest {
protected:
    // Each handler adds its word to one string, which so records both who was called and in what
    // order. The parameter's type, object, array or any JSON, sets the kind of value a handler
    // takes.
    struct Manager : Tracked {
        void OnUser(const Json::Object&) { heard += "user "; }
        void OnWallet(const Json::Object&) { heard += "wallet "; }
        void OnEnergy(const Json::Array&) { heard += "energy "; }
        void OnTables(const Json&) { heard += "tables "; }
        void OnBroken(const Json&) { throw std::runtime_error("a broken handler"); }

        std::string heard;
    };

    // Empties the record as it returns it, so each result covers one reply.
    std::string Dispatch(std::string_view reply) {
        m_dispatcher.OnMessageReceived(Json::Parse(reply));
        return std::exchange(m_manager.heard, {});
    }

    // Declared before m_manager and therefore destroyed after it, so the dispatcher still exists
    // when the handlers' owner goes.
    MessageDispatcher m_dispatcher;
    Manager m_manager;
};

TEST_F(Dispatching, BalancingComesFirstAndThenTheOrderOfRegistration) {
    m_dispatcher.AddMessageHandler("user", &m_manager, &Manager::OnUser);
    m_dispatcher.AddMessageHandler("broken", &m_manager, &Manager::OnBroken);
    m_dispatcher.AddMessageHandler("wallet", &m_manager, &Manager::OnWallet);
    m_dispatcher.AddMessageHandler("balancing_data", &m_manager, &Manager::OnTables);
    // The reply lists its keys in another order on purpose. balancing_data was registered last and
    // is still heard first, and wallet is heard although the handler before it threw.
    EXPECT_EQ(Dispatch(R"({"wallet": {}, "broken": 1, "user": {}, "balancing_data": 1})"), "tables user wallet ");
    EXPECT_EQ(Logged("a broken handler"), 1);
}

TEST_F(Dispatching, AKeyHasOneHandlerForOneKindOfValueUntilThatGoes) {
    {
        Manager earlier;
        m_dispatcher.AddMessageHandler("energy", &earlier, &Manager::OnEnergy);
        // Has no effect while the earlier manager holds the key, so m_manager hears nothing below.
        m_dispatcher.AddMessageHandler("energy", &m_manager, &Manager::OnEnergy);
        EXPECT_EQ(Dispatch(R"({"energy": []})"), "");
    }
    // The earlier manager was destroyed at the end of its scope and its registration went with it,
    // so the key can be taken again.
    m_dispatcher.AddMessageHandler("energy", &m_manager, &Manager::OnEnergy);
    // An object does not reach a handler that takes an array, while the array on the next line
    // does.
    EXPECT_EQ(Dispatch(R"({"energy": {}})"), "");
    EXPECT_EQ(Dispatch(R"({"energy": []})"), "energy ");
    m_dispatcher.RemoveMessageHandler("energy");
    EXPECT_EQ(Dispatch(R"({"energy": []})"), "");
}

}  // namespace
