/*
 * Deals each player the table's missions with a set of objectives, counts actions towards them and
 * pays for what is done. Claiming an objective pays its reward and raises its mission's value;
 * collecting the mission then pays the tiers which that value has reached. Each mission has two
 * clocks: the weekly one starts it again from nothing, the daily one swaps claimed objectives for
 * new ones. Resets are not timed but happen when Deal runs, so SendAll calls it before it reads
 * anything. Progress and payments refuse or skip a mission whose week is over in the meantime.
 */
#include "server/game/rules/Missions.h"

#include <algorithm>
#include <limits>

#include "engine/base/Strings.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Videos.h"
#include "server/game/rules/Wallet.h"

namespace Server::Missions {

namespace {

// The modes that Skip takes: pay for the whole wait, or shorten it with a video.
constexpr int FullPremium = 0, PartialVideo = 1;

// Fill deals nothing but these subtypes, so a new one has to be listed here before players can get
// it. A number outside the list, or the 0 that stands in for a missing subtype, gives false.
bool IsCounted(int subtype) {
    switch (static_cast<Subtype>(subtype)) {
        case Subtype::BreedTimes:
        case Subtype::BreedWithVisitor:
        case Subtype::Rehome:
        case Subtype::PhotoAny:
        case Subtype::PassAny:
        case Subtype::GradeAtMost:
        case Subtype::EventSubmit:
        case Subtype::EventVote:
        case Subtype::LevelFurniture:
        case Subtype::LevelCat:
        case Subtype::BuyGacha:
        case Subtype::EarnCurrency:
        case Subtype::SpendCurrency:
        case Subtype::WatchVideo:
        case Subtype::SharePhoto: return true;
    }
    return false;
}

// Null when the table has no such row, which can happen to a stored objective after the table
// changes; callers check for it.
const Json* ObjectiveRow(Call& call, std::string_view id) {
    return call.tables.Find("objective", {{"objective_id", Json(std::string(id))}});
}

const Json* MissionRow(Call& call, std::string_view id) {
    return call.tables.Find("mission", {{"mission_id", Json(std::string(id))}});
}

// The threshold is a number of objectives claimed in the mission.
struct Tier {
    int threshold = 0;
    std::string rewardId;
};

/// "5:a-12:b": a threshold and a reward id for each tier; a piece that is not of that form is left out.
std::vector<Tier> TiersOf(std::string_view text) {
    std::vector<Tier> tiers;
    for (const std::string& piece : Strings::Split(text, '-', Strings::EmptyPieces::Skip)) {
        const auto colon = piece.find(':');
        if (colon == std::string::npos) continue;
        // The id is everything after the first colon. "5:a-x:b-12:c" gives the tiers 5 with a and
        // 12 with c, as x is no number.
        if (const auto threshold = Strings::ParseInt(std::string_view(piece).substr(0, colon))) {
            tiers.push_back({*threshold, piece.substr(colon + 1)});
        }
    }
    return tiers;
}

// The value means a currency for earning and spending and a grade for photos. With a limit of 2,
// grades 0 to 2 count, while 3 and negative ones do not. If the row gives no number, these three
// subtypes admit nothing; the other subtypes ignore the value.
bool Admits(const Json& row, Subtype subtype, int value) {
    const auto wanted = Strings::ParseInt(row["objective_value_1"].StringOr());
    switch (subtype) {
        case Subtype::EarnCurrency:
        case Subtype::SpendCurrency: return wanted && *wanted == value;
        case Subtype::GradeAtMost: return wanted && value >= 0 && value <= *wanted;
        default: return true;
    }
}

// Reads the columns by position, so SelectMission and the query in SendAll must keep the same
// order.
Json MissionRecord(Call& call, const SqlRow& mission) {
    const Json* row = MissionRow(call, mission[1].Text());
    return Json::Object{{"id", mission[0].Int()},
                        {"balancing_mission_id", mission[1].Text()},
                        {"reward_id", row ? (*row)["reward_id"].StringOr() : ""},
                        {"objective_value", mission[2].Int()},
                        {"claimed_obj_value", mission[3].Int()},
                        {"daily_reset", mission[4].Long()},
                        {"weekly_reset", mission[5].Long()}};
}

Json ObjectiveRecord(Call& call, const SqlRow& objective) {
    const Json* row = ObjectiveRow(call, objective[2].Text());
    Json record = Json::Object{{"id", objective[0].Int()},
                               {"mission_id", objective[1].Int()},
                               {"balancing_objective_id", objective[2].Text()},
                               {"current_count", objective[3].Int()},
                               {"claimed", objective[4].Bool()}};
    // The client gets the row's fields along with the player's count. If the row is gone, the
    // record goes out without them.
    if (row) {
        for (const std::string_view key :
             {"reward_id", "objective_type", "objective_subtype", "count", "objective_value_1", "objective_value_2"}) {
            record[key] = (*row)[key];
        }
    }
    return record;
}

// Filtering by player as well as id makes another player's mission look like a missing one.
constexpr Sql SelectMission =
    "SELECT id, balancing_id, objective_value, claimed_obj_value, daily_reset, weekly_reset, next_objective "
    "FROM missions WHERE user_id = ? AND id = ?";
constexpr Sql SelectObjective =
    "SELECT id, mission_id, balancing_id, current_count, claimed FROM objectives WHERE user_id = ? AND id = ?";

// Also serves as the check of existence and ownership before updates that name the mission by its
// id alone.
SqlRow Mission(Call& call, int missionId) {
    auto mission = call.database.QueryOne(SelectMission, {call.userId, missionId});
    if (!mission) throw Refusal(GameError::MissionNotFound, "No such mission");
    return std::move(*mission);
}

// Reads the mission from the database again, so it has to follow the update that it reports.
void SendMission(Call& call, int missionId) {
    call.reply["mission_partial"] = MissionRecord(call, Mission(call, missionId));
}

void SendObjective(Call& call, int objectiveId) {
    if (const auto objective = call.database.QueryOne(SelectObjective, {call.userId, objectiveId})) {
        PutEntry(call.reply["objectives_partial"], "id", ObjectiveRecord(call, *objective));
    }
}

/// Deals objectives until the mission has its row's number, in the table's order from where the last deal ended,
/// never one that the mission holds already.
void Fill(Call& call, int missionId, const Json& row) {
    std::vector<const Json*> dealable;
    for (const Json& objective : call.tables.Rows("objective")) {
        if (IsCounted(objective["objective_subtype"].IntOr(0))) dealable.push_back(&objective);
    }
    // The cursor below is taken modulo the number of dealable rows, which must not be 0.
    if (dealable.empty()) return;
    const auto held = call.database.Query("SELECT balancing_id FROM objectives WHERE user_id = ? AND mission_id = ?",
                                          {call.userId, missionId});
    std::vector<std::string> names;
    for (const SqlRow& objective : held) names.push_back(objective[0].Text());
    // No objective is held twice, so a mission cannot have more than there are dealable rows.
    const int wanted = std::min<int>(row["objective_count"].IntOr(0), static_cast<int>(dealable.size()));
    int next = Mission(call, missionId)[6].Int();
    // Looks at each dealable row at most once. Say A, B, C and D are dealable, the mission holds B
    // and wants 3, and the cursor is at 1: B is passed over, C and D are dealt, and the cursor
    // wraps to 0, so the next deal begins with A.
    for (size_t looked = 0; static_cast<int>(names.size()) < wanted && looked < dealable.size(); ++looked) {
        // The stored cursor may lie past the end if the table has become shorter, hence the modulo
        // on reading too.
        const Json& objective = *dealable[static_cast<size_t>(next) % dealable.size()];
        next = (next + 1) % static_cast<int>(dealable.size());
        const std::string& name = objective["objective_id"].AsString();
        if (std::ranges::count(names, name) > 0) continue;
        call.database.Execute("INSERT INTO objectives (user_id, mission_id, balancing_id) VALUES (?, ?, ?)",
                              {call.userId, missionId, name});
        names.push_back(name);
    }
    // Saved so that the next deal goes on from here instead of repeating the same rows.
    call.database.Execute("UPDATE missions SET next_objective = ? WHERE id = ?", {next, missionId});
}

// The objectives go before the mission that they refer to. The new mission gets a new id, and its
// value and collected value start from 0, so tiers can be earned again. The cursor is passed in
// because the row that held it is deleted here.
void StartAgain(Call& call, const Json& row, int carriedCursor) {
    const std::string& name = row["mission_id"].AsString();
    call.database.Execute(
        "DELETE FROM objectives WHERE user_id = ? AND mission_id IN "
        "(SELECT id FROM missions WHERE user_id = ? AND balancing_id = ?)",
        {call.userId, call.userId, name});
    call.database.Execute("DELETE FROM missions WHERE user_id = ? AND balancing_id = ?", {call.userId, name});
    const auto id = call.database.Insert(
        "INSERT INTO missions (user_id, balancing_id, daily_reset, weekly_reset, next_objective) "
        "VALUES (?, ?, ?, ?, ?)",
        {call.userId, name, call.now + row["daily_reset_time"].AsLong(), call.now + row["weekly_reset_time"].AsLong(),
         carriedCursor});
    Fill(call, static_cast<int>(id), row);
}

/// The daily reset makes room for new objectives where claimed ones stood.
void ResetDay(Call& call, int missionId, const Json& row) {
    // The count of videos belongs to one daily wait, so it starts over with the next.
    call.database.Execute("DELETE FROM mission_videos WHERE mission_id = ?", {missionId});
    // Unclaimed objectives stay, with their counts. The mission's value is left alone, so claimed
    // objectives still count towards its tiers after their rows are gone.
    call.database.Execute("DELETE FROM objectives WHERE user_id = ? AND mission_id = ? AND claimed = 1",
                          {call.userId, missionId});
    // Counted from now and not from the old reset, so a player who was away for three days gets
    // one reset, not three.
    call.database.Execute("UPDATE missions SET daily_reset = ? WHERE id = ?",
                          {call.now + row["daily_reset_time"].AsLong(), missionId});
    Fill(call, missionId, row);
}

// The weekly reset is tested first because it renews the daily one as well. A player who lacks a
// mission of the table gets it here, with the cursor at 0.
void Deal(Call& call) {
    for (const Json& row : call.tables.Rows("mission")) {
        const auto mission = call.database.QueryOne(
            "SELECT id, daily_reset, weekly_reset, next_objective FROM missions WHERE user_id = ? AND balancing_id = ?",
            {call.userId, row["mission_id"].AsString()});
        if (!mission || (*mission)[2].Long() <= call.now) {
            StartAgain(call, row, mission ? (*mission)[3].Int() : 0);
        } else if ((*mission)[1].Long() <= call.now) {
            ResetDay(call, (*mission)[0].Int(), row);
        }
    }
}

/// Refuses a mission whose week is over: it pays nothing more, and the next refresh starts it again.
void CheckRunning(Call& call, const SqlRow& mission) {
    // The same comparison as in Deal, so at the very second of the reset the mission no longer
    // pays and is ready to be started again.
    if (mission[5].Long() <= call.now) throw Refusal(GameError::MissionExpired, "The mission has ended");
}

/// A mission pays its XP and up to "max_random_xp_offset" more, drawn anew for each payment.
Json GrantWithXPOffset(Call& call, Reward reward) {
    const int offset = call.tables.Setting("max_random_xp_offset").AsInt();
    // A reward without XP stays without it. The offset is added once per payment, so tiers
    // collected together share one draw.
    if (reward.xp > 0 && offset > 0) reward.xp += call.random.Range(0, offset + 1);
    return Rewards::Grant(call, reward);
}

}  // namespace

// The unique pair of player and balancing id gives a player one running mission per row of the
// table, which Deal relies on when it looks a mission up by that pair.
void CreateTables(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS missions (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL REFERENCES players,
            balancing_id TEXT NOT NULL,
            objective_value INTEGER NOT NULL DEFAULT 0,  -- objectives claimed since the mission started
            claimed_obj_value INTEGER NOT NULL DEFAULT 0, -- the value up to which its tiers were collected
            daily_reset INTEGER NOT NULL,
            weekly_reset INTEGER NOT NULL,
            next_objective INTEGER NOT NULL DEFAULT 0,    -- where the next deal starts in the objective table
            UNIQUE (user_id, balancing_id));

        CREATE TABLE IF NOT EXISTS objectives (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL REFERENCES players,
            mission_id INTEGER NOT NULL REFERENCES missions,
            balancing_id TEXT NOT NULL,
            current_count INTEGER NOT NULL DEFAULT 0,
            claimed INTEGER NOT NULL DEFAULT 0);
        -- Looked up on every request that may count towards an objective.
        CREATE INDEX IF NOT EXISTS objectives_by_user ON objectives (user_id);

        -- The videos watched to bring a mission's daily reset forward since its last one.
        CREATE TABLE IF NOT EXISTS mission_videos (
            mission_id INTEGER PRIMARY KEY REFERENCES missions ON DELETE CASCADE,
            watched INTEGER NOT NULL);
    )");
}

