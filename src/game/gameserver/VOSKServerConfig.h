#pragma once

#include "lib/backend/core/ConnectionConfig.h"

namespace VOSK::Online {

/// Where the game server is, and the halves of the key that signs requests to it.
class VOSKServerConfig : public Ombrel::Solvane::ConnectionConfig {
public:
    /// The URL must hold this segment: the signature of a GET or a DELETE covers everything from it on.
    static constexpr std::string_view SignedFrom = "/vosk/";

    std::string VoskServerURL;
};

}  // namespace VOSK::Online
