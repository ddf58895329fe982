#pragma once

#include <optional>
#include <utility>

#include "game/gameserver/VOSKOnlineService.h"

// The base of the game server's admin operations, and the snapshots of a player's state, which a cloud save keeps as
// well as the debug tools.

namespace VOSK::Online {

class VOSKDebugService : public VOSKOnlineService {
public:
    bool AdminAPI() const override { return true; }

protected:
    /// A reply's value as text, whether the server sent a string or something else.
    static std::string AsText(const Json& value);
    /// A flag as the admin services write it.
    static std::string TrueOrFalse(bool flag);
    /// Completes with the request's success flag, and logs `message` followed by "True" or "False".
    AsyncOperationPtr<bool> FlagLogged(Call call, std::string message);
    /// Completes without data, and logs `message`.
    AsyncOperationPtr<> PlainLogged(Call call, std::string message);
};

class VOSKDebugSnapshotService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_users"; }

    /// The player's state as the server holds it, as text; none when the reply has none.
    AsyncOperationPtr<std::optional<std::string>> GetUserSnapshot(int solvaneId);
    AsyncOperationPtr<std::optional<Json::Object>> GetSnapshot(const std::string& name);
    /// The names, in the server's order.
    AsyncOperationPtr<std::vector<std::string>> GetAllSnapshots();
    /// Stores the text when one is given, else the server's copy of that player with the local data.
    AsyncOperationPtr<bool> SaveSnapshot(const std::string& name, const std::optional<std::string>& snapshot,
                                         int solvaneID, const std::optional<std::string>& localData);
    /// Whether it worked, and the local data stored with the snapshot.
    AsyncOperationPtr<std::pair<bool, std::optional<Json::Object>>> RecreateAccountWithSnapshot(const std::string& name,
                                                                                                int solvaneId);
    AsyncOperationPtr<> DeleteSnapshot(const std::string& name);
};

}  // namespace VOSK::Online
