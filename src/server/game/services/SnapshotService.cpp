/*
 * Captures a player's rows as JSON, stores them under a name and writes them back over a player.
 * One list of tables drives both directions: Capture runs each entry's read statement, and Restore
 * its remove and write statements, so a column survives the round trip only if both read and write
 * list it. The copies live in user_snapshots, which CreateSnapshotTables must have made before
 * Save, Recreate or Delete can work. The handlers share one admin path and differ by HTTP method.
 */
#include "server/frame/Database.h"
#include "server/game/rules/Player.h"
#include "server/game/services/Services.h"

// Named copies of players, for the debug tools: a copy holds a player's rows of the tables below, and the device's own
// data that the game stored with it. Loading one makes the player's rows those of the copy and sends the visitors away;
// what the copy does not hold (photos, events, the store's set) stays as it is.

namespace Server {

namespace {

// One table's statements, with `name` as its key in the copy's "tables". The INSERTs below name no
// columns, so their fields must follow the order of the table's columns, and a column added to
// such a table must be added here too or the insert fails.
struct PlayerTable {
    std::string_view name;
    /// The player's rows as one JSON array of objects.
    Sql read;
    // Takes the user id as its one parameter. The players entry has a SELECT here that accepts the
    // same parameter and deletes nothing, which lets Restore run every entry alike.
    Sql remove;
    /// Rows of an array like the one that `read` gives (?1), for the player ?2.
    Sql write;
};

// For json_object: level becomes 'level', level, so the column's name is also its key in the copy.
#define VELMORA_ROW(column) "'" #column "', " #column
// Reads that key back from one element of json_each: level becomes json_extract(value, '$.level').
// A key that the element lacks reads as NULL, which is what an older copy gives for a column
// renamed or added since.
#define VELMORA_FIELD(column) "json_extract(value, '$." #column "')"

// The statements are spelled out column by column; the formatter would split their literals apart.
// clang-format off
const PlayerTable Tables[] =
    {
        {"players",
         "SELECT json_group_array(json_object('name', name, 'icon', icon, 'first_login', first_login, "
         "'population_limit', "
         "population_limit, 'room_id', room_id, 'level', level, 'xp', xp, 'rewarded_level', rewarded_level, "
         "'rate_game_seen', rate_game_seen, 'migration_data', migration_data)) FROM players WHERE user_id = ?",
         // The player's row stays, as the rows that the copy does not hold point at it.
         "SELECT ?",
         "UPDATE players SET (name, icon, first_login, population_limit, room_id, level, xp, rewarded_level, "
         "rate_game_seen, migration_data) = (SELECT " VELMORA_FIELD(name) ", " VELMORA_FIELD(icon) ", " VELMORA_FIELD(first_login) ", " VELMORA_FIELD(population_limit) ", " VELMORA_FIELD(
             room_id) ", " VELMORA_FIELD(level) ", " VELMORA_FIELD(xp) ", " VELMORA_FIELD(rewarded_level) ","
                                                                                                          " " VELMORA_FIELD(rate_game_seen) ", " VELMORA_FIELD(migration_data) " FROM json_each(?1)) WHERE user_id = ?2"},
        {"statistics",
         "SELECT json_group_array(json_object(" VELMORA_ROW(name) ", " VELMORA_ROW(
             value) ")) FROM statistics WHERE user_id = ?",
         "DELETE FROM statistics WHERE user_id = ?",
         "INSERT INTO statistics SELECT ?2, " VELMORA_FIELD(name) ", " VELMORA_FIELD(value) " FROM json_each(?1)"},
        {"balances",
         "SELECT json_group_array(json_object(" VELMORA_ROW(currency) ", " VELMORA_ROW(
             amount) ")) FROM balances WHERE user_id = ?",
         "DELETE FROM balances WHERE user_id = ?",
         "INSERT INTO balances SELECT ?2, " VELMORA_FIELD(currency) ", " VELMORA_FIELD(amount) " FROM json_each(?1)"},
        {"energies",
         "SELECT json_group_array(json_object(" VELMORA_ROW(type) ", " VELMORA_ROW(amount) ", " VELMORA_ROW(
             charge_start) ")) FROM energies WHERE user_id = ?",
         "DELETE FROM energies WHERE user_id = ?",
         "INSERT INTO energies SELECT ?2, " VELMORA_FIELD(type) ", " VELMORA_FIELD(amount) ", " VELMORA_FIELD(
             charge_start) " FROM json_each(?1)"},
        {"video_charges",
         "SELECT json_group_array(json_object(" VELMORA_ROW(ivi_id) ", " VELMORA_ROW(amount) ", " VELMORA_ROW(
             last_recharged) ")) FROM video_charges WHERE user_id = ?",
         "DELETE FROM video_charges WHERE user_id = ?",
         "INSERT INTO video_charges SELECT ?2, " VELMORA_FIELD(ivi_id) ", " VELMORA_FIELD(amount) ", " VELMORA_FIELD(
             last_recharged) " FROM json_each(?1)"},
        {"items",
         "SELECT json_group_array(json_object(" VELMORA_ROW(item_id) ", " VELMORA_ROW(quantity) ", " VELMORA_ROW(
             level) ")) FROM items WHERE user_id = ?",
         "DELETE FROM items WHERE user_id = ?",
         "INSERT INTO items SELECT ?2, " VELMORA_FIELD(item_id) ", " VELMORA_FIELD(quantity) ", " VELMORA_FIELD(
             level) " FROM json_each(?1)"},
        {"placed_props",
         "SELECT json_group_array(json_object(" VELMORA_ROW(space_id) ", " VELMORA_ROW(
             prop_id) ")) FROM placed_props WHERE user_id = ?",
         "DELETE FROM placed_props WHERE user_id = ?",
         "INSERT INTO placed_props SELECT ?2, " VELMORA_FIELD(space_id) ", " VELMORA_FIELD(
             prop_id) " FROM json_each(?1)"},
        {"emptied_spaces",
         "SELECT json_group_array(json_object(" VELMORA_ROW(space_id) ")) FROM emptied_spaces WHERE user_id = ?",
         "DELETE FROM emptied_spaces WHERE user_id = ?",
         "INSERT INTO emptied_spaces SELECT ?2, " VELMORA_FIELD(space_id) " FROM json_each(?1)"},
        {"cats",
         "SELECT json_group_array(json_object(" VELMORA_ROW(id) ", " VELMORA_ROW(type) ", " VELMORA_ROW(name) ","
                                                                                                              " " VELMORA_ROW(is_male) ", " VELMORA_ROW(genes) ", " VELMORA_ROW(
                                                                                                                  rating) ", " VELMORA_ROW(distribution) ", " VELMORA_ROW(level) ", " VELMORA_ROW(mother_id) ", " VELMORA_ROW(father_id) ", " VELMORA_ROW(active_skill) ", " VELMORA_ROW(passive_skill) ", " VELMORA_ROW(is_kitten) ", " VELMORA_ROW(kitten_timer) ", " VELMORA_ROW(extensions) ", " VELMORA_ROW(has_left) ", " VELMORA_ROW(analytics) ")) FROM cats WHERE user_id = ?",
         "DELETE FROM cats WHERE user_id = ?",
         "INSERT INTO cats SELECT " VELMORA_FIELD(
             id) ", ?2, " VELMORA_FIELD(type) ", " VELMORA_FIELD(name) ", " VELMORA_FIELD(is_male) ", " VELMORA_FIELD(genes) ", " VELMORA_FIELD(rating) ", " VELMORA_FIELD(distribution) ", " VELMORA_FIELD(level) ", " VELMORA_FIELD(mother_id) ", " VELMORA_FIELD(father_id) ", " VELMORA_FIELD(active_skill) ", " VELMORA_FIELD(passive_skill) ", " VELMORA_FIELD(is_kitten) ", " VELMORA_FIELD(kitten_timer) ", " VELMORA_FIELD(extensions) ", " VELMORA_FIELD(has_left) ", " VELMORA_FIELD(analytics) " FROM json_each(?1)"},
        {"stalls",
         "SELECT json_group_array(json_object(" VELMORA_ROW(id) ", " VELMORA_ROW(mother_id) ", " VELMORA_ROW(father_id) ", " VELMORA_ROW(
             finish_time) ", " VELMORA_ROW(modifier_ids) ", " VELMORA_ROW(litter) ", " VELMORA_ROW(collected_litter_id) ", " VELMORA_ROW(collected_cat_id) ")) FROM stalls WHERE user_id = ?",
         "DELETE FROM stalls WHERE user_id = ?",
         "INSERT INTO stalls SELECT " VELMORA_FIELD(id) ", ?2, " VELMORA_FIELD(mother_id) ", " VELMORA_FIELD(father_id) ", " VELMORA_FIELD(finish_time) ", " VELMORA_FIELD(
             modifier_ids) ", " VELMORA_FIELD(litter) ", " VELMORA_FIELD(collected_litter_id) ", " VELMORA_FIELD(collected_cat_id) " FROM json_each(?1)"},
        {"daily_logins",
         "SELECT json_group_array(json_object(" VELMORA_ROW(claimed_day) ", " VELMORA_ROW(claimed_at) ", " VELMORA_ROW(
             claimed_bonus) ")) FROM daily_logins WHERE user_id = ?",
         "DELETE FROM daily_logins WHERE user_id = ?",
         "INSERT INTO daily_logins SELECT ?2, " VELMORA_FIELD(claimed_day) ", " VELMORA_FIELD(
             claimed_at) ", " VELMORA_FIELD(claimed_bonus) " FROM json_each(?1)"},
        {"saga_nodes",
         "SELECT json_group_array(json_object(" VELMORA_ROW(node_id) ", " VELMORA_ROW(
             highest_grade) ")) FROM saga_nodes WHERE user_id = ?",
         "DELETE FROM saga_nodes WHERE user_id = ?",
         "INSERT INTO saga_nodes SELECT ?2, " VELMORA_FIELD(node_id) ", " VELMORA_FIELD(
             highest_grade) " FROM json_each(?1)"},
};
// clang-format on

#undef VELMORA_ROW
#undef VELMORA_FIELD

/// The player's rows, table by table.
Json Capture(Call& call, int userId) {
    // Without this check an unknown id would give a copy made of empty lists, as the aggregates
    // below do not fail when no row matches.
    if (!call.database.QueryOne("SELECT 1 FROM players WHERE user_id = ?", {userId}))
        throw Refusal(GameError::InvalidUserID, "No such player");
    Json tables = Json::Object();
    for (const PlayerTable& table : Tables) {
        // An aggregate without GROUP BY gives one row even when the player has nothing in the
        // table, and its text is then []. The empty array on the next line stands in for a missing
        // or null result.
        const auto rows = call.database.QueryOne(table.read, {userId});
        tables[table.name] = rows && !rows->front().IsNull() ? Json::Parse(rows->front().Text()) : Json::Array();
    }
    // The id only records where the rows came from. Restore reads "tables" alone and writes under
    // the caller's id.
    return Json::Object{{"solvane_id", userId}, {"tables", std::move(tables)}};
}

/// The copy's tables must be arrays of rows; a row that a table cannot hold fails the whole load.
void Restore(Call& call, const Json& snapshot) {
    const Json& tables = snapshot["tables"];
    // The players entry is written by an UPDATE that takes its values from one element. An empty
    // list would skip that UPDATE and leave the old name and level beside the copy's other rows,
    // so exactly one row is required.
    if (!tables.IsObject() || !tables["players"].IsArray() || tables["players"].Elements().size() != 1)
        throw BadArgument("The snapshot holds no player");
    // Null is accepted: the player's rows of that table are then removed and none are written.
    // These checks and the next ones run before the first DELETE, so a copy refused here has
    // changed nothing.
    for (const PlayerTable& table : Tables)
        if (!tables[table.name].IsArray() && !tables[table.name].IsNull()) throw BadArgument("A table is not a list");
    // These two tables are looked up by id alone, and their inserts bring the id from the copy. A
    // cat 12 in the copy therefore clashes if cat 12 now belongs to someone else.
    for (const std::string_view shared : {"cats", "stalls"}) {
        for (const Json& row : tables[shared].Elements()) {
            const auto owner =
                shared == "cats"
                    ? call.database.QueryOne("SELECT user_id FROM cats WHERE id = ?", {row["id"].IntOr(0)})
                    : call.database.QueryOne("SELECT user_id FROM stalls WHERE id = ?", {row["id"].IntOr(0)});
            // An id that is free, or that is still this player's, passes. The player's own rows
            // are deleted before the copy's are inserted, so they do not collide.
            if (owner && owner->front().Int() != call.userId)
                throw BadArgument("The snapshot's cats or stalls belong to another player now");
        }
    }
    // Visitors are guests of the moment, and their records point at cats.
    call.database.Execute("DELETE FROM special_guests WHERE user_id = ?", {call.userId});
    call.database.Execute("DELETE FROM visits WHERE user_id = ?", {call.userId});
    // Rows are removed from the last table to the first and written from the first to the last. A
    // row that points at an earlier table thus goes before its target and comes back after it, so
    // a new table belongs after those that it refers to.
    for (auto table = std::rbegin(Tables); table != std::rend(Tables); ++table)
        call.database.Execute(table->remove, {call.userId});
    for (const PlayerTable& table : Tables) {
        const Json& rows = tables[table.name];
        // The whole list is bound as one JSON text (?1), and a single statement writes all its
        // rows. The caller's id (?2) puts them under the loading player, whoever they were copied
        // from.
        if (rows.IsArray() && !rows.Elements().empty()) call.database.Execute(table.write, {rows.Dump(), call.userId});
    }
}

// Save and Recreate take their name through here. The limit is on the string's size: 100 passes
// and 101 is refused.
std::string RequiredName(Call& call) {
    const std::string& name = call.arguments.Text("name");
    if (name.empty() || name.size() > 100) throw BadArgument("A snapshot needs a name of up to 100 characters");
    return name;
}

/// By "solvane_id", that player as the server holds them now; by "name", that copy; otherwise every copy's name.
void Get(Call& call) {
    if (call.arguments.Has("solvane_id")) {
        // Sent as text, not as nested JSON. It is the form that Save accepts back as a pasted
        // "snapshot" and that the table stores.
        call.reply["snapshot"] = Capture(call, call.arguments.Int("solvane_id")).Dump();
    } else if (call.arguments.Has("name")) {
        const auto row =
            call.database.QueryOne("SELECT snapshot FROM user_snapshots WHERE name = ?", {call.arguments.Text("name")});
        if (!row) throw BadArgument("No such snapshot");
        call.reply["user_snapshot"] =
            Json::Object{{"name", call.arguments.Text("name")}, {"snapshot", row->front().Text()}};
    } else {
        Json list = Json::Array();
        // `created` is set when a name is first saved and kept when it is saved again, so an
        // overwritten copy holds its place in the list.
        for (const auto& row : call.database.Query("SELECT name FROM user_snapshots ORDER BY created, name"))
            list.Append(Json::Object{{"name", row.front().Text()}});
        call.reply["user_snapshot_list"] = std::move(list);
    }
}

/// A pasted "snapshot", or a copy of the player "solvane_id" as they are now with their device's "localData".
void Save(Call& call) {
    const std::string name = RequiredName(call);
    std::string snapshot, localData;
    if (call.arguments.Has("snapshot")) {
        snapshot = call.arguments.Text("snapshot");
        Json parsed;
        try {
            // Parsed only as a check: the text is stored as it was sent.
            parsed = Json::Parse(snapshot);
        } catch (const std::exception&) {
            throw BadArgument("The snapshot is not JSON");
        }
        // Only the outer shape is tested here. A copy without a player's row can be saved, and is
        // refused by Restore when it is loaded.
        if (!parsed["tables"].IsObject()) throw BadArgument("The snapshot holds no tables");
    } else {
        snapshot = Capture(call, call.arguments.Int("solvane_id")).Dump();
        localData = call.arguments.Has("localData") ? call.arguments.Text("localData") : "";
    }
    // A name in use is overwritten, with `excluded` being the row that would have been inserted. A
    // pasted copy carries an empty localData, so pasting over a name also erases the device data
    // stored there. The first `created` stays: a copy saved at 100 and again at 500 keeps 100.
    call.database.Execute(
        "INSERT INTO user_snapshots VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET snapshot = excluded.snapshot, "
        "local_data = excluded.local_data",
        {name, snapshot, localData, call.now});
}

/// Makes the signed-in player the copy, and gives back the device's data stored with it.
void Recreate(Call& call) {
    // The id names the player to overwrite, not the one the copy came from. Restore writes to the
    // caller in any case, so a request that means another player has to be refused here.
    if (call.arguments.Int("solvane_id") != call.userId)
        throw BadArgument("A snapshot loads into the player's own account");
    const auto row =
        call.database.QueryOne("SELECT snapshot, local_data FROM user_snapshots WHERE name = ?", {RequiredName(call)});
    if (!row) throw BadArgument("No such snapshot");
    Restore(call, Json::Parse((*row)[0].Text()));
    // Empty for a pasted copy, and for a save that sent no localData; the reply then has no such
    // key.
    if (const std::string& local = (*row)[1].Text(); !local.empty()) {
        // Save does not check this text. If it does not parse or is not an object it is left out
        // of the reply and the load goes on, as the player's rows have already been replaced.
        try {
            if (Json parsed = Json::Parse(local); parsed.IsObject()) call.reply["localData"] = std::move(parsed);
        } catch (const std::exception&) {
        }
    }
    // Runs after Restore, so that the player is sent as the copy made them.
    Player::SendUser(call);
}

// A name that has no copy deletes nothing and is not an error.
void Delete(Call& call) {
    call.database.Execute("DELETE FROM user_snapshots WHERE name = ?", {call.arguments.Text("name")});
}

}  // namespace

// Can run at each start, as an existing table is kept. Save depends on two things here: the
// primary key on name, which raises the conflict that it turns into an overwrite, and the order of
// the columns, as its INSERT names none.
void CreateSnapshotTables(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS user_snapshots (
            name TEXT PRIMARY KEY,
            snapshot TEXT NOT NULL,
            local_data TEXT NOT NULL,
            created INTEGER NOT NULL);
    )");
}

void AddSnapshotService(Router& router) {
    router.AddAdmin("GET", "debug_users/snapshot", Get);
    router.AddAdmin("POST", "debug_users/snapshot", Save);
    router.AddAdmin("PATCH", "debug_users/snapshot", Recreate);
    router.AddAdmin("DELETE", "debug_users/snapshot", Delete);
}

}  // namespace Server
