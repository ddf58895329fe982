#pragma once

#include "engine/base/Json.h"

#include <stdexcept>
#include <string>

namespace Server {

/// The codes with which the game server refuses a request. The client shows each under the text key "error.<code>".
enum class GameError {
    Unknown = 1000,
    InternalError = 1001,
    BadRequest = 1003,
    ExpiredSession = 1004,
    InvalidUserID = 2000,
    MissingHash = 5000,
    MissingNonce = 5001,
    InvalidHash = 5002,
};

/// Thrown by a handler to answer with an error. Whatever the request wrote is undone.
struct Refusal : std::runtime_error {
    Refusal(GameError error, const std::string& message, Json::Object messages = {})
        : std::runtime_error(message), code(error), state(std::move(messages)) {}

    GameError code;
    /// State messages to send with the error, such as the "wallet" that the client got wrong.
    Json::Object state;
};

}  // namespace Server
