/*
 * Runs a local server under gtest and checks its timed content: the event schedule, the inbox, the
 * leaderboards and the daily login. Most cases share a fixture that logs a player in, sends game
 * and admin requests and reads the JSON replies; a few call the schedule, tier or picture
 * functions directly. The fixture's clock starts at the midnight constant and moves when a test
 * advances it, so expected times are sums from that constant. After a jump of twelve hours or more
 * the tests log in again before the next game request.
 */
#include "engine/base/DateTime.h"
#include "server/ServerTest.h"
#include "server/game/rules/Leaderboards.h"
#include "server/game/services/Services.h"
#include "server/live/Pictures.h"
#include "server/live/Schedule.h"

namespace {

using Server::Schedule::Kind;

constexpr std::int64_t Hour = 60 * 60, Day = 24 * Hour;
// A midnight, as the server tests' clock.
constexpr std::int64_t Midnight = 1'767'225'600;

// gtest builds a new fixture for each test, so the login in the constructor runs before the body
// and every TEST_F below starts with a session.
class LiveServer : public ServerTest {
protected:
    LiveServer() : ServerTest(true) { LogIn(); }

    // A refusal comes back in the reply and does not fail the test, since many cases expect one
    // and compare its code under "error".
    Json Send(const std::string& method, const std::string& path, const Json::Object& arguments = {}) {
        return m_client.Game(method, "app/v1/" + path, arguments);
    }

    // Admin requests are setup, so an error in the reply fails the test here. The check is an
    // EXPECT: the test runs on and the reply is still returned.
    Json Admin(const std::string& method, const std::string& path, const Json::Object& arguments = {}) {
        Json reply = m_client.Game(method, "admin/v1/" + path, arguments);
        EXPECT_FALSE(reply.Contains("error")) << reply.Dump();
        return reply;
    }

