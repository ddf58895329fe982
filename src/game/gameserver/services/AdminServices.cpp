/*
 * Turns admin operations into calls on the game server and reads the replies into plain values.
 * The first class supplies text and logging helpers, while the second sends its snapshot
 * operations to the one "snapshot" path, where the verb and the arguments tell them apart. Replies
 * are read in callbacks on the finished request, and a snapshot of the wrong type becomes none.
 */
#include "game/gameserver/services/AdminServices.h"

#include "game/app/LogID.h"

namespace VOSK::Online {

std::string VOSKDebugService::AsText(const Json& value) {
    // A string is taken as it stands, because dumping it would give JSON text with its quotes.
    // Other values, such as the number 12, have no string to take and are dumped.
    return value.IsString() ? value.AsString() : value.Dump();
}

std::string VOSKDebugService::TrueOrFalse(bool flag) {
    return flag ? "True" : "False";
}

AsyncOperationPtr<bool> VOSKDebugService::FlagLogged(Call call, std::string message) {
    // The callback holds its own copy of the message, as the parameter is gone once this function
    // has returned.
    return Record(std::move(call), [message](const Request& request) {
        const bool successful = request.IsSuccessful();
        // Nothing is put between the two parts, so the message has to bring its own separator:
        // "Saved: " logs "Saved: True".
        Log::Info(LogID::SERVER_API, "{0}{1}", message, TrueOrFalse(successful));
        return successful;
    });
}

AsyncOperationPtr<> VOSKDebugService::PlainLogged(Call call, std::string message) {
    return Plain(std::move(call), [message] { Log::Info(LogID::SERVER_API, message); });
}

AsyncOperationPtr<std::optional<std::string>> VOSKDebugSnapshotService::GetUserSnapshot(int solvaneId) {
    return Record(Call{GET, "snapshot", {{"solvane_id", solvaneId}}}, [](const Request& request) {
        const Json& snapshot = request.SuccessData()["snapshot"];
        // A snapshot sent as an object gives none here. `GetSnapshot` is the reverse: it reads
        // another key and takes objects only.
        return snapshot.IsString() ? std::optional(snapshot.AsString()) : std::nullopt;
    });
}

AsyncOperationPtr<std::optional<Json::Object>> VOSKDebugSnapshotService::GetSnapshot(const std::string& name) {
    return Record(Call{GET, "snapshot", {{"name", name}}}, [](const Request& request) {
        const Json& snapshot = request.SuccessData()["user_snapshot"];
        return snapshot.IsObject() ? std::optional(snapshot.AsObject()) : std::nullopt;
    });
}

AsyncOperationPtr<std::vector<std::string>> VOSKDebugSnapshotService::GetAllSnapshots() {
    // The same GET with neither a player's id nor a name asks for the list.
    return Record(Call{GET, "snapshot", {}}, [](const Request& request) {
        std::vector<std::string> names;
        for (const Json& entry : request.SuccessData()["user_snapshot_list"].Elements())
            names.push_back(AsText(entry["name"]));
        return names;
    });
}

AsyncOperationPtr<bool> VOSKDebugSnapshotService::SaveSnapshot(const std::string& name,
                                                               const std::optional<std::string>& snapshot,
                                                               int solvaneID,
                                                               const std::optional<std::string>& localData) {
    Json::Object arguments{{"name", name}};
    // The optional is tested, not its content, so an empty text still counts as given. When there
    // is a text, `solvaneID` and `localData` are ignored.
    if (snapshot) {
        arguments.Set("snapshot", *snapshot);
    } else {
        arguments.Set("solvane_id", solvaneID);
        // The key is sent in this branch even without local data, with an empty text as its value.
        arguments.Set("localData", localData.value_or(""));
    }
    return Flag({POST, "snapshot", std::move(arguments)});
}

AsyncOperationPtr<std::pair<bool, std::optional<Json::Object>>> VOSKDebugSnapshotService::RecreateAccountWithSnapshot(
    const std::string& name, int solvaneId) {
    return Record(Call{PATCH, "snapshot", {{"name", name}, {"solvane_id", solvaneId}}}, [](const Request& request) {
        // The pair's type is spelled out because both returns of the lambda must have the same
        // type. Success without local data gives {true, none}, so callers must test the flag and
        // not the data.
        if (!request.IsSuccessful()) return std::pair<bool, std::optional<Json::Object>>(false, std::nullopt);
        const Json& localData = request.SuccessData()["localData"];
        return std::pair(true, localData.IsObject() ? std::optional(localData.AsObject()) : std::nullopt);
    });
}

AsyncOperationPtr<> VOSKDebugSnapshotService::DeleteSnapshot(const std::string& name) {
    return Plain({DELETE, "snapshot", {{"name", name}}});
}

}  // namespace VOSK::Online
