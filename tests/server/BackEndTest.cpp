/*
 * Exercises the back-end requests of a running server from outside: logins, sessions, signed
 * messages, consent, achievements, the inbox, promotions and test versions. A test sends through
 * m_client, which holds one player's token, session and user id, and checks the JSON that comes
 * back, where a missing error counts as code 0. Settings come from backend.json in the server's
 * folder and take effect at a start, so a test that changes them restarts the server. The server's
 * clock stands at StartTime until a test moves it, which lets times be compared exactly. The name
 * filter at the end is called directly, with no server.
 */
#include "engine/base/Strings.h"
#include "server/ServerTest.h"
#include "server/backend/NameFilter.h"
#include "server/frame/Sessions.h"

namespace {

class BackEnd : public ServerTest {
protected:
    // Replaces the whole file, so a setting from an earlier call is gone unless it is given again.
    // The write must come before the restart, or the server would start with the old settings.
    void Configure(std::string_view settings) {
        Files::Write(m_folder / "backend.json", settings);
        RestartServer();
    }

    // Gives back the entire reply, refusals included, so a caller can look at either the user or
    // the error code.
    Json LogInWith(std::string_view type, std::string_view token) {
        return m_client.BackEnd("/user/login/login", {{"login", Json::Object{{"type", type}, {"token", token}}}});
    }
};

// A reply without an error yields 0, so comparing with 0 is how these tests ask whether a request
// was accepted.
int Code(const Json& reply) {
    return reply["error"]["code"].IntOr(0);
}

TEST_F(BackEnd, KeepsAccountsSessionsAndKeysAcrossARestart) {
    const Json first = LogInWith("guid", m_client.token);
    EXPECT_TRUE(first["login"]["user"]["alias"].AsString().starts_with("Player"));
    EXPECT_EQ(first["login"]["user"]["services"][0]["token"], m_client.token);
    // Read before the restart, to have the earlier game_secret to compare with.
    const Json keys = Json::Parse(*Files::Read(m_server->ConnectionFile()));

    RestartServer();
    EXPECT_EQ(Json::Parse(*Files::Read(m_server->ConnectionFile()))["game_secret"], keys["game_secret"]);
    // Goes out before any new login, so it is the session from before the restart that is tried
    // here. The quotes, the accent, the emoji and the closing brace must all come back unchanged
    // from a signed JSON message.
    EXPECT_EQ(m_client.BackEnd("/user/alias", {{"alias", "Chatons \"d'été\" 🐾}"}})["alias"], "Chatons \"d'été\" 🐾}");
    const Json second = LogInWith("guid", m_client.token);
    EXPECT_EQ(second["login"]["user"]["id"], m_client.userId);
    EXPECT_EQ(second["login"]["user"]["alias"], "Chatons \"d'été\" 🐾}");
}

TEST_F(BackEnd, StoresNoTokenInTheClearAndLetsNobodyElseRead) {
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.GetPath())) {
        using enum std::filesystem::perms;
        // Masks out the owner's bits: a file with mode 0640 would leave group_read and fail, one
        // with 0600 leaves none.
        EXPECT_EQ(entry.status().permissions() & (group_all | others_all), none) << entry.path();
        EXPECT_FALSE(Strings::Contains(*Files::Read(entry.path()), m_client.token)) << entry.path();
        EXPECT_FALSE(Strings::Contains(*Files::Read(entry.path()), m_client.session)) << entry.path();
    }
}