    // A message's data is JSON text inside a string, so it has to be parsed again before its type
    // can be read. The first message of the type wins; with none, the result is a null value,
    // which a caller can test with IsNull.
    static Json WithType(const Json& messages, int type) {
        for (const Json& message : messages.Elements()) {
            if (Json::Parse(message["data"].AsString())["type"] == type) return message;
        }
        return Json();
    }
};

TEST(ServerSchedule, EveryKindRunsAtEveryMomentOfAWeekAndIdsFindTheirEvents) {
    // Steps of 5 hours and 17 seconds give 39 moments in the 8 days, so the samples drift through
    // the hours instead of returning to the same ones.
    for (std::int64_t now = Midnight; now < Midnight + 8 * Day; now += 5 * Hour + 17) {
        std::set<Kind> running;
        for (const auto& event : Server::Schedule::Announced(now)) {
            // The end is exclusive: in the second an event ends, it no longer counts as running.
            // An announced event outside its own time is not counted, but must still be found by
            // its id below.
            if (event.start <= now && now < event.end) running.insert(event.kind);
            const auto found = Server::Schedule::ById(event.id);
            ASSERT_TRUE(found);
            EXPECT_EQ(Json(found->data), Json(event.data));
            EXPECT_EQ(found->start, event.start);
        }
        // The set drops duplicates, so 4 means four different kinds running at this moment, not
        // just four events.
        EXPECT_EQ(running.size(), 4u) << now;
    }
    // Asking for the moment at which the first photo event ends must give one that starts in that
    // very second: no gap and no overlap. The balancing ids differ, so the same contest does not
    // run twice in a row.
    const auto photo = Server::Schedule::At(Kind::Photo, Midnight);
    const auto next = Server::Schedule::At(Kind::Photo, photo.end);
    EXPECT_EQ(next.start, photo.end);
    EXPECT_NE(next.data.At("event_balancing_id"), photo.data.At("event_balancing_id"));
    // A leaderboard starts in the same second as the photo event.
    EXPECT_EQ(Server::Schedule::At(Kind::Leaderboard, photo.start).start, photo.start);
    // Ids that belong to no event, negative and very large ones among them, give an empty result
    // instead of some nearby event.
    for (const int id : {0, -5, 100000, 600000, 2'000'000'000}) EXPECT_FALSE(Server::Schedule::ById(id)) << id;
}

TEST_F(LiveServer, TheBackEndAnnouncesEachEventByAMessageAndServesItsRecord) {
    const Json messages = m_client.BackEnd("/inbox/v1.2/get", {{"platform", "android"}});
    std::vector<int> ids;
    for (const Json& message : messages["app"].Elements()) ids.push_back(message["event_id"].AsInt());
    // Six events are announced but only four types are expected below, so some type appears more
    // than once.
    ASSERT_EQ(ids.size(), 6u);

    const Json events = m_client.BackEnd("/event/v1/ids/get", {{"ids", Json(ids)}})["events"];
    std::set<int> kinds;
    Json::Object hashes;
    for (const Json& event : events.Elements()) {
        kinds.insert(event["data"]["event_type_id"].AsInt());
        EXPECT_LT(event["start_time"].AsLong(), event["end_time"].AsLong());
        // The hashes are keyed by the event's id as text, the form in which they are sent back for
        // checking.
        hashes.Set(event["id"].ToString(), event["hash"]);
    }
    EXPECT_EQ(kinds, (std::set<int>{2, 3, 4, 5}));

    // This replaces one true hash. The reply must then name that event alone; the five whose
    // hashes still match are left out.
    hashes.Set(std::to_string(ids[0]), "stale");
    EXPECT_EQ(m_client.BackEnd("/event/v1/hashes/valid", {{"hashes", hashes}})["changed_hashes"], Json::Array{ids[0]});
}

TEST_F(LiveServer, ANewPlayerFindsTheWelcomeMessagesInTheirLanguage) {
    // The preference is written as the HTTP header has it, with a region and a weight, and must
    // still lead to the French texts.
    const Json french = Send("GET", "inbox", {{"Accept-Language", "fr-FR,fr;q=0.9"}})["inbox_messages"];
    std::set<int> types;
    for (const Json& message : french.Elements()) {
        types.insert(Json::Parse(message["data"].AsString())["type"].AsInt());
        EXPECT_TRUE(DateTime::TryParse(message["start_time"].AsString())) << message.Dump();
    }
    // The whole set is compared, so a message of an unexpected type fails as much as a missing
    // one. There is none of type 6.
    EXPECT_EQ(types, (std::set<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(WithType(french, 3)["localisation"][0]["title"], "Bienvenue à Velmora");
    // Without a language in the request, the same message comes without any localisation entry.
    EXPECT_FALSE(WithType(Send("GET", "inbox")["inbox_messages"], 3).Contains("localisation"));

    // Each news page points at a picture that the server draws.
    const std::string url = Json::Parse(WithType(french, 7)["data"].AsString())["image-url"].AsString();
    EXPECT_TRUE(url.ends_with("/vosk/media/news/1.png")) << url;
    EXPECT_TRUE(url.starts_with("http://127.0.0.1:" + std::to_string(m_server->Port()) + "/")) << url;
    // A server that starts again, on another free port, sends the pictures at its new address.
    RestartServer();
    LogIn();
    const Json again = Send("GET", "inbox")["inbox_messages"];
    const std::string moved = Json::Parse(WithType(again, 7)["data"].AsString())["image-url"].AsString();
    EXPECT_TRUE(moved.starts_with("http://127.0.0.1:" + std::to_string(m_server->Port()) + "/")) << moved;
    // The name is the part of the address after "media/", and the bytes must begin with the PNG
    // signature. A number that has no picture and a path that climbs with ".." get the same answer
    // as each other.
    EXPECT_TRUE(Server::NewsPicture("news/1.png").starts_with("\x89PNG"));
    EXPECT_EQ(Server::NewsPicture("news/4.png"), "");
    EXPECT_EQ(Server::NewsPicture("../server.sqlite"), "");
}

TEST_F(LiveServer, AGiftIsPaidOnceAndOnlyADismissableNoticeCanBeThrownAway) {
    const Json messages = Send("GET", "inbox")["inbox_messages"];
    const std::string gift = "inbox/" + WithType(messages, 2)["id"].ToString();

    const Json collected = Send("PATCH", gift);
    EXPECT_EQ(collected["inbox_message_read"]["id"], WithType(messages, 2)["id"]);
    // Three refusals are kept apart: 6000 for a gift already collected, 6003 for a message whose
    // type does not allow the action, and 6002 for an id that is not in the inbox.
    EXPECT_EQ(Send("PATCH", gift)["error"], 6000);
    EXPECT_EQ(Send("PATCH", "inbox/" + WithType(messages, 3)["id"].ToString())["error"], 6003);
    EXPECT_EQ(Send("PATCH", "inbox/99999")["error"], 6002);

    EXPECT_EQ(Send("DELETE", "inbox/" + WithType(messages, 3)["id"].ToString())["error"], 6003);
    const Json left = Send("DELETE", "inbox/" + WithType(messages, 4)["id"].ToString())["inbox_messages"];
    EXPECT_TRUE(WithType(left, 4).IsNull());
    // Collecting does not remove the gift: it stays listed, marked as read, while the dismissed
    // notice is gone.
    EXPECT_TRUE(WithType(left, 2)["read"].AsBool());
}

TEST_F(LiveServer, AGiftGivesItsCurrenciesItemsAndCats) {
    // Emptying the inbox first makes the posted gift the only message, so that list[0] below is
    // sure to be it.
    Admin("DELETE", "debug_inbox");
    const Json list = Admin("POST", "debug_inbox",
                            {{"data", Json::Object{{"type", 2},
                                                   {"soft_currency", 1234},
                                                   {"inventory", "2021:2-2022"},
                                                   {"cat_id_list", "Latte-"}}}})["inbox_messages"];
    ASSERT_EQ(list.Elements().size(), 1u);
    const Json reply = Send("PATCH", "inbox/" + list[0]["id"].ToString());
    EXPECT_FALSE(reply.Contains("error")) << reply.Dump();
    EXPECT_TRUE(reply.Contains("wallet"));
    // The dash at the end of the cat list adds no second cat: "Latte-" changes exactly one.
    EXPECT_EQ(reply["cat_list_modified"].Elements().size(), 1u);
}

TEST_F(LiveServer, ALeaderboardPaysTheTierOfThePlayersRankOnceItHasEnded) {
    const auto leaderboard = Server::Schedule::At(Kind::Leaderboard, Midnight + 60);
    const std::string ref = std::to_string(leaderboard.id);
    const Json tiers = Send("GET", "leaderboard/get_leaderboard_rewards", {{"ref_id", leaderboard.id}});
    // Tiers are listed from the best down, so index 1 is the second one. It starts at rank 4
    // because the first covers ranks 1 to 3.
    EXPECT_EQ(tiers["leaderboard_rewards"]["rewards"][1]["reward"]["lb_min_rank"], 4);
    EXPECT_EQ(Json::Parse(tiers["leaderboard_rewards"]["rewards"][1]["reward_item"]["data"].AsString()), Json());

    // The rivals score below 10,000, so 30,000 is certain to put the player first.
    Admin("POST", "debug_leaderboard_score", {{"ref_id", leaderboard.id}, {"score", 30000}});
    const Json scores =
        Send("GET", "leaderboard/get_leaderboard", {{"ref_id", leaderboard.id}})["leaderboard_entries"]["scores"];
    std::set<int> ranks;
    for (const Json& entry : scores.Elements()) {
        ranks.insert(entry["rank"].AsInt());
        // Ids must fit a signed 32-bit integer. They are read as 64-bit here so that a larger one
        // is noticed and not cut short.
        EXPECT_LE(entry["user_id"].AsLong(), std::numeric_limits<int>::max());
    }
    // As many different ranks as entries means that no two share one. The next check shows that
    // the best entry comes first.
    EXPECT_EQ(ranks.size(), scores.Elements().size());
    EXPECT_EQ(scores[0]["score"], 30000);

    EXPECT_EQ(Send("POST", "leaderboard/get_leaderboard_rewards", {{"ref_id", ref}})["error"], 1003);
    // The clock still stands at Midnight, so this lands exactly on the end. Claims open in that
    // second: before it the answer is 1003.
    m_server->AdvanceClock(leaderboard.end - Midnight);
    LogIn();
    const Json claim = Send("POST", "leaderboard/get_leaderboard_rewards", {{"ref_id", ref}});
    EXPECT_EQ(claim["leaderboard_rank"], 1) << claim.Dump();
    EXPECT_EQ(claim["received_reward"]["soft_currency"], 500);
    const Json again = Send("POST", "leaderboard/get_leaderboard_rewards", {{"ref_id", ref}});
    // A second claim is not an error. A caller must look for received_reward, not for the lack of
    // an error, to know whether something was paid.
    EXPECT_FALSE(again.Contains("error"));
    EXPECT_FALSE(again.Contains("received_reward"));
}

TEST_F(LiveServer, TheBackEndRanksAnEventByWhatThePlayersPhotosScoredAndTakesNoScoreFromTheClient) {
    const int id = Server::Schedule::At(Kind::Leaderboard, Midnight + 60).id;
    const auto submit = [&](std::int64_t score) {
        return m_client.BackEnd("/event/v1/submit_score", {{"event_id", id}, {"score", score}});
    };
    const auto rankedReward = [&] { return m_client.BackEnd("/event/v1/get_ranked_reward", {{"event_id", id}}); };
    // A player without an entry gets an empty object here, whereas submitting a score at the same
    // point is refused.
    EXPECT_EQ(rankedReward(), Json(Json::Object()));
    EXPECT_EQ(submit(1)["error"]["code"], 1000) << "no photo entered";

    Admin("POST", "debug_leaderboard_score", {{"ref_id", id}, {"score", 30000}});
    // What the photos scored is the ceiling: 30,001 is refused for a single point too many, while
    // exactly 30,000 is accepted.
    EXPECT_EQ(submit(30001)["error"]["code"], 1000);
    EXPECT_EQ(submit(1'000'000'000)["error"]["code"], 1000);
    const Json best = submit(30000)["submissions"][0];
    EXPECT_EQ(best["rank"], 1) << best.Dump();
    EXPECT_EQ(best["highscore"], true);
    const Json lower = submit(10)["submissions"][0];
    // A lower score is answered, not refused, but changes nothing: the reply carries the standing
    // best of 30,000 and highscore is false.
    EXPECT_EQ(lower["score"], 30000);
    EXPECT_EQ(lower["highscore"], false);

    const Json reward = rankedReward();
    EXPECT_EQ(reward["score"], 30000);
    EXPECT_EQ(reward["rank"], 1);
    EXPECT_EQ(reward["reward"]["lb_max_rank"], 3);
    EXPECT_FALSE(reward["reward"].Contains("guid"));
    EXPECT_EQ(Json::Parse(reward["reward"]["items"][0]["data"].AsString()), Json()) << "as the tiers name it";
    // The text must equal the one in the game's own tier list, where entry 0 is the tier that rank
    // 1 falls in.
    EXPECT_EQ(reward["reward"]["items"][0]["data"],
              Send("GET", "leaderboard/get_leaderboard_rewards",
                   {{"ref_id", id}})["leaderboard_rewards"]["rewards"][0]["reward_item"]["data"]);

    const int photoEvent = Server::Schedule::At(Kind::Photo, Midnight + 60).id;
    // The id is a real event's, but a photo event has no ranked reward, so it is refused with an
    // error and not answered with an empty object.
    EXPECT_EQ(m_client.BackEnd("/event/v1/get_ranked_reward", {{"event_id", photoEvent}})["error"]["code"], 1000);
}

TEST_F(LiveServer, TheRivalsSitWithinReachOfAPlayersEntries) {
    // A player's best entry scores at most 10,000 on the leaderboard; a plain one about 5,000.
    struct Case {
        std::int64_t score;
        int bestRank, worstRank;
    };
    const int id = Server::Schedule::At(Kind::Leaderboard, Midnight + 60).id;
    // The board keeps a player's best, so the cases climb.
    for (const Case& c : {Case{1'000, 61, 61}, Case{5'000, 15, 45}, Case{9'000, 2, 12}, Case{10'000, 1, 1}}) {
        // 1,000 is under the rivals' floor of 2,500, so the player is last, at 61. 10,000 is over
        // all of them, so the player is first. The two scores between allow a range of ranks, as
        // the rivals' exact scores are not pinned here.
        Admin("POST", "debug_leaderboard_score", {{"ref_id", id}, {"score", c.score}});
        const Json scores =
            Send("GET", "leaderboard/get_leaderboard", {{"ref_id", id}})["leaderboard_entries"]["scores"];
        // Sixty rivals and the player.
        ASSERT_EQ(scores.Elements().size(), 61u);
        // If the player's row is missing, the rank stays 0, which is below every bestRank and so
        // fails the check after the loop.
        int rank = 0;
        for (const Json& entry : scores.Elements()) {
            if (entry["score"] == c.score) {
                rank = entry["rank"].AsInt();
                continue;
            }
            EXPECT_GE(entry["score"].AsLong(), 2'500);
            EXPECT_LT(entry["score"].AsLong(), 10'000);
        }
        EXPECT_GE(rank, c.bestRank) << c.score;
        EXPECT_LE(rank, c.worstRank) << c.score;
    }
}

TEST_F(LiveServer, TheUserRecordCarriesTheDailyLoginAndItsDayCountsOnAcrossTheTable) {
    // A new player may claim at once: the next claim is a real time, a day before they arrived, which stays put as the
    // clock moves on, so that a device whose clock runs a little behind still reads it as past.
    const Json fresh = LogIn()["user"];
    // -1 means that nothing has been claimed yet, so that the first claim becomes day 0.
    EXPECT_EQ(fresh["claimed_daily_reward_day"], -1);
    EXPECT_EQ(fresh["daily_reward_timestamp"], Midnight - Day);
    m_server->AdvanceClock(30);
    EXPECT_EQ(LogIn()["user"]["daily_reward_timestamp"], Midnight - Day);

    const Json claim = Send("POST", "daily_login/claim", {{"is_bonus", false}});
    EXPECT_EQ(claim["received_reward"]["soft_currency"], 150) << claim.Dump();
    EXPECT_EQ(claim["user"]["claimed_daily_reward_day"], 0);
    // The claim is made 30 seconds past midnight, yet the next one opens a day after the midnight
    // itself: the time follows the day's boundary, not the moment of the claim.
    EXPECT_EQ(claim["user"]["daily_reward_timestamp"], Midnight + Day);
    EXPECT_EQ(claim["user"]["claimed_bonus_daily_reward"], false);

    // Too soon: refused, with the true record.
    const Json early = Send("POST", "daily_login/claim", {{"is_bonus", false}});
    EXPECT_EQ(early["error"], 4102);
    EXPECT_EQ(early["user"]["claimed_daily_reward_day"], 0);
    // The bonus is a separate claim on the same day, with its own amount and its own refusal: 4101
    // once it is taken, against 4102 for a day that has not opened.
    EXPECT_EQ(Send("POST", "daily_login/claim", {{"is_bonus", true}})["received_reward"]["soft_currency"], 100);
    EXPECT_EQ(Send("POST", "daily_login/claim", {{"is_bonus", true}})["error"], 4101);

    // The last row of the table, then the first again as day 28.
    constexpr int rows = 28;  // the daily login table's length
    // With day 26 claimed, the next claim is day 27, the last row. The one after is stored as day
    // 28, not 0, and pays row 28 mod 28 = 0, which is the first row's 150 again.
    Admin("POST", "debug_daily_login", {{"claimed_day", rows - 2}, {"claimed_at", Midnight - Day}});
    m_server->AdvanceClock(Day + 5);
    LogIn();
    EXPECT_EQ(Send("POST", "daily_login/claim", {{"is_bonus", false}})["user"]["claimed_daily_reward_day"], rows - 1);
    m_server->AdvanceClock(Day);
    LogIn();
    const Json wrapped = Send("POST", "daily_login/claim", {{"is_bonus", false}});
    EXPECT_EQ(wrapped["user"]["claimed_daily_reward_day"], rows);
    EXPECT_EQ(wrapped["received_reward"]["soft_currency"], 150);
}

TEST_F(LiveServer, ADailyRewardDayLastsAsLongAsTheSettingsSay) {
    RestartWithSettings({{"seconds_in_a_day", Hour}});
    EXPECT_EQ(LogIn()["user"]["daily_reward_timestamp"], Midnight - Hour);
    m_server->AdvanceClock(Hour + 5);
    const Json claim = Send("POST", "daily_login/claim", {{"is_bonus", false}});
    // The claim is made at Midnight plus 1 hour and 5 seconds. Rounded down to a whole hour that
    // is Midnight + 1 hour, and one day of an hour more gives Midnight + 2 hours.
    EXPECT_EQ(claim["user"]["daily_reward_timestamp"], Midnight + 2 * Hour) << claim.Dump();
    // The next day opens at the moment that the record names, not a second later.
    m_server->AdvanceClock(Hour - 6);
    // The clock is now one second short of Midnight + 2 hours, so the claim is still refused; the
    // single second added next opens it.
    EXPECT_EQ(Send("POST", "daily_login/claim", {{"is_bonus", false}})["error"], 4102);
    m_server->AdvanceClock(1);
    EXPECT_EQ(Send("POST", "daily_login/claim", {{"is_bonus", false}})["user"]["claimed_daily_reward_day"], 1);
}

// The bonus is paid for a video, which counts against the bonus's videos: two in a row, then one each twelve hours,
// which a player who takes one a day never runs out of.
// The driver's game runs many times faster than the machine's clock, so a script may pass a midnight: a quiet new
// player's first gift waits a whole day, however close the next midnight is.
TEST(ServerLeaderboards, EachRankOfATierFromItsFirstToItsLastEarnsIt) {
    // The ranks sit on both sides of each tier's edge: 3 and 4, 10 and 11, 50 and 51, 1000 and
    // 1001. An edge moved by one fails here.
    const std::pair<int, const char*> ranks[] = {{0, ""},
                                                 {1, "event_maximum"},
                                                 {3, "event_maximum"},
                                                 {4, "event_middle"},
                                                 {10, "event_middle"},
                                                 {11, "event_minimum"},
                                                 {50, "event_minimum"},
                                                 {51, "event_entry"},
                                                 {1000, "event_entry"},
                                                 {1001, ""}};
    for (const auto& [rank, reward] : ranks) EXPECT_EQ(Server::Leaderboards::RewardFor(rank), reward) << rank;
}

TEST(QuietServer, ANewPlayersFirstGiftWaitsADayHoweverCloseTheNextMidnightIs) {
    constexpr std::int64_t arrival = Midnight + Day - 60;
    // Declared before the server and so destroyed after it, since the server keeps its data in
    // this folder. The client, declared last, goes first.
    const Files::TemporaryFolder folder;
    // The clock returns a constant, so no time passes during the test and the expected time can be
    // exact.
    const Server::LocalServer server(
        {.dataDir = folder.GetPath(), .clock = [] { return arrival; }, .quietNewPlayers = true});
    OutsideClient client(server.ConnectionFile());
    client.SignUp();
    const Json user = client.Game("GET", "app/v1/users/login", {{"ignore_version", -1}})["user"];
    EXPECT_EQ(user["claimed_daily_reward_day"], -1);
    // Counted from the arrival itself and not rounded to a midnight, which would be only 60
    // seconds away.
    EXPECT_EQ(user["daily_reward_timestamp"], arrival + Day);
}

TEST_F(LiveServer, EachDailyBonusSpendsOneOfItsVideos) {
    ASSERT_FALSE(Send("POST", "daily_login/claim", {{"is_bonus", false}}).Contains("error"));
    // Setting the bonus back to unclaimed before each try keeps the once-a-day refusal out of the
    // way, so that only the supply of videos can stop it.
    const auto bonus = [this] {
        Admin("POST", "debug_daily_login", {{"claimed_day", 0}, {"claimed_bonus", false}});
        return Send("POST", "daily_login/claim", {{"is_bonus", true}});
    };
    EXPECT_FALSE(bonus().Contains("error"));
    EXPECT_FALSE(bonus().Contains("error"));
    EXPECT_EQ(bonus()["error"], 9301);
    // The refusal comes before anything is marked as taken, so the player can still claim this
    // bonus when a video is available again.
    EXPECT_EQ(LogIn()["user"]["claimed_bonus_daily_reward"], false) << "the refused bonus stays to be taken";
    // Twelve hours give back one video, enough for one more bonus.
    m_server->AdvanceClock(12 * 60 * 60);
    LogIn();
    EXPECT_FALSE(bonus().Contains("error"));
}

}  // namespace
