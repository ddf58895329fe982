#pragma once

#include <string>

#include "engine/base/Event.h"
#include "lib/core/SimpleSingleton.h"

namespace Ombrel::Notifications {

/// The token by which push messages reach this device.
// TODO(cloud): register with the device's push service, which then reports here.
class PushNotifications : public Core::SimpleSingleton<PushNotifications> {
public:
    /// Empty until the push service has reported one.
    const std::string& PushToken() const { return m_pushToken; }

    void OnTokenReceived(std::string token) {
        m_pushToken = std::move(token);
        DeviceRegistered.Raise(m_pushToken);
    }

    Event<std::string> DeviceRegistered;

private:
    std::string m_pushToken;
};

}  // namespace Ombrel::Notifications
