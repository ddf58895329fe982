/*
 * Takes a new player's weekly mission through game and admin requests, and checks how its
 * objectives are dealt, counted, claimed and replaced. The fixture keeps the first login's reply,
 * from which the tests read the ids that later requests name. Time moves by restarting the server
 * at a fixed moment, so progress must survive a restart. Admin requests fill or swap objectives; a
 * claim goes through the game's own request and raises the mission's value, against which the
 * mission's tiers are then collected.
 */
#include <map>
#include <set>

#include "server/ServerTest.h"

namespace {

constexpr int64_t Day = 86400;

/// A new player's missions, against a clock that the test moves on by restarting the server.
class MissionRules : public ServerTest {
protected:
    // m_login shows the state at the first login and is not refreshed by later requests. Its ids
    // can be used for as long as the server keeps those objectives.
    MissionRules() : ServerTest(true) { m_login = LogIn(); }

    // The time is absolute, not a step from the last one. The clock then stands still there until
    // the next call, and the restart is what brings it into use.
    void MoveClockTo(int64_t time) {
        m_options.clock = [time] { return time; };
        RestartServer();
    }

    // The result refers into the reply, so the reply must be kept in a variable for as long as the
    // result is used. The same holds for Objectives.
    static const Json& Missions(const Json& reply) { return reply["missions"]["missions_full"]; }
    static const Json& Objectives(const Json& reply) { return reply["missions"]["objectives_full"]; }
    static std::vector<std::string> Names(const Json& objectives) {
        std::vector<std::string> names;
        for (const Json& objective : objectives.Elements())
            names.push_back(objective["balancing_objective_id"].AsString());
        return names;
    }
    // Gives -1 when no objective of that name is dealt, which a test can also expect as its
    // answer.
    static int IdOf(const Json& objectives, std::string_view name) {
        for (const Json& objective : objectives.Elements()) {
            if (objective["balancing_objective_id"] == name) return objective["id"].AsInt();
        }
        return -1;
    }
    // The same request collects a mission's tier when it names a mission_id instead of an
    // objective_id.
    Json Claim(int objectiveId) { return Send("POST", "missions/collect", {{"objective_id", objectiveId}}); }
    // This only fills the objective's count. Nothing is paid and the mission's value does not move
    // until Claim.
    Json Complete(int objectiveId) { return Admin("missions/complete_objective", {{"objective_id", objectiveId}}); }

