#include "server/backend/BackEndCall.h"

#include <algorithm>

namespace Server {

namespace {

Json::Object ListWhere(const BackEndCall& call, const std::function<bool(const std::string&)>& isListed) {
    Json::Array records;
    int id = 0;
    for (const std::string& name : call.settings.achievements) {
        ++id;
        if (isListed(name)) {
            records.emplace_back(Json::Object{{"id", id}, {"achievement_id", id}, {"name", name}});
        }
    }
    return {{"data", std::move(records)}};
}

Json::Object ListAll(BackEndCall& call) {
    return ListWhere(call, [](const std::string&) { return true; });
}

Json::Object ListEarned(BackEndCall& call) {
    return ListWhere(call, [&call](const std::string& name) {
        return call.database.QueryOne("SELECT 1 FROM achievements WHERE user_id = ? AND name = ?", {call.userId, name})
            .has_value();
    });
}

const std::string& RequestedAchievement(const BackEndCall& call) {
    const std::vector<std::string>& names = call.settings.achievements;
    if (call.arguments.Has("achievement_id")) {
        if (const int id = call.arguments.Int("achievement_id"); id >= 1 && id <= std::ssize(names)) {
            return names[static_cast<std::size_t>(id - 1)];
        }
    } else if (const auto found = std::ranges::find(names, call.arguments.Text("achievement_name"));
               found != names.end()) {
        return *found;
    }
    throw BackEndRefusal(BackEndError::Unknown, "No such achievement");
}

Json::Object Award(BackEndCall& call) {
    call.database.Execute("INSERT OR IGNORE INTO achievements (user_id, name, earned) VALUES (?, ?, ?)",
                          {call.userId, RequestedAchievement(call), call.now});
    return ListEarned(call);
}

}  // namespace

void AddAchievements(BackEndOperations& operations, Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS achievements (
            user_id INTEGER NOT NULL REFERENCES users,
            name TEXT NOT NULL,
            earned INTEGER NOT NULL,
            PRIMARY KEY (user_id, name));
    )");
    operations["/achievement/v2/list"] = {Access::Player, ListAll};
    operations["/achievement/v2/user/list"] = {Access::Player, ListEarned};
    operations["/achievement/v2/user/add"] = {Access::Player, Award};
}

}  // namespace Server
