#pragma once

#include "engine/base/Json.h"
#include "server/frame/Arguments.h"
#include "server/frame/Database.h"
#include "server/game/Refusal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Server {

/// One verified game-server request, as its handler sees it. The handler runs alone, inside one transaction: it fills
/// `reply` with state messages, or throws a `Refusal`.
struct Call {
    Database& database;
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
};

}  // namespace Server
