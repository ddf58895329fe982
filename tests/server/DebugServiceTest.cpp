/*
 * Calls the admin debug operations through the test client and checks both their replies and what
 * later requests show of the player's state. The fixture logs in once as it is built and keeps
 * that reply, so a test can compare with the state it began from. Refusals come back as replies
 * with an "error" member, which the tests read like other replies. A second fixture starts the
 * same server with its admin operations off and expects them to be refused.
 */
#include "server/ServerTest.h"

namespace {

/// The admin operations that the debug tools call, on a QA run's server.
class DebugService : public ServerTest {
protected:
    // The base class is built before m_login, so the server is up by the time LogIn runs.
    explicit DebugService(bool admin = true) : ServerTest(admin), m_login(LogIn()) {}

    Json Call(const std::string& method, const std::string& path, const Json::Object& arguments = {}) {
        return m_client.Game(method, "admin/v1/" + path, arguments);
    }

    int Id() const { return m_client.userId; }

    // Reads a login reply as well as a wallet reply, since both carry the wallet under the same
    // name.
    static int Soft(const Json& reply) { return reply["wallet"]["soft_currency"].AsInt(); }

    const Json m_login;
};

class PlayersServer : public DebugService {
protected:
    PlayersServer() : DebugService(false) {}
};

TEST_F(PlayersServer, RefusesEveryAdminOperationButTheTopGradeSimulation) {
    struct Route {
        const char* method;
        const char* path;
    };
    // The calls carry no arguments, so the expected refusal does not depend on what a tool would
    // send. EXPECT lets the loop go on past a failure, and the message names the route.
    for (const auto& [method, path] : std::initializer_list<Route>{{"POST", "debug_wallet"},
                                                                   {"POST", "debug_nuf"},
                                                                   {"GET", "debug_users/snapshot"},
                                                                   {"PATCH", "debug_users/snapshot"},
                                                                   {"POST", "debug_users/modify_login_time"},
                                                                   {"POST", "debug_fomo"},
                                                                   {"POST", "debug_photo_node/unlock"},
                                                                   {"GET", "balancing/versions"}}) {
        EXPECT_EQ(Call(method, path)["error"], 1003) << method << " " << path;
    }
    // The route is there; the node, which has never been passed, is not at the top grade.
    EXPECT_EQ(Call("POST", "debug_photo_node/simulate", {{"reference_id", "1_1"}})["error"], 13007);
}

// The wallet is set to 1234, kept, then set to 5 before loading. Without that second change the
// final 1234 would prove nothing, as it would hold even if loading restored nothing.
TEST_F(DebugService, SnapshotsKeepAPlayerAndLoadThemBack) {
    ASSERT_FALSE(Call("POST", "debug_wallet", {{"Soft", 1234}}).Contains("error"));
    const std::string local = R"({"UserProfile":{"a":"1"},"Analytics":{}})";
    ASSERT_FALSE(Call("POST", "debug_users/snapshot", {{"name", "rich"}, {"solvane_id", Id()}, {"localData", local}})
                     .Contains("error"));
    ASSERT_FALSE(Call("POST", "debug_wallet", {{"Soft", 5}}).Contains("error"));

    const Json list = Call("GET", "debug_users/snapshot");
    ASSERT_EQ(list["user_snapshot_list"].Elements().size(), 1u);
    EXPECT_EQ(list["user_snapshot_list"][0]["name"], "rich");
    const Json fetched = Call("GET", "debug_users/snapshot", {{"name", "rich"}});
    // The snapshot is JSON kept as text inside the reply, so it has to be parsed a second time.
    EXPECT_TRUE(Json::Parse(fetched["user_snapshot"]["snapshot"].AsString())["tables"]["cats"].IsArray());

    const Json loaded = Call("PATCH", "debug_users/snapshot", {{"name", "rich"}, {"solvane_id", Id()}});
    // The local data went in as text and comes back as an object that can be read directly.
    EXPECT_EQ(loaded["localData"]["UserProfile"]["a"], "1");
    EXPECT_EQ(Soft(Send("GET", "wallet")), 1234);

    EXPECT_TRUE(Call("PATCH", "debug_users/snapshot", {{"name", "rich"}, {"solvane_id", Id() + 1}}).Contains("error"))
        << "only into the player's own account";
    EXPECT_TRUE(Call("PATCH", "debug_users/snapshot", {{"name", "none"}, {"solvane_id", Id()}}).Contains("error"));
    Call("DELETE", "debug_users/snapshot", {{"name", "rich"}});
    EXPECT_TRUE(Call("GET", "debug_users/snapshot")["user_snapshot_list"].Elements().empty());
}

TEST_F(DebugService, APastedSnapshotMustBeOneThatCanLoad) {
    // Asking with an id and no name gives the player's present state as text, which serves below
    // as a snapshot known to load.
    const std::string current = Call("GET", "debug_users/snapshot", {{"solvane_id", Id()}})["snapshot"].AsString();
    EXPECT_TRUE(Call("POST", "debug_users/snapshot", {{"name", "bad"}, {"snapshot", "not json"}}).Contains("error"));
    // An empty object is valid JSON and still refused, so parsing alone is not enough; the next
    // call shows that a good snapshot also needs a name.
    EXPECT_TRUE(Call("POST", "debug_users/snapshot", {{"name", "bare"}, {"snapshot", "{}"}}).Contains("error"));
    EXPECT_TRUE(Call("POST", "debug_users/snapshot", {{"name", ""}, {"snapshot", current}}).Contains("error"));
    ASSERT_FALSE(Call("POST", "debug_users/snapshot", {{"name", "pasted"}, {"snapshot", current}}).Contains("error"));
    const Json loaded = Call("PATCH", "debug_users/snapshot", {{"name", "pasted"}, {"solvane_id", Id()}});
    EXPECT_FALSE(loaded.Contains("error")) << loaded.Dump();
    // This snapshot was stored without local data, so loading it returns none, unlike the one in
    // the test above.
    EXPECT_FALSE(loaded.Contains("localData"));
}

TEST_F(DebugService, TheLoginTimeMovesTheLastClaimAndTheClaimsCanBeCleared) {
    ASSERT_FALSE(Send("POST", "daily_login/claim").Contains("error"));
    // Logs in anew at each call, so the values are those the server holds now and not those of an
    // earlier reply.
    const auto user = [&] { return LogIn()["user"]; };
    const std::int64_t next = user()["daily_reward_timestamp"].AsLong();
    // The shift is in seconds and may be negative: 86400 is one day, so the time of the next
    // reward comes a day earlier.
    const Json moved = Call("POST", "debug_users/modify_login_time", {{"seconds", -86400}});
    EXPECT_EQ(moved["user"]["daily_reward_timestamp"].AsLong(), next - 86400);
    // Claimed days count from zero: 0 after one claim, and -1 below once the claims are cleared.
    EXPECT_EQ(user()["claimed_daily_reward_day"], 0) << "the first day";
    EXPECT_EQ(Call("POST", "debug_users/daily_login", {{"days", 3}})["user"]["claimed_daily_reward_day"], 3);
    EXPECT_EQ(Call("DELETE", "debug_users/daily_login")["user"]["claimed_daily_reward_day"], -1);
}

TEST_F(DebugService, TheStoresSetEndsWhenTheToolsSay) {
    const Json first = Send("GET", "fomo");
    const std::int64_t expiry = StartTime + 5;
    const Json set = Call("POST", "debug_fomo", {{"set_user_expire_time", expiry}});
    EXPECT_EQ(set["fomo"]["expire_time_stamp"].AsLong(), expiry);
    // Makes sure that the set did not already end at the chosen time, which would let the check
    // above pass without a change.
    EXPECT_NE(first["fomo"]["expire_time_stamp"].AsLong(), expiry);
    // The refresh drops the time set by hand. The clock stands still in this test, so the set ends
    // again exactly when it first did.
    const Json refreshed = Call("POST", "debug_fomo", {{"force_refresh_global_timer", true}});
    EXPECT_EQ(refreshed["fomo"]["expire_time_stamp"], first["fomo"]["expire_time_stamp"]);
}

TEST_F(DebugService, ThePopulationStepsComeFreeOneAtATimeOrAllAtOnce) {
    const auto limit = [](const Json& reply) { return reply["user"]["population_limit"].AsInt(); };
    const int start = limit(m_login);
    const Json one = Call("PATCH", "debug_users", {{"population_upgrade", "True"}, {"increment", "True"}});
    EXPECT_GT(limit(one), start);
    // The balance still equals the one at login, which shows that the step was free.
    EXPECT_EQ(Soft(Send("GET", "wallet")), Soft(m_login));
    const Json most = Call("PATCH", "debug_users", {{"population_upgrade", "True"}, {"max", "True"}});
    // Equality is allowed because a single step may already reach the top. At the top a further
    // step is an error, not a silent success.
    EXPECT_GE(limit(most), limit(one));
    EXPECT_TRUE(
        Call("PATCH", "debug_users", {{"population_upgrade", "True"}, {"increment", "True"}}).Contains("error"));
}

TEST_F(DebugService, TheNewUserSkipBuildsWhatTheSkippedStepsWould) {
    // Step 1 comes before the kitten and the prop, so the reply has neither; by step 10 it has
    // both. Skipping on to 20 must return the same kitten's id.
    const Json early = Call("POST", "debug_nuf", {{"skip_to", "1"}});
    EXPECT_FALSE(early.Contains("nuf_breed_cat") || early.Contains("nuf_prop_build")) << early.Dump();
    const Json con = Call("POST", "debug_nuf", {{"skip_to", "10"}});
    ASSERT_TRUE(con["nuf_breed_cat"].IsObject()) << con.Dump();
    EXPECT_TRUE(con["nuf_prop_build"].IsNumber());
    const Json again = Call("POST", "debug_nuf", {{"skip_to", "20"}});
    EXPECT_EQ(again["nuf_breed_cat"]["id"], con["nuf_breed_cat"]["id"]) << "one starting kitten only";
    // The step has to be a number, even though it is sent as text.
    EXPECT_TRUE(Call("POST", "debug_nuf", {{"skip_to", "ALL"}}).Contains("error"));
}

TEST_F(DebugService, AGachaDrawPaysAndTellsWhatItDrewAndPaid) {
    const Json drawn = Call("POST", "debug_gacha", {{"gacha_def_id", "birthday_party"}});
    const Json& results = drawn["debug_gacha_results"];
    ASSERT_TRUE(results["contents"].IsArray()) << drawn.Dump();
    // An empty list would let the loop below pass without checking a row.
    ASSERT_FALSE(results["contents"].AsArray().empty());
    for (const Json& row : results["contents"].AsArray()) EXPECT_TRUE(row.Contains("min_quantity")) << row.Dump();
    // What the tool reports as drawn must equal what was paid to the player.
    EXPECT_EQ(results["results"], drawn["received_reward"]);
    EXPECT_TRUE(Call("POST", "debug_gacha", {{"gacha_def_id", "no_such_machine"}}).Contains("error"));
}

}  // namespace
