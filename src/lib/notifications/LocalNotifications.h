#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lib/core/SimpleSingleton.h"
#include "lib/notifications/LocalNotification.h"

namespace Ombrel::Notifications {

class ILocalNotificationsPlatform {
public:
    virtual ~ILocalNotificationsPlatform() = default;
    virtual void SetApplicationIconBadgeNumber(int number) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void ScheduleNotification(const LocalNotification& notification) = 0;
};

/// Hands notifications to the device's scheduler as the JSON payload that it shows them from.
class LocalNotificationsPlatform_Android final : public ILocalNotificationsPlatform {
public:
    void SetApplicationIconBadgeNumber(int number) override;
    void CancelAllNotifications() override;
    void ScheduleNotification(const LocalNotification& notification) override;

    /// Everything of a link after its host, from the "/" on and escaped: "game://host/Nursery?id=4&t=a b" gives
    /// "/Nursery?id=4&t=a%20b".
    static std::string PathAndQuery(std::string_view link);
    static std::string Payload(const LocalNotification& notification);
};

/// The device's local notifications.
class LocalNotifications : public Core::SimpleSingleton<LocalNotifications> {
public:
    LocalNotifications();

    void SetApplicationIconBadgeNumber(int number) { m_platform->SetApplicationIconBadgeNumber(number); }
    void CancelAllNotifications() { m_platform->CancelAllNotifications(); }
    void ScheduleNotification(const LocalNotification& notification) { m_platform->ScheduleNotification(notification); }

private:
    std::unique_ptr<ILocalNotificationsPlatform> m_platform;
};

}  // namespace Ombrel::Notifications
