/*
 * Calls the debug services and checks both directions of the traffic: the exact request each call
 * sends, and what it makes of the reply. The fixture logs in first and then has the fake game
 * server answer with an empty object, so a test scripts a reply only where its content matters.
 * The request checks go through one helper that waits for the call and flattens the newest request
 * into a line of text.
 */
#include <gmock/gmock.h>

#include "game/debug/services/DebugServices.h"
#include "support/OnlineTest.h"

namespace {

using namespace VOSK::Online;

class DebugServices : public OnlineTest {
protected:
    DebugServices() {
        // Logging in comes before the catch-all reply, so that the login is not answered with an
        // empty object.
        LogIn();
        m_gameServer.Otherwise([](const auto&) { return Server::RawReply{.body = "{}"}; });
    }

    /// The request as one line, from the admin API's version on.
    std::string Sent(const auto& operation) {
        // The call has to finish first, because the newest recorded request is taken to be its
        // own.
        Await(operation);
        const Server::RawRequest request = m_gameServer.Requests().back();
        // Cuts the common prefix by its length, so "/vosk/admin/v1/debug_nuf" becomes
        // "/debug_nuf". A request without a body gets no trailing space.
        const std::string target = request.target.substr(std::string_view("/vosk/admin/v1").size());
        return request.method + " " + target + (request.body.empty() ? "" : " " + request.body);
    }

