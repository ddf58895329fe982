#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "device/IPushService.h"
#include "engine/base/Event.h"
#include "lib/core/SimpleSingleton.h"

namespace Ombrel::Notifications {

class IPushNotificationsPlatform {
public:
    virtual ~IPushNotificationsPlatform() = default;
    virtual void RegisterDevice() = 0;
};

class APushNotificationsPlatform : public IPushNotificationsPlatform {
public:
    virtual void UnregisterDevice() = 0;
    virtual void Dispose() = 0;
};

class PushNotificationsPlatform_Android final : public APushNotificationsPlatform, public Tracked {
public:
    static constexpr int FirstNotificationID = 1000;

    PushNotificationsPlatform_Android(std::function<void(const std::string&)> registrationCallback,
                                      std::function<void()> servicesMissing);
    ~PushNotificationsPlatform_Android() override { Dispose(); }

    void RegisterDevice() override;
    void UnregisterDevice() override;
    void Dispose() override { UnregisterDevice(); }

    /// The same push message keeps its display id for as long as the process lives.
    int DisplayIdOf(const std::string& messageId);

private:
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const Device::IPushService::Message& message);

    bool m_initialised = false;
    std::string m_token;
    std::function<void(const std::string&)> m_registrationCallback;
    std::function<void()> m_servicesMissing;
    int m_nextNotificationID = FirstNotificationID;
    std::map<std::string, int> m_notificationIDCache;
};

/// The token by which push messages reach this device.
class PushNotifications : public Core::SimpleSingleton<PushNotifications> {
public:
    static constexpr std::string_view ServicesMissingMessage = "Push services are not available on this device";

    PushNotifications();

    /// Empty until the push service has reported one. Never logged.
    const std::string& PushToken() const { return m_pushToken; }
    void RegisterDevice() { m_platform->RegisterDevice(); }
    void UnregisterDevice() { m_platform->UnregisterDevice(); }

    Event<std::string> DeviceRegistered;
    Event<std::string> DeviceRegistrationError;
    /// Registration cannot even start: no token will come.
    Event<> ServicesMissing;

    /// Where the device's push service reports the token.
    void OnTokenReceived(const std::string& token);

private:
    std::string m_pushToken;
    std::unique_ptr<APushNotificationsPlatform> m_platform;
};

}  // namespace Ombrel::Notifications
