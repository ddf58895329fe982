/*
 * Tests how users are signed in, at three levels: the user service, the authentication service,
 * and the task machines that chain logins, creation and upgrades. Most tests queue server replies
 * first, then run a call or a machine, and compare the requests made and the user left as current.
 * A provider on a scene object of the fixture stands in for the outside sign-in and hands out a
 * fixed token. The fixture begins with player 42 on an anonymous account, which is why a failed
 * login can be checked by finding 42 still there.
 */
#include "engine/assets/Type.h"
#include "lib/backend/BackEndClientTest.h"
#include "lib/backend/core/identity/AuthService.h"
#include "lib/backend/core/identity/AuthServiceManager.h"
#include "lib/backend/core/tasks/UserLoginTaskMachineFactory.h"
#include "lib/core/platform/Links.h"

namespace {

using namespace Ombrel::Solvane;
using namespace Ombrel::Solvane::Services;
using namespace Ombrel::Solvane::Tasks;

// Answers for "facebook" at once with a known token, so a request holding "fresh-token" proves
// that the provider was asked. The using line makes the invalidation call public for the tests.
struct TestProvider : AppIntegration::AuthServiceHandler {
    std::string AuthServiceName() const override { return "facebook"; }
    Task<std::string> AuthenticateUser(bool) override { co_return "fresh-token"; }
    using AuthServiceHandler::InvokeAuthInvalidated;
};
VELMORA_TYPE(TestProvider)

class Identity : public BackEndClientTest {
protected:
    // Runs the machine to its end, and gives the account calls that it made followed by its result.
    std::string Run(const std::shared_ptr<ServerTaskMachine>& machine, ServerTaskMachine::MetaData shared) {
        // Requests from earlier runs stay in the server's list, so the ones from this run are
        // those past this mark.
        const std::size_t before = m_server.Requests().size();
        bool finished = false;
        machine->Begin([&finished](ServerTaskMachine&) { finished = true; }, std::move(shared));
        EXPECT_TRUE(PumpUntil([&] { return finished; }));
        // Follow-up requests may still be under way when the machine reports its end. Waiting for
        // quiet keeps them from leaking into the next run.
        PumpUntilQuiet();

        std::string calls;
        const auto requests = m_server.Requests();
        for (const auto& request : requests | std::views::drop(before)) {
            const std::string call = request.target.substr(request.target.rfind('/') + 1);
            // These two are not account calls and are left out, which keeps the expected text to
            // the steps under test. A rejected login followed by a good one reads "login login
            // ok", and a failure without any account call reads just "failed".
            if (call != "friendslist" && call != "set") calls += call + " ";
        }
        return calls + (machine->TaskResult == ServerTaskMachine::Result::Success ? "ok" : "failed");
    }

    // Queues one refusal for the login path. Calling it twice refuses two logins in a row.
    void Refuse(int code) {
        m_server.Reply("/login/login", fmt::format(R"({{"error": {{"code": {}, "message": "No"}}}})", code));
    }