// One action can advance several objectives, also across missions, and each one changed is put in
// the reply. Amounts of 0 or less are ignored, so progress never goes back.
void Progress(Call& call, Subtype subtype, int amount, int value) {
    if (amount <= 0) return;
    // Objectives of a mission whose week is over are left out, even though their rows remain until
    // the next deal.
    const auto open = call.database.Query(
        "SELECT o.id, o.balancing_id, o.current_count FROM objectives o JOIN missions m ON m.id = o.mission_id "
        "WHERE o.user_id = ? AND o.claimed = 0 AND m.weekly_reset > ?",
        {call.userId, call.now});
    for (const SqlRow& objective : open) {
        const Json* row = ObjectiveRow(call, objective[1].Text());
        if (!row || (*row)["objective_subtype"].IntOr(0) != static_cast<int>(subtype)) continue;
        const int count = (*row)["count"].IntOr(1);
        if (objective[2].Int() >= count || !Admits(*row, subtype, value)) continue;
        // The sum is made in 64 bits so that a huge amount cannot overflow before the cap. With a
        // count of 5 and 4 done, an amount of 3 gives 5, not 7.
        call.database.Execute(
            "UPDATE objectives SET current_count = ? WHERE id = ?",
            {std::min<std::int64_t>(count, std::int64_t{objective[2].Int()} + amount), objective[0].Int()});
        SendObjective(call, objective[0].Int());
    }
}

