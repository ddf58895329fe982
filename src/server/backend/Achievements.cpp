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

// The game names a node's achievement "SagaMapNode-" and the node's id, and asks for it once the node is passed.
constexpr std::string_view NodePrefix = "SagaMapNode-";

// A node's achievement is the player's once the game server holds a pass of that node, at any grade. The server knows
// no condition for another name, which is the player's to ask for.
void CheckEarned(const BackEndCall& call, const std::string& name) {
    if (!name.starts_with(NodePrefix)) return;
    if (!call.database.QueryOne("SELECT 1 FROM saga_nodes WHERE user_id = ? AND node_id = ? AND highest_grade >= 0",
                                {call.userId, name.substr(NodePrefix.size())})) {
        throw BackEndRefusal(BackEndError::Unknown, "The node has not been passed");
    }
}

Json::Object Award(BackEndCall& call) {
    const std::string& name = RequestedAchievement(call);
    CheckEarned(call, name);
    call.database.Execute("INSERT OR IGNORE INTO achievements (user_id, name, earned) VALUES (?, ?, ?)",
                          {call.userId, name, call.now});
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