    const Handle<SceneObject> m_providers =
        Build("components: [TestProvider, AuthServiceManager: {authServiceHandlers: [.]}]");
};

TEST_F(Identity, ALoginThatCannotBeReadLeavesTheCurrentUser) {
    for (const std::string& reply :
         {std::string(
              R"({"login": {"session_id": "s", "user": {"id": 1, "name": "n", "alias": "a", "services": []}}})"),
          R"({"login": {"user": )" + UserRecord(1) + "}}"}) {
        // The first reply has a user with no service and the second lacks the session id. Either
        // is enough to refuse the whole login.
        Answer(reply);
        EXPECT_FALSE(Await(Users().Login("guid", "t")).Success);
        EXPECT_EQ(Users().CurrentUser()->SolvaneID, 42);
    }
}

TEST_F(Identity, OnlyAWholeFriendsListReplacesTheOldOne) {
    Answer(R"({"friends": [)" + UserRecord(1) + "]}");
    EXPECT_TRUE(Await(Users().UpdateCurrentFriends()).Success);
    // Of the four entries, 7 is no object and the last has only an id. Users 2 and 3 can be read
    // and are given in the result, but the list as a whole fails, so the stored friends remain
    // those of the first reply.
    Answer(R"({"friends": [)" + UserRecord(2) + ", 7," + UserRecord(3) + R"(, {"id": 4}]})");
    const auto broken = Await(Users().UpdateCurrentFriends());
    EXPECT_FALSE(broken.Success);
    EXPECT_EQ(broken.Users.size(), 2u);
    EXPECT_EQ(Users().CurrentUserFriends().at(0)->SolvaneID, 1);
}

TEST_F(Identity, TheSupportLinkNamesThePlayerWithoutTheirToken) {
    const std::string link = Ombrel::Core::Links::CustomerSupport();
    EXPECT_THAT(link, testing::HasSubstr("currentid=42"));
    EXPECT_THAT(link, testing::Not(testing::HasSubstr("stored-token")));
}

TEST_F(Identity, AWithdrawnTokenLogsOutOnlyItsOwnProvidersUser) {
    RunFrames();
    const auto provider = m_providers->GetComponent<TestProvider>();
    // The current user signed in through "guid", so a withdrawal from the facebook provider does
    // not concern them. The same call logs out once a facebook user with token "t" is current.
    provider->InvokeAuthInvalidated("t");
    EXPECT_TRUE(Users().CurrentUser());
    Users().SetCurrentUser(std::make_shared<User>("facebook", "f", "t"));
    provider->InvokeAuthInvalidated("t");
    EXPECT_FALSE(Users().CurrentUser());
}

TEST_F(Identity, TheAnonymousProviderAlwaysAnswersWithItsPlaceholderToken) {
    const auto providers = Build("components: [GUIDAuthHandler, AuthServiceManager: {authServiceHandlers: [.]}]");
    const auto guid = providers->GetComponent<AppIntegration::AuthServiceManager>()->GetAuthService("guid");
    ASSERT_TRUE(guid);
    EXPECT_EQ(Await(guid->AuthenticateUser(true)), "0");
    EXPECT_EQ(Await(guid->AuthenticateUser(false)), "0");
}

TEST_F(Identity, AnAutomaticLoginAsksTheProviderOnlyWhenItsTokenWasRejected) {
    const auto stored = std::make_shared<User>("facebook", "f", "stale-token");
    // This refusal ends the login after one request. The 1201 below instead makes the machine ask
    // the provider and log in once more with the new token.
    Refuse(50001);
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAutoLogin(), {.user = stored}), "login failed");

    Refuse(1201);
    m_server.Reply("/login/login", LoginReply(7, "facebook"));
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAutoLogin(), {.user = stored}), "login login ok");
    EXPECT_THAT(m_server.Requests("/login/login").back().body, testing::HasSubstr("fresh-token"));

    // No user is passed in, so this machine creates an account and then logs in to it. The simple
    // login, given equally little, fails without sending anything.
    m_server.Reply("/create", R"({"user": )" + UserRecord(8) + "}");
    m_server.Reply("/login/login", LoginReply(8));
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAutoLoginNoReAuth(), {}), "create login ok");
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateSimpleLogin(), {}), "failed");
}

TEST_F(Identity, AStepThatCallsNobodyLeavesNoStatusForTheNextToJudge) {
    const auto machine = UserLoginTaskMachineFactory::CreateAutoLogin();
    Refuse(1201);
    Refuse(1201);
    // The new token is refused as well, and the machine then gives up: it asks the provider once
    // and does not go round again.
    EXPECT_EQ(Run(machine, {.user = std::make_shared<User>("facebook", "f", "stale-token")}), "login login failed");
    // Run again without a token to send, the login fails unsent, and the earlier rejection no longer counts.
    EXPECT_EQ(Run(machine, {.user = std::make_shared<User>("facebook", "f", "")}), "failed");
}

TEST_F(Identity, SigningInUpgradesAnAnonymousAccountOrElseCreatesOne) {
    // The login with the provider's account is refused, and the current user 42 is anonymous, so
    // that account is upgraded and keeps its id.
    Refuse(50001);
    m_server.Reply("/upgrade", LoginReply(42, "facebook"));
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateSignInWith(), {.service = "facebook"}), "login upgrade ok");

    // With nobody signed in there is nothing to upgrade, so the same refusal leads to a new
    // account followed by a login to it.
    Users().Logout();
    Refuse(50001);
    m_server.Reply("/create", R"({"user": )" + UserRecord(9, "facebook") + "}");
    m_server.Reply("/login/login", LoginReply(9, "facebook"));
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateSignInWith(), {.service = "facebook"}), "login create login ok");

    // Attaching needs a session: that is a failed step, not an exception and not a machine that never ends.
    Users().Logout();
    EXPECT_EQ(Run(UserLoginTaskMachineFactory::CreateAttach(), {.service = "facebook"}), "failed");
}