// A negative grade is a photo that did not pass and counts as a photo alone. A grade of 0 or more
// also counts as a pass and towards the grade limits, so one photo can advance three kinds of
// objective.
void CountNodePhoto(Call& call, int grade) {
    Progress(call, Subtype::PhotoAny);
    if (grade < 0) return;
    Progress(call, Subtype::PassAny);
    Progress(call, Subtype::GradeAtMost, 1, grade);
}

void SendAll(Call& call) {
    // Has to come first: it may delete missions and objectives and create others, and the lists
    // below must show the result.
    Deal(call);
    Json missions = Json::Array();
    for (const SqlRow& mission : call.database.Query(
             "SELECT id, balancing_id, objective_value, claimed_obj_value, daily_reset, weekly_reset, next_objective "
             "FROM missions WHERE user_id = ? ORDER BY id",
             {call.userId})) {
        missions.Append(MissionRecord(call, mission));
    }
    Json objectives = Json::Array();
    for (const SqlRow& objective : call.database.Query("SELECT id, mission_id, balancing_id, current_count, claimed "
                                                       "FROM objectives WHERE user_id = ? ORDER BY id",
                                                       {call.userId})) {
        objectives.Append(ObjectiveRecord(call, objective));
    }
    call.reply["missions"] =
        Json::Object{{"missions_full", std::move(missions)}, {"objectives_full", std::move(objectives)}};
}

