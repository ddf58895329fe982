#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/base/Handle.h"

namespace Ombrel::Solvane {
class SolvaneManager;
class User;
}  // namespace Ombrel::Solvane

namespace VOSK::Online::VOSKSolvaneUser {

/// One try at logging in to the back end: connects, then logs in the stored player or creates a new one. Gives the user
/// with their session, or null after logging why not. A call made during another waits for that one and shares its
/// user.
Task<std::shared_ptr<Ombrel::Solvane::User>> SolvaneLogin(Handle<Ombrel::Solvane::SolvaneManager> solvane);

}  // namespace VOSK::Online::VOSKSolvaneUser
