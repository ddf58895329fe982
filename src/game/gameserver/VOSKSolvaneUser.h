#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/base/Handle.h"

namespace Ombrel::Solvane {
class SolvaneManager;
class User;
}  // namespace Ombrel::Solvane

namespace VOSK::Online::VOSKSolvaneUser {

struct LoginResult {
    /// With their session; null when the login failed, which has been logged.
    std::shared_ptr<Ombrel::Solvane::User> User;
    /// The back end answered, and has no account for the stored login. Trying again will not change that.
    bool IsAccountUnknown = false;
};

/// One try at logging in to the back end: waits until the connection is ready, then logs in the stored player or
/// creates a new one. A call made during another waits for that one and shares its result.
Task<LoginResult> SolvaneLogin(Handle<Ombrel::Solvane::SolvaneManager> solvane);

}  // namespace VOSK::Online::VOSKSolvaneUser