    Json m_login;
};

TEST_F(MissionRules, ANewPlayerHasTheWeeklyMissionWithFiveCountedObjectivesInTheTablesOrder) {
    ASSERT_EQ(Missions(m_login).Size(), 1u);
    const Json& mission = Missions(m_login)[0];
    EXPECT_EQ(mission["balancing_mission_id"], "weekly");
    // Each pair is a number of claimed objectives and the reward it earns: the bronze one is due
    // at 5, the next at 12, the last at 20.
    EXPECT_EQ(mission["reward_id"], "5:mission_bronze-12:mission_silver-20:mission_gold");
    EXPECT_EQ(mission["objective_value"], 0);
    EXPECT_EQ(mission["daily_reset"].AsLong(), StartTime + Day);
    EXPECT_EQ(mission["weekly_reset"].AsLong(), StartTime + 7 * Day);
    EXPECT_EQ(Names(Objectives(m_login)),
              (std::vector<std::string>{"breed_1", "breed_3", "breed_visitor", "earn_coins", "event_submit"}));
    // Index 3 is the coin objective, as the order of the names has just been checked.
    const Json& coins = Objectives(m_login)[3];
    EXPECT_EQ(coins["mission_id"], mission["id"]);
    EXPECT_EQ(coins["objective_type"], 10);
    EXPECT_EQ(coins["objective_subtype"], 101);
    EXPECT_EQ(coins["count"], 400);
    EXPECT_EQ(coins["objective_value_1"], "1");
    EXPECT_EQ(coins["current_count"], 0);
    EXPECT_EQ(coins["claimed"], false);
    // Asking again within the same day must give the very same missions, ids and counts included.
    EXPECT_EQ(Send("GET", "missions/refresh")["missions"], m_login["missions"]) << "nothing new is dealt";
}

TEST_F(MissionRules, AnObjectiveCountsWhatThePlayerDoesAndIsClaimedOnceWhenDone) {
    const int photos = IdOf(Objectives(m_login), "breed_1");
    // The swap keeps the objective's id, so the id read under its old name still serves for the
    // new objective.
    Admin("missions/replace_objective", {{"objective_id", photos}, {"new_objective", "photo_3"}});
    const int breeds = IdOf(Objectives(m_login), "breed_3");
    EXPECT_EQ(Claim(photos)["error"], 17004) << "nothing done yet";

    // Node photos count, failed or not; the reply carries the objective that moved.
    const Json first = Admin("debug_saga_node", {{"node_id", "1_1"}, {"grade", -1}});
    // Only objectives whose count changed are listed, so a single entry shows that the photo moved
    // none of the others.
    ASSERT_EQ(first["objectives_partial"].Size(), 1u);
    EXPECT_EQ(first["objectives_partial"][0]["current_count"], 1);
    Admin("debug_saga_node", {{"node_id", "1_1"}, {"grade", 2}});
    const Json third = Admin("debug_saga_node", {{"node_id", "1_2"}, {"grade", 1}});
    // Three photos, the first of them failed, make the 3 that the objective asks for.
    EXPECT_EQ(third["objectives_partial"][0]["current_count"], 3);
    EXPECT_FALSE(Admin("debug_saga_node", {{"node_id", "1_3"}, {"grade", 1}}).Contains("objectives_partial"))
        << "a done objective counts no further";

    const int coins = m_login["wallet"]["soft_currency"].AsInt();
    const Json claimed = Claim(photos);
    ASSERT_FALSE(claimed.Contains("error")) << claimed.Dump();
    EXPECT_EQ(claimed["received_reward"]["soft_currency"], 40) << "the objective's own reward row, small";
    // At least and not exactly, because the starting amount was read at login, before the photos
    // were taken.
    EXPECT_GE(claimed["wallet"]["soft_currency"].AsInt(), coins + 40);
    EXPECT_EQ(claimed["objectives_partial"][0]["claimed"], true);
    EXPECT_EQ(claimed["mission_partial"]["objective_value"], 1);
    // The refusals are told apart: 17005 for an objective already claimed, 17004 for one not done,
    // 17003 for an unknown objective and 17000 for an unknown mission.
    EXPECT_EQ(Claim(photos)["error"], 17005);
    EXPECT_EQ(Claim(breeds)["error"], 17004);
    EXPECT_EQ(Claim(9999)["error"], 17003);
    EXPECT_EQ(Send("POST", "missions/collect", {{"mission_id", 9999}})["error"], 17000);
}

TEST_F(MissionRules, AnObjectivePaysItsXPAndADrawnPartOfTheSettingsOffsetMore) {
    // A fixed seed makes the draws the same in each run. It has to be set before the restart that
    // puts it into use.
    m_options.seed = 7;
    RestartWithSettings({{"max_random_xp_offset", 3}});
    const Json login = LogIn();
    std::set<int> offsets;
    for (const Json& objective : Objectives(login).Elements()) {
        Complete(objective["id"].AsInt());
        const Json claimed = Claim(objective["id"].AsInt());
        ASSERT_FALSE(claimed.Contains("error")) << claimed.Dump();
        // The objectives' reward rows: small, large and medium.
        const std::map<std::string, int> rowXP = {
            {"breed_1", 10}, {"breed_3", 30}, {"breed_visitor", 20}, {"earn_coins", 10}, {"event_submit", 20}};
        // What is left after taking off the row's own XP is the drawn part. For breed_3, with a
        // row of 30, a claim may pay from 30 to 33.
        offsets.insert(claimed["received_reward"]["xp"].AsInt() -
                       rowXP.at(objective["balancing_objective_id"].AsString()));
    }
    EXPECT_GE(*offsets.begin(), 0);
    EXPECT_LE(*offsets.rbegin(), 3);
    // Five claims must not all draw the same offset, which they would if it were drawn once and
    // kept.
    EXPECT_GT(offsets.size(), 1u) << "drawn for each claim";
}

TEST_F(MissionRules, TheMissionsTiersAreCollectedAsItsValuePassesThemAndOnlyOnce) {
    const int mission = Missions(m_login)[0]["id"].AsInt();
    const auto collect = [&] { return Send("POST", "missions/collect", {{"mission_id", mission}}); };
    // No objective has been claimed, so the value is 0, below the first tier at 5.
    EXPECT_EQ(collect()["error"], 17002);
    for (const Json& objective : Objectives(m_login).Elements()) {
        Complete(objective["id"].AsInt());
        ASSERT_FALSE(Claim(objective["id"].AsInt()).Contains("error"));
    }
    const Json paid = collect();
    ASSERT_FALSE(paid.Contains("error")) << paid.Dump();
    EXPECT_EQ(paid["received_reward"]["soft_currency"], 150) << "bronze, at five";
    // The mission remembers the value up to which it has paid. The next tier needs 12, so
    // collecting again at 5 is refused just as it was at 0.
    EXPECT_EQ(paid["mission_partial"]["claimed_obj_value"], 5);
    EXPECT_EQ(collect()["error"], 17002) << "collected";
}

TEST_F(MissionRules, EachDayTheClaimedObjectivesMakeRoomAndEachWeekTheMissionStartsAgain) {
    const int first = Missions(m_login)[0]["id"].AsInt();
    Complete(IdOf(Objectives(m_login), "breed_1"));
    Claim(IdOf(Objectives(m_login), "breed_1"));
    // An unfinished count is left on another objective, to see whether it lasts through the daily
    // change.
    Admin("missions/set_objective", {{"objective_id", IdOf(Objectives(m_login), "breed_3")}, {"count", 2}});

    MoveClockTo(StartTime + Day);
    const Json day = LogIn();
    EXPECT_EQ(Missions(day)[0]["id"], first);
    EXPECT_EQ(Missions(day)[0]["objective_value"], 1) << "kept for the week";
    // The new reset is a day after the old one, while the mission keeps its id and its value.
    EXPECT_EQ(Missions(day)[0]["daily_reset"].AsLong(), StartTime + 2 * Day);
    // Only the claimed breed_1 has left. The other four move up and the table's next row,
    // event_vote, joins at the end, which is why index 0 below is breed_3.
    EXPECT_EQ(Names(Objectives(day)),
              (std::vector<std::string>{"breed_3", "breed_visitor", "earn_coins", "event_submit", "event_vote"}))
        << "the next one of the table in the claimed one's place";
    EXPECT_EQ(Objectives(day)[0]["current_count"], 2) << "what is not claimed keeps its count";

    MoveClockTo(StartTime + 7 * Day);
    const Json week = LogIn();
    ASSERT_EQ(Missions(week).Size(), 1u);
    EXPECT_NE(Missions(week)[0]["id"], first);
    EXPECT_EQ(Missions(week)[0]["objective_value"], 0);
    // Six rows have been dealt by now, the five of the first day and event_vote, so the new week
    // takes the following five and does not begin the table again.
    EXPECT_EQ(Names(Objectives(week)),
              (std::vector<std::string>{"gacha_1", "grade_high", "level_cat", "level_furniture", "pass_3"}))
        << "a new week deals on from where the last deal ended";
    // The login above dealt the new week, so the old id is unknown (17003) and not merely out of
    // date (17001).
    EXPECT_EQ(Claim(IdOf(Objectives(day), "breed_3"))["error"], 17003) << "gone with its week";
}

TEST_F(MissionRules, AMissionPaysUntilTheMomentItsWeekEnds) {
    // The session is kept alive through the week by requests that deal no missions.
    for (int halfDay = 1; halfDay < 14; ++halfDay) {
        // Moves half a day at a time, from 12 hours up to six and a half days. The wallet request
        // keeps the session going without touching the missions.
        MoveClockTo(StartTime + halfDay * Day / 2);
        ASSERT_FALSE(Send("GET", "wallet").Contains("error")) << halfDay;
    }
    // No missions have been dealt since the first login, so the ids in its reply still hold at the
    // end of the week.
    const int breed = IdOf(Objectives(m_login), "breed_1"), visitor = IdOf(Objectives(m_login), "breed_visitor");
    Complete(breed);
    Complete(visitor);
    MoveClockTo(StartTime + 7 * Day - 1);
    EXPECT_FALSE(Claim(breed).Contains("error")) << "its last second";
    MoveClockTo(StartTime + 7 * Day);
    // The end is exclusive: the claim passes one second before it and is refused at it. As no
    // login has dealt a new week, the objective is still known and the answer is 17001.
    EXPECT_EQ(Claim(visitor)["error"], 17001);
    EXPECT_EQ(Send("POST", "missions/collect", {{"mission_id", Missions(m_login)[0]["id"]}})["error"], 17001);
}

TEST_F(MissionRules, ObjectivesCountOnlyWhatTheirValuesAdmit) {
    const int passes = IdOf(Objectives(m_login), "breed_1"), grades = IdOf(Objectives(m_login), "breed_3");
    const int coins = IdOf(Objectives(m_login), "earn_coins");
    Admin("missions/replace_objective", {{"objective_id", passes}, {"new_objective", "pass_3"}});
    Admin("missions/replace_objective", {{"objective_id", grades}, {"new_objective", "grade_high"}});
    // Gives the objective's count if this reply lists it as moved and -1 if not, so -1 means "did
    // not count" rather than "stands at nothing".
    const auto count = [&](const Json& reply, int id) {
        for (const Json& objective : reply["objectives_partial"].Elements()) {
            if (objective["id"] == id) return objective["current_count"].AsInt();
        }
        return -1;
    };
    const Json failed = Admin("debug_saga_node", {{"node_id", "1_1"}, {"grade", -1}});
    EXPECT_EQ(count(failed, passes), -1) << "a failed photo is no pass";
    const Json low = Admin("debug_saga_node", {{"node_id", "1_1"}, {"grade", 2}});
    EXPECT_EQ(count(low, passes), 1);
    // A smaller number is a better grade: 2 is a pass but too low for grade_high, while 1 meets
    // it.
    EXPECT_EQ(count(low, grades), -1) << "grade 2 is below the grade asked for";
    const Json high = Admin("debug_saga_node", {{"node_id", "1_2"}, {"grade", 1}});
    EXPECT_EQ(count(high, grades), 1);

    // Coins count towards the coin objective; gems do not.
    EXPECT_EQ(count(Admin("debug_reward", {{"reward_id", "mission_gold"}}), coins), -1) << "gems only";
    // The objective adds up the coins received, not the number of rewards: one reward of 120
    // brings it to 120 of its 400.
    EXPECT_EQ(count(Admin("debug_reward", {{"reward_id", "objective_large"}}), coins), 120);
}

// The server only hears of a share: a share counts once for each photo that the player keeps, as often a day as the
// objectives ask, and no more.
TEST_F(MissionRules, ASharedPhotoCountsOnlyForAPhotoKeptAndAsOftenADayAsTheObjectivesAsk) {
    const auto share = [&] { return Send("POST", "missions/progress", {{"share_photo", true}}); };
    // The player's total of shares is kept inside a text field, so the checks search that text
    // instead of reading a number.
    const auto shared = [&](const Json& reply) { return reply["user"]["anx_data"].AsString(); };
    const int shares = IdOf(Objectives(m_login), "breed_1");
    Admin("missions/replace_objective", {{"objective_id", shares}, {"new_objective", "share_1"}});
    const Json none = share();
    ASSERT_FALSE(none.Contains("error")) << none.Dump();
    // Sharing without a kept photo is accepted without an error but counts nothing, so the test
    // looks for the missing list.
    EXPECT_FALSE(none.Contains("objectives_partial")) << "no photo kept, none shared";

    Send("POST", "photo/submit", {{"photo_data", "{}"}, {"compressed", false}, {"data_version", 5}});
    const Json first = share();
    ASSERT_EQ(first["objectives_partial"].Size(), 1u) << first.Dump();
    EXPECT_EQ(first["objectives_partial"][0]["current_count"], 1);
    EXPECT_NE(shared(first).find(R"("photos_shared":1)"), std::string::npos) << shared(first);
    // One share completes share_1. Claiming it shows that the day's share has been spent on an
    // objective that is over.
    ASSERT_FALSE(Claim(shares).Contains("error"));

    // Another share objective: today's one share has counted, so a forged second one counts nothing until tomorrow.
    const int next = IdOf(Objectives(m_login), "breed_3");
    Admin("missions/replace_objective", {{"objective_id", next}, {"new_objective", "share_1"}});
    for (int forged = 0; forged < 3; ++forged) EXPECT_FALSE(share().Contains("objectives_partial"));
    EXPECT_EQ(Claim(next)["error"], 17004);
    // Noon of the second day after a start at StartTime, past the daily reset. The login follows
    // so that the new day is in force before the share.
    MoveClockTo(StartTime + Day / 2 + Day);
    LogIn();
    const Json tomorrow = share();
    ASSERT_EQ(tomorrow["objectives_partial"].Size(), 1u) << tomorrow.Dump();
    // The total runs on over the days: 2 after the second share, not 1 again.
    EXPECT_NE(shared(tomorrow).find(R"("photos_shared":2)"), std::string::npos) << shared(tomorrow);
}

TEST_F(MissionRules, ASkipBringsTheDailyResetForwardForGemsOrForVideos) {
    const int mission = Missions(m_login)[0]["id"].AsInt();
    const int claimed = IdOf(Objectives(m_login), "breed_1");
    Complete(claimed);
    Claim(claimed);
    // A video's step comes in its turn: a request may name an earlier one, never a later.
    const struct {
        // The step taken is the smaller of this number, counted from 0, and the videos already
        // watched: min(1, 0) = 0, then min(5, 1) = 1, then min(0, 2) = 0.
        int watches;
        std::int64_t cut;
        const char* why;
    } videos[] = {
        {1, 3600, "the first video takes the first step even when it names the second"},
        {5, 7200, "the second the second, the most it may name"},
        {0, 3600, "the third an earlier step that it names"},
    };
    std::int64_t reset = StartTime + Day;
    for (const auto& video : videos) {
        const Json reply =
            Send("POST", "missions/skip", {{"mission_id", mission}, {"skip_timer", 1}, {"watches", video.watches}});
        // The expected time is lowered inside the check, which evaluates it once. The cuts add up,
        // 3600 + 7200 + 3600 = 14400 seconds, so the reset ends up four hours earlier.
        EXPECT_EQ(Missions(reply)[0]["daily_reset"].AsLong(), reset -= video.cut) << video.why;
    }

    // The debug request sets the amount and does not add to it. The skip costs 60 here: 59 is
    // refused with 3001, and 60 leaves exactly 0.
    Admin("debug_wallet", {{"Premium", 59}});
    EXPECT_EQ(Send("POST", "missions/skip", {{"mission_id", mission}, {"skip_timer", 0}})["error"], 3001);
    Admin("debug_wallet", {{"Premium", 60}});
    const Json paid = Send("POST", "missions/skip", {{"mission_id", mission}, {"skip_timer", 0}});
    ASSERT_FALSE(paid.Contains("error")) << paid.Dump();
    EXPECT_EQ(paid["wallet"]["premium_currency"], 0);
    // The paid skip starts a new day at once. The clock has not moved, so the reset is a full day
    // from StartTime and the hours cut by the videos are gone.
    EXPECT_EQ(Missions(paid)[0]["daily_reset"].AsLong(), StartTime + Day);
    EXPECT_EQ(IdOf(Objectives(paid), "breed_1"), -1) << "the claimed objective made room at once";
    // The number 1 would name the second step, but the count of videos began again with the new
    // day, so the first step's 3600 applies.
    const Json afresh = Send("POST", "missions/skip", {{"mission_id", mission}, {"skip_timer", 1}, {"watches", 1}});
    EXPECT_EQ(Missions(afresh)[0]["daily_reset"].AsLong(), StartTime + Day - 3600) << "a new day counts afresh";
    // The room left by the claimed objective was filled in the same reply, which brings the deal
    // back to five.
    EXPECT_EQ(Objectives(paid).Size(), 5u);
    EXPECT_EQ(Send("POST", "missions/skip", {{"mission_id", 9999}, {"skip_timer", 0}})["error"], 17000);
}

}  // namespace