// The refusals come before the first write, so a claim that is turned down changes nothing. Both
// records are sent after the updates because they are read back from the database.
Json ClaimObjective(Call& call, int objectiveId) {
    const auto objective = call.database.QueryOne(SelectObjective, {call.userId, objectiveId});
    if (!objective) throw Refusal(GameError::ObjectiveNotFound, "No such objective");
    CheckRunning(call, Mission(call, (*objective)[1].Int()));
    const Json* row = ObjectiveRow(call, (*objective)[2].Text());
    if (!row) throw Refusal(GameError::ObjectiveNotFound, "The objective's row is gone");
    if ((*objective)[4].Bool()) throw Refusal(GameError::ObjectiveAlreadyClaimed, "Claimed already");
    // A row without a count needs 1, the same default that Progress caps at.
    if ((*objective)[3].Int() < (*row)["count"].IntOr(1)) {
        throw Refusal(GameError::ObjectiveNotComplete, "The objective is not done");
    }
    call.database.Execute("UPDATE objectives SET claimed = 1 WHERE id = ?", {objectiveId});
    // This is the value that CollectMission compares with the tiers.
    call.database.Execute("UPDATE missions SET objective_value = objective_value + 1 WHERE id = ?",
                          {(*objective)[1].Int()});
    SendObjective(call, objectiveId);
    SendMission(call, (*objective)[1].Int());
    return GrantWithXPOffset(call, Rewards::FromRow(call, (*row)["reward_id"].AsString()));
}

