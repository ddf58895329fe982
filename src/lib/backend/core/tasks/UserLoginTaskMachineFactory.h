#pragma once

#include "lib/backend/core/tasks/ServerTaskMachine.h"

/// Ready-made login flows. Each gives a new machine that has not begun.
namespace Ombrel::Solvane::Tasks::UserLoginTaskMachineFactory {

/// Logs in the given user, or a new anonymous one. Asks the provider again only when its token has been rejected.
std::shared_ptr<ServerTaskMachine> CreateAutoLogin();
std::shared_ptr<ServerTaskMachine> CreateAutoLoginNoReAuth();
/// Turns the anonymous account that is logged in into one of the given provider.
std::shared_ptr<ServerTaskMachine> CreateUpgrade();
std::shared_ptr<ServerTaskMachine> CreateAttach();
std::shared_ptr<ServerTaskMachine> CreateSimpleLogin();
/// Logs in with the given provider. Where that has no account yet, upgrades the anonymous one or else creates one.
std::shared_ptr<ServerTaskMachine> CreateSignInWith();

}  // namespace Ombrel::Solvane::Tasks::UserLoginTaskMachineFactory