    // The empty path ties the reply to no particular endpoint.
    void Answer(std::string body) { m_gameServer.Reply("", std::move(body)); }
};

TEST_F(DebugServices, TheNewUserSkipSendsTheMilestonesValue) {
    auto* nuf = GetService<VOSKDebugNUFService>();
    struct Case {
        const char* name;
        const char* sent;
    };
    // Named milestones map to numbers and a plain number passes through. An empty or unknown name
    // falls back to 20, the same as ALL. Names are case-sensitive, so "con" gives 20 and not 10.
    for (const auto& [name, sent] : std::initializer_list<Case>{
             {"ALL", "20"}, {"CON", "10"}, {"Step03", "3"}, {"7", "7"}, {"", "20"}, {"Nowhere", "20"}, {"con", "20"}}) {
        // The value travels as a quoted string. The doubled braces are the format string's escape
        // for single ones.
        EXPECT_EQ(Sent(nuf->SkipNUF(name)), Format(R"(POST /debug_nuf {{"skip_to":"{0}"}})", sent)) << name;
    }
    // The log repeats the name as it was given, not the value that was sent.
    EXPECT_EQ(Logged("Finished skipping to con"), 1);
}

TEST_F(DebugServices, ArgumentsTravelInTheFormsThatTheServerExpects) {
    // An amount of 0 leaves the seconds out of the body, and the log line changes with it.
    EXPECT_EQ(Sent(GetService<VOSKDebugGoingOutService>()->SkipTimers(0)),
              R"(PATCH /debug_going_out {"skip_timers":true})");
    EXPECT_EQ(Logged("Skipping all explore timers"), 1);
    EXPECT_EQ(Sent(GetService<VOSKDebugGoingOutService>()->SkipTimers(90)),
              R"(PATCH /debug_going_out {"skip_timers":true,"skip_amount_seconds":90})");
    EXPECT_EQ(Logged("Skipping all explore timers by: 90 seconds"), 1);
    // Absent arguments, given as nullopt or -1, are left out of the body.
    EXPECT_EQ(Sent(GetService<VOSKDebugEventsService>()->UpdateUserEventPhoto(4, std::nullopt, -1, -1)),
              R"(PATCH /debug_events/photo {"photo_id":4})");
    EXPECT_EQ(Sent(GetService<VOSKDebugSanctuaryService>()->SetPropInSpace(12, 345)),
              R"(POST /debug_sanctuary/prop_spaces/12 {"prop_id":345})");
    auto* snapshots = GetService<VOSKDebugSnapshotService>();
    // With snapshot text given, the id 9 is dropped; without it, the id is sent in its place.
    // Local data is added only when present.
    EXPECT_EQ(Sent(snapshots->SaveSnapshot("a", "{}", 9, std::nullopt)),
              R"(POST /debug_users/snapshot {"name":"a","snapshot":"{}"})");
    EXPECT_EQ(Sent(snapshots->SaveSnapshot("a", std::nullopt, 9, "{}")),
              R"(POST /debug_users/snapshot {"name":"a","solvane_id":9,"localData":"{}"})");
    EXPECT_EQ(Sent(snapshots->GetSnapshot("a b&c")), "GET /debug_users/snapshot?name=a%20b%26c");
    EXPECT_EQ(Sent(snapshots->DeleteSnapshot("a")), "DELETE /debug_users/snapshot?name=a");
    // Here the flags are the strings "True" and "False", unlike the JSON booleans of the timer
    // call.
    EXPECT_EQ(Sent(GetService<VOSKDebugUserService>()->IncrementCatPopulationLimit(false)),
              R"(PATCH /debug_users {"population_upgrade":"True","increment":"False"})");
    EXPECT_EQ(Sent(GetService<VOSKDebugUserService>()->AdjustLoginDate(-86400)),
              R"(POST /debug_users/modify_login_time {"seconds":-86400})");
    EXPECT_EQ(Sent(GetService<VOSKDebugEnergyService>()->RefillEnergy("Photo")),
              R"(POST /debug_energy/update {"purchase_amount":-1,"energy_type":"Photo"})");
    // Item ids become object keys, hence strings, and a negative amount takes items away.
    EXPECT_EQ(Sent(GetService<VOSKDebugInventoryService>()->ChangeInventory({{101, -2}})),
              R"(PATCH /debug_inventory {"items":{"101":-2}})");
    EXPECT_EQ(Sent(GetService<VOSKDebugPhotoNodeService>()->DebugSimulatePhotoRewards("1_1")),
              R"(POST /debug_photo_node/simulate {"reference_id":"1_1"})");
}

TEST_F(DebugServices, RepliesWithoutTheirKeysGiveTheEmptyResult) {
    auto* snapshots = GetService<VOSKDebugSnapshotService>();
    EXPECT_TRUE(Await(snapshots->GetAllSnapshots()).empty());
    Answer(R"({"user_snapshot_list": [{"name": "b"}, {"name": "a"}]})");
    // The names keep the server's order, "b" before "a", and are not sorted.
    EXPECT_THAT(Await(snapshots->GetAllSnapshots()), testing::ElementsAre("b", "a"));
    EXPECT_FALSE(Await(snapshots->GetUserSnapshot(3)));
    EXPECT_FALSE(Await(snapshots->GetSnapshot("a")));
    // An empty reply still counts as loaded; only the local data is missing.
    const auto [loaded, localData] = Await(snapshots->RecreateAccountWithSnapshot("a", 3));
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(localData);
    EXPECT_EQ(Await(GetService<VOSKDebugUserCatService>()->AddCat({})), -1);
    // Passes the request on to the game server proper, so that a real cat id comes back instead of
    // the -1 above.
    m_gameServer.Reply("", [this](const Server::RawRequest& request) { return Forward(request); });
    const int added = Await(GetService<VOSKDebugUserCatService>()->AddCat({{"name", "Tess"}}));
    EXPECT_GT(added, 0);
    EXPECT_FALSE(Await(GetService<VOSKDebugUserService>()->UpdateBalancingVersion({"1"})));
}

TEST_F(DebugServices, TheLeaderboardQueriesReportWhetherTheRequestWorked) {
    // The empty object holds no entries and is still a success: the result speaks of the request,
    // not of its content.
    EXPECT_TRUE(Await(GetService<VOSKDebugLeaderboardService>()->GetLeaderboardEntries("t")));
    EXPECT_TRUE(Await(GetService<VOSKDebugTrendsService>()->GetLeaderboardEntries("t")));
    // The error status is what turns the result to false.
    m_gameServer.Reply("", R"({"error": 1003})", 400);
    EXPECT_FALSE(Await(GetService<VOSKDebugLeaderboardService>()->GetLeaderboardRewards("e")));
}

}  // namespace
