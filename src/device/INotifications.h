#pragma once

#include <functional>
#include <string>

namespace Device {

/// The system's permission to show the game's notifications, and the registration that follows it.
class INotifications {
public:
    /// Whether the player allowed them; on success the message is the device's push token, otherwise the reason.
    using RegistrationCallback = std::function<void(bool success, const std::string& messageOrToken)>;

    static INotifications& Current();
    virtual ~INotifications() = default;

    /// Asks the player, when the system has not asked before, and answers through the callback on the main thread.
    virtual void RequestPermission(RegistrationCallback callback) = 0;
    /// True once a registration has succeeded.
    virtual bool HasRegistered() const = 0;
};

}  // namespace Device
