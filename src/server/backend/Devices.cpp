#include "server/backend/BackEndCall.h"

namespace Server {

namespace {

Json::Object SetDevice(BackEndCall& call) {
    const Arguments& device = call.arguments;
    call.database.Execute(R"(
        INSERT INTO devices (user_id, identifier, model, os_version, locale, last_seen) VALUES (?, ?, ?, ?, ?, ?)
        ON CONFLICT DO UPDATE SET model = excluded.model, os_version = excluded.os_version,
                                  locale = excluded.locale, last_seen = excluded.last_seen)",
                          {call.userId, device.Text("device_identifier"), device.Text("device"),
                           device.Text("os_version"), device.Text("locale"), call.now});
    return {{"registered", true}};
}

Json::Object SetPushToken(BackEndCall& call) {
    const int changed = call.database.Execute(
        "UPDATE devices SET push_token = ?, push_channel = ? WHERE user_id = ? AND identifier = ?",
        {call.arguments.Text("push_token"), call.arguments.Text("channel"), call.userId,
         call.arguments.Text("device_identifier")});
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
