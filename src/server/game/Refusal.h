#pragma once

#include <stdexcept>
#include <string>

#include "server/shared/GameError.h"

namespace Server {

/// The codes with which the game server refuses a request. The client shows each under the text key "error.<code>".
using GameError = VOSK::Online::Error;

struct Call;

/// Thrown by a handler to answer with an error. Whatever the request wrote is undone.
struct Refusal : std::runtime_error {
    Refusal(GameError error, const std::string& message) : std::runtime_error(message), code(error) {}

    /// Sends state with the error, such as the wallet that the client got wrong. `send` runs after the undoing, so that
    /// it reports what the player really has.
    Refusal Correcting(void (*send)(Call&)) && {
        sendCorrection = send;
        return *this;
    }

    GameError code;
    void (*sendCorrection)(Call&) = nullptr;
};

}  // namespace Server
