#pragma once

namespace Server {

class Database;

/// The tables that hold what a player has. A feature whose state only its own service touches creates its own.
void CreatePlayerTables(Database& database);

}  // namespace Server
