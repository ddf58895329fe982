/*
 * Sets up the tables that the player rules share, keyed by the player's id so that one database
 * serves many players. Balances, items, cats, photos, stalls and video charges each get their own
 * table, and the players row is what they refer back to. Limits that must hold whatever the
 * calling code does, such as no negative amounts and one prop to a spot, are written as
 * constraints, so a statement that breaks one fails instead of storing the value. Column order
 * matters as well as names, since some rules read and write whole rows by position.
 */
#include "server/game/rules/Schema.h"

#include "server/frame/Database.h"

// Can run again on a database that already has the tables, because every statement says IF NOT
// EXISTS. For the same reason, a table that exists keeps its old shape: a column added to the
// script reaches new databases only, and existing ones need a separate ALTER TABLE. The users
// table, which players refers to, is not created here. A reference that names only a table points
// at its primary key, so "REFERENCES players" means players.user_id. SQLite enforces these
// references, and the cascade from stalls to stall_videos, only on connections where foreign keys
// are switched on.
void Server::CreatePlayerTables(Database& database) {
    // Stalls reads "SELECT *" rows by index and Videos inserts into video_charges without naming
    // columns, so reordering or inserting columns there would shift values silently or make the
    // insert fail. The stalls defaults describe an empty stall, which lets a row be added with the
    // user id alone. In placed_props the primary key allows one prop to a spot, and the UNIQUE
    // pair one spot to a prop. A cat has at most one visit, and a player at most one special
    // guest. AUTOINCREMENT keeps the ids of deleted rows from being given out again. The partial
    // photo index serves only queries that themselves ask for scoring = ''.
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS players (
            user_id INTEGER PRIMARY KEY REFERENCES users,
            name TEXT NOT NULL,
            icon INTEGER NOT NULL,
            first_login INTEGER NOT NULL,
            population_limit INTEGER NOT NULL,
            room_id INTEGER NOT NULL,
            level INTEGER NOT NULL DEFAULT 1,
            xp INTEGER NOT NULL DEFAULT 0,             -- within the level
            rewarded_level INTEGER NOT NULL DEFAULT 1, -- the highest level whose reward has been paid
            rate_game_seen INTEGER NOT NULL DEFAULT 0,
            migration_data TEXT NOT NULL DEFAULT '{}');

        CREATE TABLE IF NOT EXISTS statistics (
            user_id INTEGER NOT NULL REFERENCES players,
            name TEXT NOT NULL,
            value INTEGER NOT NULL,
            PRIMARY KEY (user_id, name));

        CREATE TABLE IF NOT EXISTS balances (
            user_id INTEGER NOT NULL REFERENCES players,
            currency INTEGER NOT NULL,
            amount INTEGER NOT NULL CHECK (amount >= 0),
            PRIMARY KEY (user_id, currency));

        CREATE TABLE IF NOT EXISTS energies (
            user_id INTEGER NOT NULL REFERENCES players,
            type TEXT NOT NULL,
            amount INTEGER NOT NULL CHECK (amount >= 0),
            charge_start INTEGER NOT NULL,
            PRIMARY KEY (user_id, type));

        CREATE TABLE IF NOT EXISTS video_charges (
            user_id INTEGER NOT NULL REFERENCES players,
            ivi_id TEXT NOT NULL,
            amount INTEGER NOT NULL CHECK (amount >= 0),
            last_recharged INTEGER NOT NULL,           -- the start of the charge that is coming back
            PRIMARY KEY (user_id, ivi_id));

        CREATE TABLE IF NOT EXISTS store_slots (
            user_id INTEGER NOT NULL REFERENCES players,
            slot_index INTEGER NOT NULL,
            period INTEGER NOT NULL,                   -- the rotation that drew it
            fomo_id TEXT NOT NULL,
            bucket_id TEXT NOT NULL,
            bucket_num INTEGER NOT NULL,
            quantity INTEGER NOT NULL,
            purchases_left INTEGER NOT NULL CHECK (purchases_left >= 0),
            PRIMARY KEY (user_id, slot_index));

        CREATE TABLE IF NOT EXISTS items (
            user_id INTEGER NOT NULL REFERENCES players,
            item_id INTEGER NOT NULL,
            quantity INTEGER NOT NULL CHECK (quantity >= 0),
            level INTEGER NOT NULL,                    -- -1 for anything but a prop
            PRIMARY KEY (user_id, item_id));

        CREATE TABLE IF NOT EXISTS placed_props (
            user_id INTEGER NOT NULL REFERENCES players,
            space_id INTEGER NOT NULL,
            prop_id INTEGER NOT NULL,
            PRIMARY KEY (user_id, space_id),
            UNIQUE (user_id, prop_id));

        -- Spots that the player emptied, which the layout names with no prop so that their placeholder stays away.
        CREATE TABLE IF NOT EXISTS emptied_spaces (
            user_id INTEGER NOT NULL REFERENCES players,
            space_id INTEGER NOT NULL,
            PRIMARY KEY (user_id, space_id));

        CREATE TABLE IF NOT EXISTS cats (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL REFERENCES players,
            type INTEGER NOT NULL DEFAULT 1,
            name TEXT NOT NULL DEFAULT '',
            is_male INTEGER NOT NULL DEFAULT 0,
            genes TEXT NOT NULL DEFAULT '{}',
            rating INTEGER NOT NULL DEFAULT 1,
            distribution TEXT NOT NULL DEFAULT '',
            level INTEGER NOT NULL DEFAULT 1,
            mother_id INTEGER NOT NULL DEFAULT -1,
            father_id INTEGER NOT NULL DEFAULT -1,
            active_skill TEXT NOT NULL DEFAULT '',
            passive_skill TEXT NOT NULL DEFAULT '',
            is_kitten INTEGER NOT NULL DEFAULT 0,
            kitten_timer INTEGER NOT NULL DEFAULT 0,
            extensions INTEGER NOT NULL DEFAULT 0,
            has_left INTEGER NOT NULL DEFAULT 0,
            analytics TEXT NOT NULL DEFAULT '');
        CREATE INDEX IF NOT EXISTS cats_by_user ON cats (user_id);

        CREATE TABLE IF NOT EXISTS visits (
            cat_id INTEGER PRIMARY KEY REFERENCES cats,
            user_id INTEGER NOT NULL REFERENCES players,
            guest_id TEXT NOT NULL,
            leave_time INTEGER NOT NULL,
            use_pc INTEGER NOT NULL,
            pc_override INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS visits_by_user ON visits (user_id);

        CREATE TABLE IF NOT EXISTS reward_increases (  -- what a video pays after a claim, until it is watched
            user_id INTEGER NOT NULL REFERENCES players,
            reference TEXT NOT NULL,
            soft_currency INTEGER NOT NULL,
            items TEXT NOT NULL,
            PRIMARY KEY (user_id, reference));

        CREATE TABLE IF NOT EXISTS special_guests (    -- the one visitor who never leaves
            user_id INTEGER PRIMARY KEY REFERENCES players,
            cat_id INTEGER NOT NULL REFERENCES cats,
            guest_id TEXT NOT NULL);

        CREATE TABLE IF NOT EXISTS photos (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL REFERENCES players,
            data_version INTEGER NOT NULL,
            compressed INTEGER NOT NULL,
            photo_data TEXT NOT NULL,
            reference_id TEXT NOT NULL DEFAULT '',
            score INTEGER NOT NULL DEFAULT 0,
            grade INTEGER NOT NULL DEFAULT -1,
            archived INTEGER NOT NULL DEFAULT 0,
            scoring TEXT NOT NULL DEFAULT '',          -- a node photo's score in pieces, as the client plays it back
            settled INTEGER NOT NULL DEFAULT 1,        -- 0 while a node photo waits for the skills that were used
            created INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS photos_by_user ON photos (user_id);
        -- The photos taken without a task, which are counted before each new one from this alone.
        CREATE INDEX IF NOT EXISTS photos_without_task ON photos (user_id, scoring) WHERE scoring = '';

        CREATE TABLE IF NOT EXISTS stalls (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL REFERENCES players,
            mother_id INTEGER NOT NULL DEFAULT -1,     -- -1 while the stall is empty
            father_id INTEGER NOT NULL DEFAULT -1,
            finish_time INTEGER NOT NULL DEFAULT 0,
            modifier_ids TEXT NOT NULL DEFAULT '[]',
            litter TEXT NOT NULL DEFAULT '[]',         -- the litter cats' ids, the one to collect first
            collected_litter_id INTEGER NOT NULL DEFAULT -1,
            collected_cat_id INTEGER NOT NULL DEFAULT -1);
        CREATE INDEX IF NOT EXISTS stalls_by_user ON stalls (user_id);
        -- The videos watched to shorten the stall's breed.
        CREATE TABLE IF NOT EXISTS stall_videos (
            stall_id INTEGER PRIMARY KEY REFERENCES stalls ON DELETE CASCADE,
            watched INTEGER NOT NULL);
    )");
}