Json CollectMission(Call& call, int missionId) {
    const SqlRow mission = Mission(call, missionId);
    CheckRunning(call, mission);
    const Json* row = MissionRow(call, mission[1].Text());
    const int value = mission[2].Int(), claimed = mission[3].Int();
    Reward total;
    bool any = false;
    // With a missing row there are no tiers, so the request ends in the refusal below.
    for (const Tier& tier : TiersOf(row ? (*row)["reward_id"].StringOr() : "")) {
        // With tiers at 5, 12 and 20, a value of 13 and 5 collected, just the tier at 12 pays: 5
        // was paid before and 20 is not reached.
        if (tier.threshold <= claimed || tier.threshold > value) continue;
        const Reward paid = Rewards::FromRow(call, tier.rewardId);
        Rewards::AddGoods(total, paid);
        // The cat is carried over apart from the goods. The total has room for one, so if several
        // tiers name a cat, the last one holds.
        if (!paid.customCatId.empty()) total.customCatId = paid.customCatId;
        any = true;
    }
    if (!any) throw Refusal(GameError::MissionNothingToCollect, "No tier has been reached since the last collection");
    // Stores the value itself and not the highest threshold paid. That loses nothing, since the
    // tiers up to that value have now been paid.
    call.database.Execute("UPDATE missions SET claimed_obj_value = ? WHERE id = ?", {value, missionId});
    SendMission(call, missionId);
    return GrantWithXPOffset(call, total);
}

