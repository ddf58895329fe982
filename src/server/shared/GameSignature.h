#pragma once

#include <string>
#include <string_view>

namespace Server {

/// What the "rhash" of a game request signs: the body, or the target from the game's path on for a request without
/// one, then the nonce, the session and the sequence id. With those two signed, a captured request can be sent again
/// only as it was, which is what lets the server keep the nonces of a session's newest requests alone.
inline std::string GameSignedText(std::string_view bodyOrTarget, std::string_view nonce, std::string_view session,
                                  std::string_view sequenceId) {
    std::string text;
    text.reserve(bodyOrTarget.size() + nonce.size() + session.size() + sequenceId.size() + 2);
    text.append(bodyOrTarget).append(nonce).append("\n").append(session).append("\n").append(sequenceId);
    return text;
}

}  // namespace Server
