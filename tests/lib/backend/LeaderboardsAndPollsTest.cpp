/*
 * Sends leaderboard and poll calls to a canned server and checks both sides of the exchange: the
 * path and JSON body that left, and the objects built from the reply. A test sets its reply with
 * Answer or Otherwise before it awaits the call, then reads LastSent for the request. Both suite
 * names are aliases of one fixture, so the two groups run with the same setup. Three generations
 * of the leaderboard service appear, and they differ in paths, body keys and in how they treat a
 * bad row.
 */
#include "lib/backend/BackEndClientTest.h"
#include "lib/backend/services/leaderboards/DeprecatedLeaderboardService.h"
#include "lib/backend/services/polls/PollService.h"

namespace {

using namespace Ombrel::Solvane::Services;
using Leaderboards = BackEndClientTest;
using Polls = BackEndClientTest;

TEST_F(Leaderboards, ThePathDependsOnTheVersionAndOnWhetherItIsAnEventsBoard) {
    m_server.Otherwise([](const auto&) { return Server::RawReply{.body = R"({"submissions": []})"}; });
    auto& current = Service<Leaderboard::LeaderboardService>();
    // An event ID of 0 counts as given, so the request goes out with event_id 0 and no lb_name.
    // The result is still empty for a reply whose submissions list is empty.
    EXPECT_FALSE(Await(current.Submit(5, "", 0)));
    EXPECT_EQ(LastSent(), R"(/leaderboard/v1/score/submit {"score":5,"event_id":0})");
    Await(current.SubmitStatic(5, "daily", 2, "m"));
    EXPECT_EQ(
        LastSent(),
        R"(/leaderboard/v2/static/score/submit {"score":5,"lb_name":"daily","partition":2,"score_metadata":"m"})");
    Await(Service<Deprecated::V1_1::LeaderboardService>().Submit(5, "daily"));
    EXPECT_EQ(LastSent(), R"(/leaderboard/v1/score/submit {"score":5,"lb_name":"daily"})");

    // With neither a name nor an event ID the call is refused before sending; so is the next one,
    // which has a name but no logged-in user.
    EXPECT_FALSE(Await(current.Submit(5, "")));
    Users().Logout();
    EXPECT_FALSE(Await(current.Submit(5, "daily")));
    EXPECT_EQ(Logged("name nor event ID given"), 1);
    EXPECT_EQ(Logged("User not authenticated"), 1);
    // The three submissions above reached the server; the two refused ones added nothing.
    EXPECT_EQ(m_server.Requests().size(), 3u);
}

TEST_F(Leaderboards, ARowOfTheWrongKindIsLeftOutButAMissingKeyFailsTheRead) {
    const Leaderboard::ScoreQuery query{.requestType = Leaderboard::ScoreRequestType::Leaders,
                                        .leaderboardName = "daily",
                                        .leaderboardSizeType = Leaderboard::LeaderboardSizeType::SubPartition};
    // The second row has an array as user_id, which cannot be converted. It also lacks rank, yet
    // the read drops the row instead of throwing.
    const std::string reply = R"({"meta": {"reset_time": "2026-01-02T00:00:00Z"}, "user_scores": [], "scores": [
        {"user_id": "1", "alias": 7, "score": 4.5, "rank": "2.5"}, {"user_id": [], "alias": "", "score": 0},
        {"user_id": 2, "alias": "b", "score": 9, "rank": 1}]})";
    Answer(reply);
    const auto result = Await(Service<Leaderboard::LeaderboardService>().GetScores(query));
    EXPECT_THAT(LastSent(), testing::HasSubstr(R"({"lb_type":"all_top","lb_name":"daily","leaderboard_size":"",)"));
    ASSERT_EQ(result->Scores.size(), 2u);
    // The number 7 is read as the alias "7", 4.5 as 4 and the string "2.5" as 2.
    EXPECT_THAT(result->Scores[0].ToString(), testing::HasSubstr("UserId=1, UserAlias=7, Score=4, Rank=2,"));
    // The reply lists score 4 before 9, so 9 in front shows that passing true sorts the highest
    // score first.
    EXPECT_EQ(Leaderboard::ScoreUtility::Sort(result->Scores, true).front().Score, 9);
    EXPECT_EQ(result->LeaderboardInfo->ResetUtcTime, DateTime(2026, 1, 2));
    // An empty user_scores list still yields a list here, while the older service below leaves
    // AroundMeScores unset for the same reply.
    EXPECT_TRUE(result->AroundMeScores);

    Answer(reply);
    EXPECT_FALSE(Await(Service<Deprecated::V1_1::LeaderboardService>().GetScores(query))->AroundMeScores);
    // One message per read: both services met the same unreadable user_id.
    EXPECT_EQ(Logged("cannot be converted"), 2);

    // This row has a usable user_id but no alias, score or rank. An absent key fails the whole
    // read, unlike a value of the wrong kind.
    Answer(R"({"meta": {}, "scores": [{"user_id": 1}]})");
    EXPECT_THROW(Await(Service<Leaderboard::LeaderboardService>().GetScores(query)), std::out_of_range);
}