void Skip(Call& call, int missionId, int mode, int watches) {
    const SqlRow mission = Mission(call, missionId);
    CheckRunning(call, mission);
    const Json* row = MissionRow(call, mission[1].Text());
    if (!row) throw Refusal(GameError::MissionNotFound, "The mission's row is gone");
    // If the time is already up, nothing is charged and no video is counted; SendAll at the end
    // does the reset through Deal.
    const std::int64_t left = mission[4].Long() - call.now;
    const auto& steps = call.tables.Rows("skip_timer");
    if (left > 0 && steps.empty()) throw Refusal(GameError::BalancingDataError, "No skip steps");
    if (left > 0) {
        // Takes the first step that covers the time left, so the steps must be in rising order.
        // With steps at 600, 3600 and 7200 seconds, 1000 left takes the one at 3600, and 9000 left
        // falls back on the last.
        const auto covering =
            std::ranges::find_if(steps, [&](const Json& step) { return step["seconds_milestone"].AsLong() >= left; });
        const Json& step = covering == steps.end() ? steps.back() : *covering;
        if (mode == FullPremium) {
            if (!step["free_skip"].BoolOr(false)) Wallet::Spend(call, Currency::Premium, step["cost_pc"].AsInt());
            ResetDay(call, missionId, *row);
        } else if (mode == PartialVideo) {
            // A step without reductions offers no video, so none is counted and the wait stays as
            // it is.
            if (const Json& reductions = step["ivi_reduced_secs_array"]; !reductions.Elements().empty()) {
                Videos::Watched(call, "ivi_mission_refresh_skip");
                // Counted since the mission's last daily reset, as a breed's are counted over the breed.
                const auto stored =
                    call.database.QueryOne("SELECT watched FROM mission_videos WHERE mission_id = ?", {missionId});
                const int watched = stored ? stored->front().Int() : 0;
                // Written before a possible reset, which deletes the row again, so the new wait
                // begins with no videos. The reduction below gets the number watched before this
                // one.
                call.database.Execute("INSERT OR REPLACE INTO mission_videos VALUES (?, ?)", {missionId, watched + 1});
                const std::int64_t reduced = Videos::Reduction(reductions, watched, watches);
                // With 1000 seconds left, a reduction of 1200 resets the day at once, while one of
                // 300 moves the reset 300 seconds forward and leaves 700.
                if (reduced >= left) {
                    ResetDay(call, missionId, *row);
                } else {
                    call.database.Execute("UPDATE missions SET daily_reset = ? WHERE id = ?",
                                          {mission[4].Long() - reduced, missionId});
                }
            }
        } else {
            throw BadArgument("No such way to skip");
        }
    }
    SendAll(call);
}

void DebugSetCount(Call& call, int objectiveId, int count) {
    const auto objective = call.database.QueryOne(SelectObjective, {call.userId, objectiveId});
    if (!objective) throw Refusal(GameError::ObjectiveNotFound, "No such objective");
    const Json* row = ObjectiveRow(call, (*objective)[2].Text());
    // An objective whose row is gone has no count to reach, so its limit is 0.
    const int most = row ? (*row)["count"].IntOr(1) : 0;
    call.database.Execute("UPDATE objectives SET current_count = ? WHERE id = ?",
                          {std::clamp(count, 0, most), objectiveId});
    SendObjective(call, objectiveId);
}

// Sets the counts but claims nothing, so the rewards are still there to be claimed. The largest
// int serves as a request for the full count, to which DebugSetCount clamps it.
void DebugCompleteMission(Call& call, int missionId) {
    Mission(call, missionId);
    for (const SqlRow& objective : call.database.Query("SELECT id FROM objectives WHERE user_id = ? AND mission_id = ?",
                                                       {call.userId, missionId})) {
        DebugSetCount(call, objective[0].Int(), std::numeric_limits<int>::max());
    }
}

// A weekly reset equal to now already counts as over in Deal, so SendAll starts the mission again
// within the same request if the table still has its row.
void DebugExpire(Call& call, int missionId) {
    Mission(call, missionId);
    call.database.Execute("UPDATE missions SET weekly_reset = ? WHERE id = ?", {call.now, missionId});
    SendAll(call);
}

void DebugReplaceMission(Call& call, int missionId) {
    const SqlRow mission = Mission(call, missionId);
    const Json* row = MissionRow(call, mission[1].Text());
    if (!row) throw Refusal(GameError::MissionNotFound, "The mission's row is gone");
    // Passing on the cursor makes the new objectives follow the last ones dealt, instead of
    // starting at the top of the table.
    StartAgain(call, *row, mission[6].Int());
    SendAll(call);
}

// The objective keeps its id and mission and takes on another row, with its count and claim
// cleared. Both ids are checked before the update, which goes by the objective's id alone.
void DebugReplaceObjective(Call& call, int objectiveId, std::string_view objectiveRowId) {
    if (!call.database.QueryOne(SelectObjective, {call.userId, objectiveId})) {
        throw Refusal(GameError::ObjectiveNotFound, "No such objective");
    }
    if (!ObjectiveRow(call, objectiveRowId)) throw BadArgument("No such objective row");
    call.database.Execute("UPDATE objectives SET balancing_id = ?, current_count = 0, claimed = 0 WHERE id = ?",
                          {objectiveRowId, objectiveId});
    SendObjective(call, objectiveId);
}

}  // namespace Server::Missions
