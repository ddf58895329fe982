#pragma once

#include <optional>
#include <string>

#include "engine/base/DateTime.h"

namespace Ombrel::Notifications {

/// One kind of local notification. When the app goes to the background, the scheduler calls `Prepare` and then reads
/// the rest.
class ANotification {
public:
    virtual ~ANotification() = default;

    virtual void Prepare() {}
    virtual bool ShouldShow() const = 0;
    virtual DateTime NotificationTimeUTC() const = 0;
    virtual int NotificationId() const = 0;
    virtual int NotificationGroup() const { return -1; }
    virtual std::string NotificationChannel() const { return "default"; }
    virtual std::string Icon() const { return "notification_icon"; }
    virtual std::string Title() const = 0;
    virtual std::string Body() const = 0;
    virtual std::optional<std::string> DeepLink() const { return std::nullopt; }
};

}  // namespace Ombrel::Notifications
