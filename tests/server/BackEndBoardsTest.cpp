/*
 * Drives a test server through its client and checks what the leaderboard and poll requests
 * answer. The cat board ignores the claimed score and records the server's own count, while an
 * event's board refuses a claim above what the player's photos scored. Calls act for whoever is
 * signed in on `m_client`: `SignUp` switches to a new player, so a test keeps the earlier `userId`
 * if it needs it later. The polls come from a settings file that is written before the server is
 * restarted.
 */
#include "server/ServerTest.h"
#include "server/live/Schedule.h"

// The back end's leaderboards, which count the players' figures themselves, and its polls.

namespace {

// The error code of a reply, or 0 if it carries none, so that comparing with 0 tells a refusal
// from a success.
int Code(const Json& reply) {
    return reply["error"]["code"].IntOr(0);
}

class BackEndBoards : public ServerTest {
protected:
    // Admin calls are needed to add cats and to set photo scores, which the tests use to change
    // what the server counts.
    BackEndBoards() : ServerTest(/*admin=*/true) { LogIn(); }

    // Sends one score and returns the first entry of the reply's submissions. The path is a
    // parameter because several versions of the request exist.
    Json Submit(std::string_view path, Json::Object arguments) {
        return m_client.BackEnd(std::string(path), std::move(arguments))["submissions"][0];
    }
    // Claims a million cats by default, far above any count a test reaches, so that a claim taken
    // at face value would show at once.
    Json SubmitCats(std::int64_t claimed = 1'000'000) {
        return Submit("/leaderboard/v2/score/submit", {{"score", claimed}, {"lb_name", "cat_count"}});
    }
    // Reads one slice of the cat board. `type` picks the slice, and `more` adds options such as a
    // row limit.
    Json Read(std::string_view type, Json::Object more = {}) {
        more.Set("lb_type", type);
        more.Set("lb_name", "cat_count");
        return m_client.BackEnd("/leaderboard/v2/score/get", std::move(more));
    }
    // Gives a cat to the player signed in at the moment of the call, so it has to come before a
    // `SignUp` that switches players.
    void AddCat() {
        Admin("debug_users/cats", {{"owner_id", m_client.userId}, {"new_cat", Json::Object{{"name", "Extra"}}}});
    }
    // Keeps the order of the rows, so comparing the result with a list checks the ranking as well
    // as who is on it.
    static std::vector<int> UserIds(const Json& rows) {
        std::vector<int> ids;
        for (const Json& row : rows.Elements()) ids.push_back(row["user_id"].AsInt());
        return ids;
    }
};

TEST_F(BackEndBoards, ASubmissionRecordsTheScoreThatTheServerCountsNotTheOneItClaims) {
    const Json first = SubmitCats();
    const std::int64_t cats = first["score"].AsLong();
    EXPECT_LT(cats, 100) << first.Dump();
    EXPECT_TRUE(first["highscore"].AsBool());
    EXPECT_EQ(first["rank"], 1);

    AddCat();
    // A claim of 0 does not lower the score either: the added cat makes it one more than before.
    EXPECT_EQ(SubmitCats(0)["score"], cats + 1);
    // Submitted again with the same count, the score is not a new high score, however large the
    // claim.
    const Json again = SubmitCats();
    EXPECT_FALSE(again["highscore"].AsBool()) << "nothing has changed";
    EXPECT_EQ(again["score"], cats + 1);

    const std::pair<const char*, Json::Object> refused[] = {
        {"a board of its own name", {{"score", 5}, {"lb_name", "coins"}}},
        {"an event without a board", {{"score", 5}, {"lb_name", "cat_count"}, {"event_id", 0}}},
    };
    for (const auto& [what, arguments] : refused) {
        EXPECT_NE(Code(m_client.BackEnd("/leaderboard/v2/score/submit", arguments)), 0) << what;
    }
    EXPECT_NE(Code(m_client.BackEnd("/leaderboard/v2/static/score/submit",
                                    {{"score", 5}, {"lb_name", "cat_count"}, {"partition", 3}})),
              0)
        << "a partition that no board has";
    // Cleared last, because the refusals above are meant to come from a player who is signed in
    // and not from the lack of a session.
    m_client.session.clear();
    EXPECT_EQ(Code(m_client.BackEnd("/leaderboard/v2/score/submit", {{"score", 5}, {"lb_name", "cat_count"}})), 1100);
}

TEST_F(BackEndBoards, EachSliceOfABoardRanksThePlayersByWhatTheServerCounted) {
    AddCat();
    SubmitCats();
    // Kept before `SignUp` replaces `userId` with the new player's.
    const int leader = m_client.userId;
    m_client.SignUp();
    LogIn();
    const int second = m_client.userId;
    m_client.BackEnd("/public/user/state/update", {{"state", "Napping"}});
    // The new player has one cat fewer than the leader, who was given an extra one, and so comes
    // second whatever the 7 claims.
    EXPECT_EQ(Submit("/leaderboard/v2/static/score/submit", {{"score", 7}, {"lb_name", "cat_count"}})["rank"], 2);

    const Json top = Read("all_top", {{"with_public_user_state", true}, {"limit_results", 10}});
    EXPECT_EQ(UserIds(top["scores"]), (std::vector{leader, second}));
    EXPECT_EQ(top["scores"][1]["public_state"], "Napping");
    // The leader has published no state, so the field is left out and not sent empty.
    EXPECT_FALSE(top["scores"][0].Contains("public_state"));
    EXPECT_EQ(top["meta"]["leaderboard_size"], 2);
    EXPECT_EQ(UserIds(Read("user")["scores"]), std::vector{second});
    EXPECT_EQ(UserIds(Read("all_top", {{"limit_results", 1}})["scores"]), std::vector{leader});
    const Json both = Read("all_top_with_user", {{"limit_results", 1}});
    // The limit of one row holds for the top list; the asking player's own row comes separately
    // and is there although they rank second.
    EXPECT_EQ(UserIds(both["user_scores"]), std::vector{second});

    const Json posted =
        m_client.BackEnd("/leaderboards/post", {{"leaderboards", Json::Object{{"name", "cat_count"}, {"score", 0}}}});
    EXPECT_EQ(posted["submissions"][0]["rank"], 2);
    // Asks for ranks 2 and 9 on a board of two players: the rank that nobody holds is left out
    // without an error.
    const Json ranks = m_client.BackEnd(
        "/leaderboards/get",
        {{"leaderboards", Json::Object{{"name", "cat_count"}, {"type", "ranks"}, {"ranks", Json::Array{2, 9}}}}});
    EXPECT_EQ(UserIds(ranks["leaderboard"]), std::vector{second});
}

TEST_F(BackEndBoards, AnEventsBoardRanksWhatThePlayersPhotosScoredAmongTheRivals) {
    const int event = Server::Schedule::At(Server::Schedule::Kind::Leaderboard, StartTime).id;
    const auto submit = [&](std::int64_t score) {
        return m_client.BackEnd("/leaderboard/v1/score/submit", {{"score", score}, {"event_id", event}});
    };
    // Before a photo has scored, even a claim of 1 is refused. With 30000 recorded, 30001 is
    // refused and exactly 30000 is accepted, so the photos' score is itself an allowed claim.
    EXPECT_NE(Code(submit(1)), 0) << "no photo entered";
    Admin("debug_leaderboard_score", {{"ref_id", event}, {"score", 30000}});
    EXPECT_NE(Code(submit(30001)), 0) << "more than the photos scored";
    const Json submitted = submit(30000)["submissions"][0];
    EXPECT_EQ(submitted["score"], 30000);
    EXPECT_EQ(submitted["partition"], 0) << "every version reads one";

    const auto read = [&](std::string_view type) {
        return m_client.BackEnd("/leaderboard/v1/score/get",
                                {{"lb_type", type}, {"event_id", event}, {"limit_results", 3}})["scores"];
    };
    const Json mine = read("user");
    EXPECT_EQ(UserIds(mine), std::vector{m_client.userId});
    EXPECT_EQ(mine[0]["rank"], submitted["rank"]);
    // One real player has entered, so the other two of the three rows must be rivals.
    EXPECT_EQ(read("all_top").Size(), 3u) << "with the rivals";
    const int photoEvent = Server::Schedule::At(Server::Schedule::Kind::Photo, StartTime).id;
    EXPECT_NE(Code(m_client.BackEnd("/leaderboard/v1/score/get", {{"lb_type", "all"}, {"event_id", photoEvent}})), 0)
        << "an event without a board";
}

class BackEndPolls : public ServerTest {
protected:
    BackEndPolls() {
        // Doubled braces are how the format string writes single ones. The poll opened a minute
        // before the test's start time and ends 1800 seconds after it. Its event's id, 40, is the
        // one that requests use, not the poll's own id, 4.
        Files::Write(m_folder / "backend.json", fmt::format(R"({{"polls": [{{"id": 4, "name": "Coats",
            "event": {{"id": 40, "name": "Coat week", "start": {}, "end": {}}},
            "questions": [{{"language": "en", "name": "coat", "responses": ["Tabby", "Calico", "Black"]}}]}}]}})",
                                                            StartTime - 60, StartTime + 1800));
        // The server has to start again with the new file in place to offer the poll.
        RestartServer();
    }

    // Answers the question "coat" with a position in its list of responses, counted from 0: 1 is
    // "Calico".
    Json Vote(int response) {
        return m_client.BackEnd("/poll/v1.2/user/vote",
                                {{"event_id", 40}, {"response", Json::Object{{"coat", response}}}});
    }
    // The votes for each response, in the order in which the poll lists them.
    static Json Results(const Json& reply) { return reply["questions"][0]["results"]; }
};