TEST_F(Leaderboards, TheFirstVersionKeepsWhatItCouldRead) {
    auto& boards = Service<Deprecated::V1::LeaderboardService>();
    Answer(R"({"submissions": [{"name": "a", "rank": 1, "highscore": true, "score": 5}, {"name": "b"}]})");
    const auto posted = Await(boards.PostScore(5, "a"));
    EXPECT_EQ(LastSent(), R"(/leaderboards/post {"leaderboards":{"name":"a","score":5}})");
    // The entry for "b" has only a name and is dropped; "a" is kept and Error is filled in beside
    // it, so callers can get both at once.
    EXPECT_EQ(posted->Submissions.size(), 1u);
    EXPECT_EQ(posted->Error->Description, "Bad Data on Leaderboard Response!");

    Answer(R"({"meta": {"reset_time": "2026-01-02 00:00:00", "reset_seconds": 0.5}, "leaderboard": [
        {"user_id": 1, "score": 5, "rank": 1}, {"user_id": 2, "score": 4, "rank": 2, "alias": "b", "partition": 70000}]})");
    const auto read = Await(boards.RequestLeaderboardRanks({1, 2}, "a", false, false));
    ASSERT_EQ(read->Scores.size(), 1u);
    // The row for user 1 has no alias or partition and is dropped, so index 0 is user 2. Its
    // partition is cut to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(read->Scores[0].Partition, 4464);
    EXPECT_TRUE(read->IsExpired);
}

TEST_F(Polls, OneBadQuestionDropsItsPollAndNoOther) {
    // Builds one poll with a single question; the doubled braces are how fmt writes a literal
    // brace.
    const auto entry = [](int id, std::string_view question) {
        return fmt::format(R"({{"poll": {{"id": {}, "name": "p", "completion_date": null, "data": [{}]}},
            "event": {{"id": 1, "name": "e", "start_time": "2026-01-01", "end_time": "2026-01-02", "data": 1, "meta": null}}}})",
                           id, question);
    };
    // The question of poll 1 lacks its language, which costs the whole poll; poll 2 is complete
    // and must survive.
    Answer(R"({"polls": [)" + entry(1, R"({"name": "q", "responses": []})") + "," +
           entry(2, R"({"language": "en", "name": "q", "responses": ["Yes", "No"]})") + "]}");
    const auto polls = Await(Service<PollService>().GetAll());
    ASSERT_EQ(polls.size(), 1u);
    EXPECT_EQ(polls[0].Poll.ToString(),
              "[Poll: Id=2, Name=p, Questions=[Question: Language=en, Name=q, Responses=[Yes, No]], CompletionDate=]");
    // A single bad question leaves two messages in the log.
    EXPECT_EQ(Logged("initiation failed"), 2);
    Logged("[Solvane]");
}

TEST_F(Polls, ResultsComeInTheRepliesOrderAndDefaultToTheCurrentUser) {
    const auto result = [](int votes) {
        return fmt::format(R"({{"language": "en", "name": "q", "responses": ["Yes"], "results": ["{}"]}})", votes);
    };
    // The keys are deliberately out of alphabetical order: "z" holds votes 1 and 2, "a" holds 3. A
    // container that sorts its keys would put 3 first and fail the check on index 2.
    Answer(R"({"z": [)" + result(1) + "," + result(2) + R"(], "a": [)" + result(3) + "]}");
    const auto results = Await(Service<PollService>().Vote(5, {{"q", 0}}));
    ASSERT_EQ(results.size(), 3u);
    EXPECT_THAT(results[2].Results, testing::ElementsAre(3));

    // No user is passed, so the body carries 42, the ID of the current user.
    Await(Service<PollService>().GetUserResponse(5));
    EXPECT_EQ(LastSent(), R"(/poll/v1.2/user/status {"event_id":5,"user_id":42})");
}

}  // namespace