TEST_F(Identity, IncompleteCredentialsAreNamedAndNeverSent) {
    auto& auth = Service<Auth::AuthService>();
    EXPECT_FALSE(Await(auth.Create("", "guid")));
    EXPECT_FALSE(Await(auth.Create(Auth::Model::GuidFacebookParams("google", "t"))));
    EXPECT_FALSE(Await(auth.Login("t", "guid", "")));
    // The parameters stop after the timestamp, which leaves the salt empty, and that is the field
    // named in the log.
    EXPECT_FALSE(Await(auth.Attach(Auth::Model::AppleGameCentreParams{"url", "bundle", "player", 5})));
    EXPECT_FALSE(Await(auth.FindUsers("", "")));
    for (const char* message : {"token is not given", "must be guid or facebook", "Platform is not given",
                                "Salt is not given", "(UDID) is not given"}) {
        // Each call logs one message, for the field that stopped it.
        EXPECT_EQ(Logged(message), 1) << message;
    }
    // This can ask for no requests at all because the fixture sets its user without contacting the
    // server.
    EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(Identity, AProviderLoginBecomesTheCurrentUserOnlyWhenItsReplyReads) {
    const auto reply = [](std::string_view lastSeen) {
        // The last-seen value is inserted as raw JSON, so the caller decides between a number and
        // a quoted text.
        return fmt::format(R"({{"login": {{"user": {}, "session_id": "secret", "last_seen": {}}}}})", UserRecord(7),
                           lastSeen);
    };
    // A bare 5 is no date: the failure is logged and the result is empty. A user record without
    // its other fields, further down, throws out of Await instead. Neither changes the current
    // user.
    Answer(reply("5"));
    EXPECT_FALSE(Await(Users().LoginNetflix("profile", "token", "android")));
    EXPECT_EQ(Logged("cannot be converted"), 1);
    Answer(R"({"login": {"user": {"id": 7}, "session_id": "s"}})");
    EXPECT_THROW(Await(Users().LoginNetflix("profile", "token", "android")), std::out_of_range);
    EXPECT_EQ(Users().CurrentUser()->SolvaneID, 42);

    Answer(reply(R"("2025-03-09T10:00:00Z")"));
    const auto result = Await(Users().LoginNetflix("profile", "token", "android"));
    EXPECT_EQ(LastSent(), R"(/user/v1/login {"type":"netflix","payload":{"gamerProfileId":"profile",)"
                          R"("netflixAccessToken":"token"},"platform":"android"})");
    EXPECT_EQ(result->LastSeen, DateTime(2025, 3, 9, 10));
    EXPECT_EQ(Users().CurrentUser()->SessionID, "secret");
    // The session id is in the user but must not appear in its text form, which could end up in a
    // log.
    EXPECT_THAT(result->ToString(), testing::Not(testing::HasSubstr("secret")));
}

TEST_F(Identity, AnAppleGameCentreLoginGoesOutForThisAppsPlatformWithTheFieldsInTheirOrder) {
    Answer(fmt::format(R"({{"login": {{"user": {}, "session_id": "s"}}}})", UserRecord(7, "apple_game_centre")));
    // The caller passes "ios", yet the request below says "android": the platform sent is that of
    // the running app, not the argument.
    EXPECT_TRUE(Await(Users().Login("url", "bundle", "player", 5, "salt", "signature", "ios")));
    EXPECT_EQ(LastSent(), R"(/user/v1/login {"type":"apple_game_centre","payload":{"public_key_url":"url",)"
                          R"("bundle_id":"bundle","player_id":"player","timestamp":5,"salt":"salt",)"
                          R"("signature":"signature"},"platform":"android"})");
    EXPECT_EQ(Users().CurrentUser()->SolvaneID, 7);

    auto& auth = Service<Auth::AuthService>();
    const std::size_t sent = m_server.Requests().size();
    // A timestamp of 0 counts as missing, whereas the 5 above was accepted. This call and the next
    // are stopped before sending, so the request count stays where it was.
    EXPECT_FALSE(Await(auth.Upgrade("url", "bundle", "player", 0, "salt", "signature")));
    EXPECT_FALSE(Await(auth.Create("url", "", "player", 5, "salt", "signature")));
    EXPECT_EQ(Logged("Timestamp is wrong."), 1);
    EXPECT_EQ(Logged("App bundle ID is not given."), 1);
    EXPECT_EQ(m_server.Requests().size(), sent);
}

}  // namespace