TEST_F(BackEndPolls, EachPlayerHasOneVoteWhichTheyMayChangeWhileThePollRuns) {
    // The completion date is null until this player has voted, and a string afterwards.
    EXPECT_TRUE(m_client.BackEnd("/poll/v1.2/all")["polls"][0]["poll"]["completion_date"].IsNull());
    EXPECT_EQ(Results(Vote(1)).Dump(), "[0,1,0]");
    EXPECT_EQ(Results(Vote(1)).Dump(), "[0,1,0]") << "one vote a player";
    EXPECT_TRUE(m_client.BackEnd("/poll/v1.2/all")["polls"][0]["poll"]["completion_date"].IsString());
    const int first = m_client.userId;

    m_client.SignUp();
    EXPECT_EQ(Results(Vote(2)).Dump(), "[0,1,1]");
    // Changing the answer from 2 to 0 moves the vote: the third count drops by one as the first
    // rises, and the total stays at two.
    EXPECT_EQ(Results(Vote(0)).Dump(), "[1,1,0]");
    EXPECT_EQ(Results(m_client.BackEnd("/poll/v1.2/results", {{"event_id", 40}})).Dump(), "[1,1,0]");
    // The status holds this player's own answer alone, whereas the results above add up both
    // players.
    EXPECT_EQ(
        Results(m_client.BackEnd("/poll/v1.2/user/status", {{"event_id", 40}, {"user_id", m_client.userId}})).Dump(),
        "[1,0,0]");
    EXPECT_NE(Code(m_client.BackEnd("/poll/v1.2/user/status", {{"event_id", 40}, {"user_id", first}})), 0)
        << "another player's answers";

    // The responses are numbered 0 to 2, so 3 is the first position past the end.
    const std::pair<const char*, Json::Object> refused[] = {
        {"no such response", {{"event_id", 40}, {"response", Json::Object{{"coat", 3}}}}},
        {"no such question", {{"event_id", 40}, {"response", Json::Object{{"eyes", 0}}}}},
        {"no such poll", {{"event_id", 41}, {"response", Json::Object{{"coat", 0}}}}},
    };
    for (const auto& [what, arguments] : refused) {
        EXPECT_NE(Code(m_client.BackEnd("/poll/v1.2/user/vote", arguments)), 0) << what;
    }
    // An hour is well past the poll's end at 1800 seconds. Voting is refused from then on, but the
    // results can still be read, and they show that none of the refused votes was counted.
    m_server->AdvanceClock(3600);
    EXPECT_NE(Code(Vote(2)), 0) << "the poll has ended";
    EXPECT_EQ(Results(m_client.BackEnd("/poll/v1.2/results", {{"event_id", 40}})).Dump(), "[1,1,0]");
}

}  // namespace
