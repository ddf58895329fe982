#pragma once

#include <memory>

namespace Ombrel::Solvane {
class User;
}

/// Who is logged in to the back end, as the screens that show the player's id ask it. The server link implements it,
/// and is found in `GameContext::OnlineServicesManager`.
class ISignedInPlayer {
public:
    virtual ~ISignedInPlayer() = default;

    /// Null while nobody is logged in.
    virtual const std::shared_ptr<Ombrel::Solvane::User>& SolvaneUser() const = 0;
};
