/*
 * Keeps at most one waiting boost for each player and node, a rule held by the table's primary
 * key: granting inserts the row and taking deletes it.
 */
#include "server/game/rules/PhotoBoosts.h"

#include "server/frame/Database.h"
#include "server/game/rules/Saga.h"
#include "server/game/rules/Videos.h"

namespace Server::PhotoBoosts {

void CreateTables(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS photo_boosts (
            user_id INTEGER NOT NULL REFERENCES players,
            node_id TEXT NOT NULL,
            granted INTEGER NOT NULL,
            PRIMARY KEY (user_id, node_id));
    )");
}

void Grant(Call& call, std::string_view nodeId) {
    // Runs before the insert, so a refused node leaves no row.
    Saga::CheckUnlocked(call, Saga::Row(call, nodeId));
    // A boost that waits already is not paid for again.
    if (call.database.Execute("INSERT OR IGNORE INTO photo_boosts VALUES (?, ?, ?)", {call.userId, nodeId, call.now}) >
        0) {
        Videos::Watched(call, "ivi_boost_photo");
    }
}

bool Take(Call& call, std::string_view nodeId) {
    // One statement both tests and uses up the boost.
    return call.database.Execute("DELETE FROM photo_boosts WHERE user_id = ? AND node_id = ?", {call.userId, nodeId}) >
           0;
}

}  // namespace Server::PhotoBoosts
