#include "engine/base/Strings.h"
#include "server/game/rules/Cats.h"
#include "server/game/rules/Energy.h"
#include "server/game/rules/EventPhotos.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/Layout.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Saga.h"
#include "server/game/rules/Stalls.h"
#include "server/game/services/Services.h"

// The admin operations that the debug tools use and no other service owns. They exist only on a server started with
// admin operations on, and change the player's state directly; each sends the state it changed, as the player's own
// requests do. docs/debug.md says what each one does.

namespace Server {

namespace {

void SendVersions(Call& call) {
    Json versions = Json::Array();
    versions.Append(std::to_string(call.tables.Version()));
    Json abVersions = Json::Array();
    for (const std::string& version : call.abVersions) abVersions.Append(version);
    call.reply["versions"] = std::move(versions);
    call.reply["ab_versions"] = std::move(abVersions);
}

/// Breeding finishes that many seconds sooner; without a number of seconds, at once.
void SkipBreedingTimers(Call& call) {
    if (!call.arguments.Flag("skip_timers")) throw BadArgument("Nothing to skip");
    const std::int64_t seconds = call.arguments.Has("seconds") ? call.arguments.Long("seconds") : 0;
    for (Stalls::Stall stall : Stalls::All(call)) {
        if (!stall.Breeding()) continue;
        stall.finishTime = seconds > 0 ? std::max(call.now, stall.finishTime - seconds) : call.now;
        Stalls::Save(call, stall);
    }
    Stalls::SendAll(call);
}

/// The free breed comes back now.
void ResetFreeBreedTimer(Call& call) {
    Energy::SetSecondsToNextCharge(call, Energy::Breeding, 0);
    Energy::Send(call);
}

void SetCatLevel(Call& call) {
    const int level = call.arguments.Int("level");
    if (level < 1) throw BadArgument("Not a level");
    for (const int id : call.arguments.Ints("cat_ids")) {
        Cat cat = Cats::GetOwned(call, id);
        cat.level = level;
        Cats::Save(call, cat);
    }
    Cats::SendAll(call);
}

void SetItemLevel(Call& call) {
    const int level = call.arguments.Int("level");
    if (level < 0) throw BadArgument("Not a level");
    for (const int id : call.arguments.Ints("item_ids")) {
        Inventory::Item(call, id);
        Inventory::SetLevel(call, id, level);
    }
    Inventory::SendAll(call);
}

/// An event photo's collection time and its real presentations and votes.
void UpdateEventPhoto(Call& call) {
    const int photoId = call.arguments.Int("photo_id");
    const auto entry = call.database.QueryOne("SELECT event_id FROM event_entries WHERE photo_id = ? AND user_id = ?",
                                              {photoId, call.userId});
    if (!entry) throw BadArgument("No such event photo");
    if (call.arguments.Has("collection_time")) {
        call.database.Execute("UPDATE event_entries SET due = ? WHERE photo_id = ?",
                              {call.arguments.Long("collection_time"), photoId});
    }
    if (call.arguments.Has("presentations")) {
        call.database.Execute("UPDATE event_entries SET real_presentations = ? WHERE photo_id = ?",
                              {std::max(0, call.arguments.Int("presentations")), photoId});
    }
    if (call.arguments.Has("votes")) {
        call.database.Execute("UPDATE event_entries SET real_votes = ? WHERE photo_id = ?",
                              {std::max(0, call.arguments.Int("votes")), photoId});
    }
    EventPhotos::SendEntries(call, entry->front().Text());
}

/// One draw of a machine, paid out, with the bucket-contents rows it drew and what they paid as "debug_gacha_results".
void DrawGacha(Call& call) {
    const std::string& gacha = call.arguments.Text("gacha_def_id");
    if (!call.tables.Find("gacha_def", {{"id", gacha}})) throw BadArgument("No such machine");
    const auto drawn = Rewards::Draw(call, gacha);
    Reward reward;
    Rewards::AddDrawn(call, drawn, reward);
    const Json granted = Rewards::Grant(call, reward);
    Json contents = Json::Array();
    for (const Json* row : drawn) contents.Append(*row);
    call.reply["debug_gacha_results"] = Json::Object{{"contents", std::move(contents)}, {"results", granted}};
    call.reply["received_reward"] = granted;
}

/// No cat of this game goes out, so there is never a timer to skip.
void SkipGoingOutTimers(Call& call) {
    if (!call.arguments.Flag("skip_timers")) throw BadArgument("Nothing to skip");
    if (call.arguments.Has("skip_amount_seconds") && call.arguments.Int("skip_amount_seconds") < 1)
        throw BadArgument("Not a number of seconds");
}

/// The nodes from that place in the map's order on lose their grades.
void LockNodes(Call& call) {
    const int lockFrom = call.arguments.Int("lock_from");
    for (const Json& row : call.tables.Rows("saga_map_node")) {
        if (row["order_id"].IntOr(-1) < lockFrom) continue;
        call.database.Execute("DELETE FROM saga_nodes WHERE user_id = ? AND node_id = ?",
                              {call.userId, row["id"].AsString()});
    }
    Saga::SendAll(call);
}

/// The nodes before that place in the map's order get the top grade; with rewards, each pays what a top photo would.
void UnlockNodes(Call& call) {
    const int skipTo = call.arguments.Int("skip_to");
    const bool giveRewards = call.arguments.Flag("give_rewards");
    Reward reward;
    for (const Json& row : call.tables.Rows("saga_map_node")) {
        const int order = row["order_id"].IntOr(-1);
        if (order < 0 || order >= skipTo) continue;
        const std::string& nodeId = row["id"].AsString();
        const bool wasPassed = Saga::Grade(call, nodeId) >= 0;
        Saga::Record(call, nodeId, -1, 0);
        const Json* task = call.tables.Find("photo_node", {{"id", row["id"]}});
        if (giveRewards && !wasPassed && task) reward.softCurrency += (*task)["sc_max"].AsInt();
    }
    if (giveRewards && reward.softCurrency > 0) call.reply["received_reward"] = Rewards::Grant(call, reward);
    Saga::SendAll(call);
}

/// Every level's reward that has not been paid.
void ClaimAllLevels(Call& call) {
    const auto row =
        call.database.QueryOne("SELECT level, rewarded_level FROM players WHERE user_id = ?", {call.userId});
    if (!row) throw Refusal(GameError::InvalidUserID, "No such player");
    const int level = (*row)[0].Int();
    for (int reached = (*row)[1].Int() + 1; reached <= level; ++reached) {
        const Json* next = call.tables.Find("user_xp_required", {{"user_level", reached}});
        const std::string reward = next ? (*next)["reward_id"].StringOr() : "";
        if (!reward.empty()) Rewards::Grant(call, Rewards::FromRow(call, reward));
    }
    call.database.Execute("UPDATE players SET rewarded_level = level WHERE user_id = ?", {call.userId});
    Player::SendXP(call);
}

/// Any prop in any spot that takes it, as the player's own; an id below 1 empties the spot.
void SetPropInSpace(Call& call) {
    const int propId = call.arguments.Int("prop_id");
    if (propId > 0) {
        if (Inventory::Quantity(call, propId) < 1) Inventory::SetQuantity(call, propId, 1);
        Layout::Place(call, call.ids[0], propId);
    } else {
        Layout::Clear(call, call.ids[0]);
    }
    Inventory::SendAll(call);
    Layout::Send(call);
}

/// Props are built at once in this game, so no build is ever waiting.
void SkipPropBuilds(Call&) {}

/// Each spot takes one of the owned props that fit it, chosen at random, or stays empty when none is left.
void RandomiseSanctuary(Call& call) {
    std::vector<int> owned;
    for (const auto& row : call.database.Query(
             "SELECT item_id FROM items WHERE user_id = ? AND quantity > 0 AND level >= 0", {call.userId}))
        owned.push_back(row[0].Int());
    for (const Json& spot : call.tables.Rows("furniture_spot")) {
        const int spaceId = spot["customization_slot_id"].AsInt();
        Layout::Clear(call, spaceId);
        std::vector<int> fitting;
        for (const int propId : owned) {
            if (!Layout::IsPlaced(call, propId) && Layout::Fits(call, spaceId, propId)) fitting.push_back(propId);
        }
        if (!fitting.empty())
            Layout::Place(call, spaceId, fitting[call.random.Range(0, static_cast<int>(fitting.size()))]);
    }
    Layout::Send(call);
}

/// The game has no trends yet.
void TrendEntries(Call&) {
    throw BadArgument("No such trend");
}

void ChangeKittenTimer(Call& call) {
    Cat cat = Cats::GetOwned(call, call.arguments.Int("cat_id"));
    if (!cat.isKitten) throw BadArgument("Not a kitten");
    cat.kittenTimer = call.arguments.Long("kitten_timer");
    Cats::Save(call, cat);
    Cats::SendAll(call);
}

/// A cat in the server's own form, for the signed-in player alone.
void AddCat(Call& call) {
    if (call.arguments.Long("owner_id") != call.userId) throw BadArgument("Cats are added to the player's own account");
    const Arguments fields = call.arguments.Object("new_cat");
    // What the cat does not say comes from the first predefined cat, so that every gene is there.
    const auto& predefined = call.tables.Rows("cat_custom");
    if (predefined.empty()) throw Refusal(GameError::NoCustomCatDataFound, "No cat to start from");
    Cat cat = Cats::Predefined(call, predefined.front()["id"].AsString());
    if (fields.Has("name")) cat.name = fields.Text("name");
    if (fields.Has("is_male")) cat.isMale = fields.Flag("is_male");
    if (fields.Has("rating")) cat.rating = std::max(1, fields.Int("rating"));
    if (fields.Has("level")) cat.level = std::max(1, fields.Int("level"));
    if (fields.Has("is_kitten")) cat.isKitten = fields.Flag("is_kitten");
    if (const Json& genes = fields.All()["genes"]; genes.IsObject())
        for (const auto& [key, gene] : genes.Members()) cat.genes[key] = gene;
    cat = Cats::Add(call, std::move(cat));
    call.reply["cat"] = Cats::Describe(call, cat);
}

/// One more step of the population limit, or the last step, without its price.
void DebugPopulation(Call& call) {
    if (!call.arguments.Flag("population_upgrade")) throw BadArgument("Nothing to update");
    const auto& steps = call.tables.Rows("pop_upgrade_costs");
    if (steps.empty()) throw Refusal(GameError::AlreadyAtMaxCatPopulationLimit, "There are no steps");
    const int limit = Player::PopulationLimit(call);
    int target = limit;
    if (call.arguments.Flag("max")) {
        target = steps.back()["total_population"].AsInt();
    } else if (call.arguments.Flag("increment")) {
        const auto next =
            std::ranges::find_if(steps, [&](const Json& step) { return step["total_population"].AsInt() > limit; });
        if (next == steps.end()) throw Refusal(GameError::AlreadyAtMaxCatPopulationLimit, "There is no further step");
        target = (*next)["total_population"].AsInt();
    }
    call.database.Execute("UPDATE players SET population_limit = ? WHERE user_id = ?", {target, call.userId});
    Player::SendUser(call);
}

/// The server keeps one balancing version for everybody, which no player can choose.
void UpdateBalancingVersion(Call&) {
    throw BadArgument("The balancing version is the server's own");
}

std::optional<SqlRow> DailyLoginRow(Call& call) {
    return call.database.QueryOne("SELECT claimed_day, claimed_at FROM daily_logins WHERE user_id = ?", {call.userId});
}

/// Moves the last claim that many seconds, as though the player had come that much earlier or later.
void ModifyLoginTime(Call& call) {
    call.database.Execute("UPDATE daily_logins SET claimed_at = claimed_at + ? WHERE user_id = ?",
                          {call.arguments.Long("seconds"), call.userId});
    Player::SendUser(call);
}

void ClearClaimedRewards(Call& call) {
    call.database.Execute("DELETE FROM daily_logins WHERE user_id = ?", {call.userId});
    Player::SendUser(call);
}

/// "time": when the last day was claimed, in seconds since 1970; "days": claimed days added, or taken away.
void SetDailyLogin(Call& call) {
    if (!DailyLoginRow(call)) {
        call.database.Execute("INSERT INTO daily_logins VALUES (?, 0, ?, 0)", {call.userId, call.now});
    }
    if (call.arguments.Has("time")) {
        call.database.Execute("UPDATE daily_logins SET claimed_at = ? WHERE user_id = ?",
                              {call.arguments.Long("time"), call.userId});
    }
    if (call.arguments.Has("days")) {
        call.database.Execute("UPDATE daily_logins SET claimed_day = max(0, claimed_day + ?) WHERE user_id = ?",
                              {call.arguments.Int("days"), call.userId});
    }
    Player::SendUser(call);
}

}  // namespace

void AddDebugService(Router& router) {
    router.AddAdmin("GET", "balancing/versions", SendVersions);
    router.AddAdmin("PATCH", "debug_breeding", SkipBreedingTimers);
    router.AddAdmin("PATCH", "debug_breeding/reset_timer", ResetFreeBreedTimer);
    router.AddAdmin("POST", "debug_cat_level", SetCatLevel);
    router.AddAdmin("PATCH", "debug_events/photo", UpdateEventPhoto);
    router.AddAdmin("POST", "debug_gacha", DrawGacha);
    router.AddAdmin("PATCH", "debug_going_out", SkipGoingOutTimers);
    router.AddAdmin("POST", "debug_item_level", SetItemLevel);
    router.AddAdmin("POST", "debug_photo_node/lock", LockNodes);
    router.AddAdmin("POST", "debug_photo_node/unlock", UnlockNodes);
    router.AddAdmin("POST", "progression", ClaimAllLevels);
    router.AddAdmin("POST", "debug_sanctuary/prop_spaces/{id}", SetPropInSpace);
    router.AddAdmin("PATCH", "debug_sanctuary/prop/skip", SkipPropBuilds);
    router.AddAdmin("POST", "debug_sanctuary/randomise", RandomiseSanctuary);
    router.AddAdmin("GET", "debug_trends/get_leaderboard", TrendEntries);
    router.AddAdmin("PATCH", "debug_users/cats", ChangeKittenTimer);
    router.AddAdmin("POST", "debug_users/cats", AddCat);
    router.AddAdmin("PATCH", "debug_users", DebugPopulation);
    router.AddAdmin("PATCH", "debug_users/update_balancing_version", UpdateBalancingVersion);
    router.AddAdmin("POST", "debug_users/modify_login_time", ModifyLoginTime);
    router.AddAdmin("DELETE", "debug_users/daily_login", ClearClaimedRewards);
    router.AddAdmin("POST", "debug_users/daily_login", SetDailyLogin);
}

}  // namespace Server
