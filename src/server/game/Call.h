#pragma once

#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "server/frame/Arguments.h"
#include "server/frame/Database.h"
#include "server/game/Refusal.h"
#include "server/game/Tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Server {

/// One verified game-server request, as its handler sees it. The handler runs alone, inside one transaction: it fills
/// `reply` with state messages, or throws a `Refusal`.
struct Call {
    Database& database;
    /// The balancing data of this client and its A/B groups.
    const Tables& tables;
    Random& random;
    /// The back end's id of the player whose session this is.
    int userId = 0;
    /// Seconds since 1970, by the server's adjustable clock.
    std::int64_t now = 0;
    /// What stood for each "{id}" of the route.
    std::vector<int> ids;
    Arguments arguments;
    std::string clientVersion;
    /// The player's A/B versions; empty until the client knows them.
    std::vector<std::string> abVersions;

    Json::Object reply;
    /// See `Options::quietNewPlayers`.
    bool quietNewPlayers = false;
    /// Whether the server takes the debug tools' requests (`Options::admin`), as for a QA run.
    bool debugTools = false;
};

/// Adds a record to a list in a reply, in place of an earlier one with the same `idKey`.
inline void PutEntry(Json& list, std::string_view idKey, Json entry) {
    if (list.IsArray()) std::erase_if(list.AsArray(), [&](const Json& old) { return old[idKey] == entry.At(idKey); });
    list.Append(std::move(entry));
}

}  // namespace Server
