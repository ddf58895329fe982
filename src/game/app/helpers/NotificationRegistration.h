#pragma once

#include <functional>
#include <string>

/// Asks the device for a push token, the way the game's notifications manager asks: a feature that offers to allow
/// notifications calls `Register`, and the manager plugs itself in with `SetRegistrar`.
namespace NotificationRegistration {

/// Answered with (true, token) or (false, message).
using Response = std::function<void(bool success, const std::string& tokenOrMessage)>;
using Registrar = std::function<void(Response response)>;

/// The answer may come after the caller has gone. Nothing is asked, and no answer comes, without a registrar.
void Register(Response response);
void SetRegistrar(Registrar registrar);

}  // namespace NotificationRegistration
