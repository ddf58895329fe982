/*
 * Obtains the push token and shows incoming push messages as local notifications. A token travels
 * from the device's push service to the platform object, through its registration callback to
 * PushNotifications, which stores it and raises DeviceRegistered. Messages take a shorter path:
 * the platform object builds a notification and hands it straight to LocalNotifications.
 */
#include "lib/notifications/PushNotifications.h"

#include "engine/base/DateTime.h"
#include "lib/core/logging/Log.h"
#include "lib/notifications/LocalNotifications.h"
#include "lib/notifications/LogID.h"
#include "lib/notifications/NotificationPermissions.h"

namespace Ombrel::Notifications {

PushNotifications::PushNotifications() {
    // The platform may register in its constructor and call these lambdas before m_platform is
    // assigned, so they must not use m_platform.
    m_platform = std::make_unique<PushNotificationsPlatform_Android>(
        [this](const std::string& token) { OnTokenReceived(token); }, [this] { ServicesMissing.Raise(); });
}

void PushNotifications::OnTokenReceived(const std::string& token) {
    m_pushToken = token;
    DeviceRegistered.Raise(m_pushToken);
}

PushNotificationsPlatform_Android::PushNotificationsPlatform_Android(
    std::function<void(const std::string&)> registrationCallback, std::function<void()> servicesMissing)
    : m_registrationCallback(std::move(registrationCallback)), m_servicesMissing(std::move(servicesMissing)) {
    // Without permission, registration waits for an explicit RegisterDevice.
    if (NotificationPermissions::Instance()->HasPermission()) RegisterDevice();
}

void PushNotificationsPlatform_Android::RegisterDevice() {
    Log::Info(LogID::NOTIFICATIONS, "RegisterDevice()");
    auto& service = Device::IPushService::Current();
    if (!service.IsAvailable()) {
        Log::Info(LogID::NOTIFICATIONS, "Push services are not available: not registering");
        if (m_servicesMissing) m_servicesMissing();
        return;
    }
    // Subscribing comes before Register, so a token reported during that call is not lost. Later
    // calls skip this block until UnregisterDevice resets the flag.
    if (!m_initialised) {
        Log::Info(LogID::NOTIFICATIONS, "Registering push token...");
        service.OnToken.Subscribe(this, &PushNotificationsPlatform_Android::OnTokenReceived);
        service.OnMessage.Subscribe(this, &PushNotificationsPlatform_Android::OnMessageReceived);
        m_initialised = true;
        service.Register();
    }
    // A repeated call reports the known token again, so that its caller gets an answer without
    // waiting for the service.
    if (!m_token.empty() && m_registrationCallback) m_registrationCallback(m_token);
}

void PushNotificationsPlatform_Android::UnregisterDevice() {
    // Makes a second call harmless, such as Dispose in the destructor after an explicit
    // UnregisterDevice.
    if (!m_initialised) return;
    auto& service = Device::IPushService::Current();
    // A later registration must wait for a fresh token instead of reporting this one.
    m_token.clear();
    service.OnToken.Unsubscribe(this);
    service.OnMessage.Unsubscribe(this);
    service.Unregister();
    m_initialised = false;
}

void PushNotificationsPlatform_Android::OnTokenReceived(const std::string& token) {
    m_token = token;
    if (m_registrationCallback) m_registrationCallback(token);
}

int PushNotificationsPlatform_Android::DisplayIdOf(const std::string& messageId) {
    // Inserts only an unknown id. The first message gets 1000 and the next new one 1001; the
    // first, delivered again, still gets 1000 and uses up no number.
    const auto [entry, added] = m_notificationIDCache.try_emplace(messageId, m_nextNotificationID);
    if (added) ++m_nextNotificationID;
    return entry->second;
}

void PushNotificationsPlatform_Android::OnMessageReceived(const Device::IPushService::Message& message) {
    Log::Info(LogID::NOTIFICATIONS, "Push message received");
    // A message without a notification part is logged and shows nothing.
    if (!message.hasNotification) return;
    LocalNotification::Builder builder;
    builder.SetTitle(message.title)
        .SetMessage(message.body)
        .SetScheduledTime(DateTime::Now())
        .SetIcon(message.icon.empty() ? "notification_icon" : message.icon)
        .SetID(DisplayIdOf(message.messageId))
        .SetAndroidNotificationIdentifier(-1)
        .SetAndroidChannel("default")
        .SetBadgeNumber(0);
    if (!message.link.empty()) builder.SetDeepLink(message.link);
    LocalNotifications::Instance()->ScheduleNotification(builder.Build());
}

}  // namespace Ombrel::Notifications
