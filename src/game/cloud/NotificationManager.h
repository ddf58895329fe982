#pragma once

#include "device/INotifications.h"
#include "lib/core/Singleton.h"

/// The game's side of the system's notifications: asks the player to allow them and remembers the registration.
template <class T>
class NotificationManager : public Ombrel::Core::SingletonBehaviour<T> {
public:
    using RegistrationCallback = Device::INotifications::RegistrationCallback;

    void RegisterForNotifications(RegistrationCallback callback) {
        Device::INotifications::Current().RequestPermission(std::move(callback));
    }
    bool HasRegistered() const { return Device::INotifications::Current().HasRegistered(); }
};

/// Velmora's notifications.
class VOSKNotificationManager : public NotificationManager<VOSKNotificationManager> {
public:
    static void Describe(Type<VOSKNotificationManager>& type);
};
