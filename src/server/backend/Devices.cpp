/*
 * Keeps a table of the devices that each player registers, and puts a push token on a row that is
 * already there. A device must therefore be set before its token: the token is an UPDATE, which
 * creates nothing. Each registration also trims the player's rows, so a device that was dropped
 * has to register again first.
 */
#include "server/backend/BackEndCall.h"

namespace Server {

namespace {

/// A device's names and tokens are a few dozen characters; a player's devices are the newest few it signed in on.
constexpr std::size_t MostTextBytes = 256;
constexpr int DevicesPerPlayer = 8;

// The limit counts bytes, not characters: 256 pass, 257 are refused.
const std::string& Short(const Arguments& arguments, std::string_view key) {
    const std::string& text = arguments.Text(key);
    if (text.size() > MostTextBytes) throw BadArgument("\"" + std::string(key) + "\" is too long");
    return text;
}

Json::Object SetDevice(BackEndCall& call) {
    const Arguments& device = call.arguments;
    // The conflict is on the player and identifier together, so a device that signs in again keeps
    // its row, its push token and its channel.
    call.database.Execute(R"(
        INSERT INTO devices (user_id, identifier, model, os_version, locale, last_seen) VALUES (?, ?, ?, ?, ?, ?)
        ON CONFLICT DO UPDATE SET model = excluded.model, os_version = excluded.os_version,
                                  locale = excluded.locale, last_seen = excluded.last_seen)",
                          {call.userId, Short(device, "device_identifier"), Short(device, "device"),
                           Short(device, "os_version"), Short(device, "locale"), call.now});
    // This runs after the insert, so the new device counts among the eight. SQLite takes OFFSET
    // only after a LIMIT, and -1 means no limit: with nine rows, the oldest goes.
    call.database.Execute(R"(
        DELETE FROM devices WHERE rowid IN (SELECT rowid FROM devices WHERE user_id = ?
                                            ORDER BY last_seen DESC, rowid DESC LIMIT -1 OFFSET ?))",
                          {call.userId, DevicesPerPlayer});
    return {{"registered", true}};
}

Json::Object SetPushToken(BackEndCall& call) {
    const int changed = call.database.Execute(
        "UPDATE devices SET push_token = ?, push_channel = ? WHERE user_id = ? AND identifier = ?",
        {Short(call.arguments, "push_token"), Short(call.arguments, "channel"), call.userId,
         call.arguments.Text("device_identifier")});
    // No row matches when the identifier was never set, was trimmed away, or belongs to another
    // player only.
    if (changed == 0) {
        throw BackEndRefusal(BackEndError::Unknown, "This device is not registered");
    }
    return {{"registered", true}};
}

}  // namespace

void AddDevices(BackEndOperations& operations, Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS devices (
            user_id INTEGER NOT NULL REFERENCES users,
            identifier TEXT NOT NULL,
            model TEXT NOT NULL,
            os_version TEXT NOT NULL,
            locale TEXT NOT NULL,
            last_seen INTEGER NOT NULL,
            push_token TEXT,
            push_channel TEXT,
            PRIMARY KEY (user_id, identifier));
    )");
    operations["/device/set"] = {Access::Player, SetDevice};
    operations["/device/register/apn"] = {Access::Player, SetPushToken};
}

}  // namespace Server
