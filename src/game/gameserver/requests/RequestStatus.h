#pragma once

#include <cstdint>
#include <string>

#include "game/gameserver/requests/Error.h"

class Json;

namespace VOSK::Online {

/// How the latest attempt of a request ended.
struct RequestStatus {
    /// The status of a reply that has an "error" member. One that is no known code counts as `Unknown`.
    static RequestStatus FromReply(const Json& reply);
    std::string ToString() const;

    Online::Error Error = Error::None;
    std::string Description;
    /// 0 whenever the attempt ended with an error code.
    std::int64_t HttpStatusCode = 0;
};

}  // namespace VOSK::Online
