#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

constexpr std::size_t MaxClubNameLength = 20;

void SendUser(Call& call) {
    const auto row =
        call.database.QueryOne("SELECT name, icon, first_login FROM clubs WHERE user_id = ?", {call.userId});
    if (!row) {
        throw Refusal(GameError::InvalidUserID, "This player has never logged in");
    }
    call.reply["user"] = Json::Object{{"social_profile_name", row->at(0).Text()},
                                      {"social_profile_icon_index", row->at(1).Int()},
                                      {"first_login_date", row->at(2).Long()}};
}

// TODO(server): give a new player the starting cats, furniture and wallet, and send them with the tables.
void LogIn(Call& call) {
    call.database.Execute("INSERT OR IGNORE INTO clubs (user_id, name, icon, first_login) VALUES (?, 'Velmora', 0, ?)",
                          {call.userId, call.now});
    SendUser(call);
}

void Update(Call& call) {
    if (!call.arguments.Flag("update_social_profile_details")) {
        throw BadArgument("Nothing to update");
    }
    const std::string& name = call.arguments.Text("social_profile_name");
    const int icon = call.arguments.Int("social_profile_icon_index");
    if (Strings::IsBlank(name) || Utf::Length16(name) > MaxClubNameLength || icon < 0) {
        throw BadArgument("Not a valid club name and icon");
    }
    call.database.Execute("UPDATE clubs SET name = ?, icon = ? WHERE user_id = ?", {name, icon, call.userId});
    SendUser(call);
}

}  // namespace

void AddUsersService(Router& router, Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS clubs (
            user_id INTEGER PRIMARY KEY REFERENCES users,
            name TEXT NOT NULL,
            icon INTEGER NOT NULL,
            first_login INTEGER NOT NULL);
    )");
    router.AddLogin("GET", "users/login", LogIn);
    router.AddLogin("POST", "users/relogin", SendUser);
    router.Add("PATCH", "users", Update);
}

}  // namespace Server
