#pragma once

#include <optional>
#include <string>

#include "engine/base/DateTime.h"

namespace Ombrel::Notifications {

/// One notification as handed to the device. Made only by its `Builder`.
class LocalNotification {
public:
    class Builder;

    int Identifier = 0;
    std::string Icon;
    std::string Title;
    std::string Message;
    /// Local time.
    DateTime ScheduledTime;
    /// Its place in time order, from 1.
    int BadgeNumber = 0;
    /// The link opened when it is tapped.
    std::optional<std::string> DeepLink;
    /// The id it is shown under; negative for `Identifier`.
    int AndroidNotificationIdentifier = -1;
    std::string AndroidChannel;

private:
    LocalNotification() = default;
};

class LocalNotification::Builder {
public:
    Builder& SetID(int id) { return Set(m_fields.Identifier, id); }
    Builder& SetIcon(std::string icon) { return Set(m_fields.Icon, std::move(icon)); }
    Builder& SetTitle(std::string title) { return Set(m_fields.Title, std::move(title)); }
    Builder& SetMessage(std::string message) { return Set(m_fields.Message, std::move(message)); }
    Builder& SetScheduledTime(DateTime time) { return Set(m_fields.ScheduledTime, time); }
    Builder& SetBadgeNumber(int number) { return Set(m_fields.BadgeNumber, number); }
    Builder& SetDeepLink(std::string link) { return Set(m_fields.DeepLink, std::optional(std::move(link))); }
    Builder& SetAndroidNotificationIdentifier(int id) { return Set(m_fields.AndroidNotificationIdentifier, id); }
    Builder& SetAndroidChannel(std::string channel) { return Set(m_fields.AndroidChannel, std::move(channel)); }

    const DateTime& ScheduledTime() const { return m_fields.ScheduledTime; }
    LocalNotification Build() const { return m_fields; }

private:
    template <class T>
    Builder& Set(T& field, T value) {
        field = std::move(value);
        return *this;
    }

    LocalNotification m_fields;
};

}  // namespace Ombrel::Notifications