TEST_F(BackEnd, RefusesWhatItCannotTrustAndChangesNothing) {
    using Request = OutsideClient::Request;
    // Each entry spoils one thing in a request that is already complete, so that its refusal has
    // one cause. "Intruded" is as long as "Intruder", which leaves the altered message's length as
    // it was.
    const std::pair<const char*, std::function<void(Request&)>> spoilers[] = {
        {"altered message", [](Request& r) { r.body = Strings::Replace(r.body, "Intruder", "Intruded"); }},
        {"wrong app key", [](Request& r) { r.body = Strings::Replace(r.body, "\"key\": \"", "\"key\": \"x"); }},
        {"no nonce", [](Request& r) { r.headers.erase("nonce"); }},
        {"no envelope", [](Request& r) { r.body = R"({"alias": "Intruder"})"; }},
        {"cut short", [](Request& r) { r.body.pop_back(); }},
        {"bottomless", [](Request& r) { r.body = std::string(100'000, '['); }},
        {"unknown operation", [](Request& r) { r.target += "es"; }},
    };
    for (const auto& [name, spoil] : spoilers) {
        // Built afresh for each entry, so one spoiler's change does not carry over to the next.
        Request request = m_client.ForBackEnd("/user/alias", {{"alias", "Intruder"}});
        spoil(request);
        EXPECT_NE(Code(m_client.Send(request).json), 0) << name;
    }
    // From here on the client holds a session that the server does not know. The login below still
    // finds the account by its token, and the alias it shows proves that none of the refused
    // requests renamed the player.
    m_client.session = "unknown";
    EXPECT_EQ(Code(m_client.BackEnd("/user/alias", {{"alias", "Intruder"}})), 1100);
    EXPECT_TRUE(LogInWith("guid", m_client.token)["login"]["user"]["alias"].AsString().starts_with("Player"));
}

// A request without a session signs its time, and is taken only within the window around the server's; the refusal
// gives the server's time. The time itself, and the handshake, change nothing, so they are answered whenever signed.
TEST_F(BackEnd, ARequestWithoutASessionIsTakenOnlyWithinMinutesOfTheServersTime) {
    constexpr std::int64_t Window = Server::Sessions::ClockWindow;
    m_client.session.clear();
    const Json::Object login{{"type", "guid"}, {"token", m_client.token}};
    // The fraction lies well within the window, so it is refused for not being a whole number, and
    // the text for not being a number. The last two miss the window by a single second.
    const std::pair<const char*, Json> refused[] = {
        {"no time, as older clients sent", Json()},
        {"a text", "1767225600"},
        {"a fraction", StartTime + 0.5},
        {"too early", StartTime - Window - 1},
        {"too late", StartTime + Window + 1},
    };
    for (const auto& [name, sentAt] : refused) {
        const auto request = m_client.ForBackEnd("/user/login/login", {{"login", login}, {"sent_at", sentAt}});
        const Json reply = m_client.Send(request).json;
        EXPECT_EQ(Code(reply), 1102) << name;
        EXPECT_EQ(reply["error"]["utc"], StartTime) << name;
    }
    // Both ends belong to the window. Together with the refusals one second further out, this pins
    // the limit exactly.
    for (const std::int64_t edge : {StartTime - Window, StartTime + Window}) {
        EXPECT_TRUE(m_client.BackEnd("/user/login/login", {{"login", login}, {"sent_at", edge}}).Contains("login"));
    }
    for (const char* path : {"/time", "/handshake"}) {
        const auto request = m_client.ForBackEnd(path, {{"sent_at", StartTime - 30 * 24 * 60 * 60}});
        // The identical request is sent twice, nonce included, and neither the repetition nor a
        // time thirty days old is refused.
        EXPECT_EQ(Code(m_client.Send(request).json), 0) << path;
        EXPECT_EQ(Code(m_client.Send(request).json), 0) << path << ", sent again";
    }
}

TEST_F(BackEnd, BelievesOnlyTheSignedOneOfTwoMessages) {
    auto request = m_client.ForBackEnd("/user/alias", {{"alias", "Signed"}});
    // The body ends with the envelope's closing brace, so inserting one place before the end adds
    // a second "msg" member behind the signed one.
    request.body.insert(request.body.size() - 1, R"(, "msg": {"alias": "Smuggled"})");
    EXPECT_EQ(m_client.Send(request).json["alias"], "Signed");
}

TEST_F(BackEnd, RefusesWrongTokensAndProviderLoginsWithTheirCodes) {
    // Quotes and SQL in a token are treated as one more unknown token.
    EXPECT_EQ(Code(LogInWith("guid", "' OR 1=1 --")), 50001);
    EXPECT_EQ(Code(LogInWith("facebook", m_client.token)), 1201);
    EXPECT_EQ(Code(LogInWith("google", m_client.token)), 1210);
    EXPECT_EQ(Code(m_client.BackEnd("/user/login/attach", {{"login", Json::Object{{"type", "netflix"}}}})), 50002);
}

TEST_F(BackEnd, TellsOnlyOlderAppsToUpgrade) {
    Configure(R"({"minimum_version": "1.9"})");
    // Versions compare number by number: 1.8.7 is below 1.9, while 1.9.0 meets it. As text, 1.10
    // would sort before 1.9 and be turned away, yet it is accepted below.
    EXPECT_EQ(Code(m_client.BackEnd("/handshake", {{"app_version", "1.8.7"}})), 1150);
    EXPECT_EQ(Code(m_client.BackEnd("/handshake", {{"app_version", "1.9.0"}})), 0);
    EXPECT_EQ(m_client.BackEnd("/handshake", {{"app_version", "1.10"}})["address"],
              fmt::format("http://127.0.0.1:{}", m_server->Port()));
}

TEST_F(BackEnd, ItsTimeCanBeMovedOn) {
    m_server->AdvanceClock(90);
    EXPECT_EQ(m_client.BackEnd("/time")["utc"], StartTime + 90);
}

TEST_F(BackEnd, RemembersConsentAndAchievementsForEachPlayer) {
    Configure(R"({"achievements": ["First", "Second"]})");
    m_client.BackEnd("/consent/v1/update", {{"action", "opt_in"}});
    // Names and ids mean the same achievements, with ids counted from 1: "Second" is id 2. Adding
    // it both ways leaves one entry in the list, and id 3 lies past the end of the two configured.
    m_client.BackEnd("/achievement/v2/user/add", {{"achievement_name", "Second"}});
    m_client.BackEnd("/achievement/v2/user/add", {{"achievement_id", 2}});
    EXPECT_NE(Code(m_client.BackEnd("/achievement/v2/user/add", {{"achievement_id", 3}})), 0);
    EXPECT_EQ(m_client.BackEnd("/consent/v1/check")["action"], "opt_in");
    EXPECT_EQ(m_client.BackEnd("/achievement/v2/user/list")["data"].Size(), 1u);

    // Turns m_client into another, new player, for whom nothing of the first one's consent or
    // achievements may show.
    m_client.SignUp();
    EXPECT_EQ(m_client.BackEnd("/consent/v1/check")["status"], "needed");
    EXPECT_EQ(m_client.BackEnd("/achievement/v2/user/list")["data"].Size(), 0u);
}

TEST_F(BackEnd, AMessageIsTheSendersToWriteAndOnlyTheRecipientsToReadAndMark) {
    OutsideClient other(m_server->ConnectionFile());
    other.SignUp();
    // Takes its arguments by value and adds the content and type that a valid message needs, so
    // each call below varies just the recipient and the expiry.
    const auto send = [&](OutsideClient& from, Json::Object arguments) {
        arguments.Set("content", Json::Object{{"text", "Hello"}});
        arguments.Set("type", 1);
        return Code(from.BackEnd("/inbox/v1.1/send_message/user", arguments));
    };
    EXPECT_EQ(send(m_client, {{"user_id", other.userId}, {"expiry_mins", 60}}), 0);
    EXPECT_EQ(send(m_client, {{"user_id", other.userId}, {"expiry_mins", 0}}), 70001);
    // 31 days are 44,640 minutes, which is more than a message may last; zero minutes is too few.
    EXPECT_EQ(send(m_client, {{"user_id", other.userId}, {"expiry_mins", 60 * 24 * 31}}), 70001);
    EXPECT_EQ(send(m_client, {{"user_id", 999999}, {"expiry_mins", 60}}), 1000);
    EXPECT_EQ(Code(m_client.BackEnd(
                  "/inbox/v1.1/send_message/user",
                  {{"user_id", other.userId}, {"type", 1}, {"expiry_mins", 60}, {"content", std::string(5000, 'x')}})),
              70001);
    EXPECT_EQ(m_client.BackEnd("/inbox/v1.2/get")["user"].Size(), 0u) << "nothing was sent to the sender";

    const Json received = other.BackEnd("/inbox/v1.2/get")["user"];
    ASSERT_EQ(received.Size(), 1u) << received.Dump();
    EXPECT_EQ(received[0]["data"]["text"], "Hello");
    const int id = received[0]["id"].AsInt();
    EXPECT_EQ(Code(m_client.BackEnd("/inbox/v1.1/set_read/user", {{"id", id}})), 1000) << "another's message";
    // The id is right but the kind of message is not, and that is refused like an id that does not
    // exist.
    EXPECT_EQ(Code(other.BackEnd("/inbox/v1.1/set_read/alliance", {{"id", id}})), 1000);
    EXPECT_EQ(Code(other.BackEnd("/inbox/v1.1/set_read/user", {{"id", id}})), 0);
    EXPECT_EQ(other.BackEnd("/inbox/v1.1/get")["user"].Size(), 0u) << "inbox 1.1 and 1.2 carry no read flag";
    // This oldest form of the inbox does carry a read flag, and lists the newest first, so the
    // first message sent is at the back.
    const Json oldest = other.BackEnd("/inbox/get")["messages"];
    ASSERT_FALSE(oldest.Elements().empty());
    EXPECT_EQ(oldest.Elements().back()["read"], true);
    EXPECT_EQ(oldest.Elements().back()["msg_id"], id);

    // With the message from above that makes 61, of which fifty are kept. The first one, good for
    // an hour, is among those dropped, so one second past the minute leaves nothing stored.
    for (int i = 0; i < 60; ++i) send(m_client, {{"user_id", other.userId}, {"expiry_mins", 1}});
    const auto stored = [&] {
        const Json list = other.BackEnd("/inbox/get")["messages"];
        // Entries whose id is not above zero are left out of the count.
        return std::ranges::count_if(list.Elements(), [](const Json& m) { return m["msg_id"].AsInt() > 0; });
    };
    EXPECT_EQ(stored(), 50) << "the newest fifty";
    m_server->AdvanceClock(61);
    EXPECT_EQ(stored(), 0) << "all have expired";
}

TEST_F(BackEnd, AsksForConsentAsItsSettingsSay) {
    const auto scheme = [this] {
        return m_client.BackEnd("/consent/v1/check")["consent"]["consent_scheme"]["opt"]["user_action_type"];
    };
    EXPECT_EQ(scheme(), "opt_in");
    Configure(R"({"consent_user_action_type": "opt_out"})");
    EXPECT_EQ(scheme(), "opt_out");
    // Written without Configure, because here the restart itself is expected to throw: a value
    // outside the known ones stops the server from starting.
    Files::Write(m_folder / "backend.json", R"({"consent_user_action_type": "sometimes"})");
    EXPECT_THROW(RestartServer(), std::exception);
    // Valid settings again, so that the test ends with a running server.
    Configure("{}");
}

TEST_F(BackEnd, PromotesTheOtherGamesOfItsSettingsInTurnAndNoneWithout) {
    // A plain GET with no envelope, session or signature. The last_id names the promotion shown
    // before; 0 matches none, so the list starts from its beginning.
    const auto promotion = [this](std::string_view lastId) {
        const std::string target = "/services/xpromo/xpromo/?games[]=VOSK&sessions=3&last_id=" + std::string(lastId);
        return m_client.Send({.method = "GET", .target = target, .headers = {}, .body = {}}).json;
    };
    EXPECT_EQ(promotion("0").Dump(), "{}") << "nothing to promote";
    Configure(
        R"({"cross_promotions": [{"id": 12, "url": "https://a.example/"}, {"id": 13, "url": "https://b.example/"}]})");
    EXPECT_EQ(promotion("0")["ResponseObject"].Dump(), R"({"url":"https://a.example/","id":12})");
    EXPECT_EQ(promotion("12")["ResponseObject"]["id"], 13);
    EXPECT_EQ(promotion("13")["ResponseObject"]["id"], 12) << "round again after the last";
    // A promotion without an id cannot be found again by last_id, and the server refuses to start
    // with it.
    Files::Write(m_folder / "backend.json", R"({"cross_promotions": [{"url": "https://a.example/"}]})");
    EXPECT_THROW(RestartServer(), std::exception);
    Configure("{}");
}

TEST_F(BackEnd, SharesPlayersOutAmongTestVersionsAndKeepsThemThere) {
    Configure(R"({"ab_tests": {"shop": ["default", "b"]}})");
    std::set<std::string> seen;
    for (int player = 1; player <= 12; ++player) {
        const Json::Object arguments{{"user_id", std::to_string(player)}};
        const Json config = m_client.BackEnd("/ab_tests/v1/get", arguments)["config"];
        // Asking twice must give the same version, or a player would change sides between
        // requests.
        EXPECT_EQ(m_client.BackEnd("/ab_tests/v1/get", arguments)["config"], config);
        seen.insert(config["shop"].AsString());
    }
    // Both versions must turn up among twelve players, so a rule that puts everyone in one of them
    // fails.
    EXPECT_EQ(seen, (std::set<std::string>{"b", "default"}));
}

TEST(NameFilter, MasksRudeWordsButNotTheWordsThatContainThem) {
    // The digit in "Sh1tty" is read as a letter, and four stars replace the four matched
    // characters while "ty" stays. "Crapé" is left whole since its é continues the word, whereas
    // "ass" stands alone and is masked.
    const std::pair<const char*, const char*> cases[] = {
        {"Sh1tty Kitties", "****ty Kitties"}, {"Damn cats!", "**** cats!"}, {"Classic Peacock", "Classic Peacock"},
        {"Velmora 1455", "Velmora 1455"},     {"Crapé ass", "Crapé ***"},   {"", ""},
    };
    for (const auto& [name, masked] : cases) EXPECT_EQ(Server::MaskRudeWords(name, "*"), masked);
}

}  // namespace
