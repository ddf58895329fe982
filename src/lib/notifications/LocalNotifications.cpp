/*
 * Turns a built LocalNotification into what the device's scheduler takes: an identifier, a display
 * id, a fire time in UTC milliseconds and a JSON payload. LocalNotifications forwards its calls to
 * the Android platform object that it owns, which passes scheduling and cancelling on to the
 * device interface.
 */
#include "lib/notifications/LocalNotifications.h"

#include <cctype>
#include <cmath>

#include "device/ILocalNotifications.h"
#include "engine/base/Json.h"

namespace Ombrel::Notifications {
namespace {

// Zero counts as a set id; only negative values fall back to Identifier. Payload and
// ScheduleNotification both use this, so the two ids agree.
int DisplayId(const LocalNotification& notification) {
    return notification.AndroidNotificationIdentifier >= 0 ? notification.AndroidNotificationIdentifier
                                                           : notification.Identifier;
}

/// The link in its escaped form: what a link may not hold as it stands, such as a space or a letter beyond ASCII, as
/// "%" and two hex digits of each byte. An escape already there is kept.
std::string Escaped(std::string_view text) {
    // "%" is in the kept set so that "%20" does not turn into "%2520".
    constexpr std::string_view kept = "-._~:/?#[]@!$&'()*+,;=%";
    constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that the shift below gives an index from 0 to 15. The two UTF-8 bytes of
        // "é" come out as "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x80 && std::isalnum(byte)) || kept.find(c) != std::string_view::npos) {
            escaped += c;
        } else {
            escaped += '%';
            escaped += hex[byte >> 4];
            escaped += hex[byte & 0xF];
        }
    }
    return escaped;
}

}  // namespace

LocalNotifications::LocalNotifications() : m_platform(std::make_unique<LocalNotificationsPlatform_Android>()) {}

void LocalNotificationsPlatform_Android::SetApplicationIconBadgeNumber(int) {
    // The launcher counts the notifications it shows by itself.
}

void LocalNotificationsPlatform_Android::CancelAllNotifications() {
    Device::ILocalNotifications::Current().CancelAll();
}

std::string LocalNotificationsPlatform_Android::PathAndQuery(std::string_view link) {
    const auto scheme = link.find("://");
    if (scheme == std::string_view::npos) return Escaped(link);
    const auto afterHost = link.find_first_of("/?#", scheme + 3);
    if (afterHost == std::string_view::npos) return "/";
    const auto rest = Escaped(link.substr(afterHost));
    // rest is never empty here, since it starts with the character just found.
    return rest.front() == '/' ? rest : "/" + rest;
}

std::string LocalNotificationsPlatform_Android::Payload(const LocalNotification& notification) {
    const int displayId = DisplayId(notification);
    Json payload = Json::Object{{"title", notification.Title},     {"message", notification.Message},
                                {"small_icon", notification.Icon}, {"badge_number", notification.BadgeNumber},
                                {"notification_id", displayId},    {"channel_id", notification.AndroidChannel}};
    // The key is left out altogether when there is no link.
    if (notification.DeepLink) payload["deep_link"] = PathAndQuery(*notification.DeepLink);
    return payload.Dump();
}

void LocalNotificationsPlatform_Android::ScheduleNotification(const LocalNotification& notification) {
    // ScheduledTime is local, so it is converted before the epoch is subtracted; otherwise the
    // fire time would be off by the zone's offset.
    const auto sinceEpoch = notification.ScheduledTime.ToUniversalTime() - DateTime::Epoch();
    const auto fireTime = static_cast<std::int64_t>(std::llround(sinceEpoch.TotalMilliseconds()));
    const int displayId = DisplayId(notification);
    Device::ILocalNotifications::Current().Schedule(notification.Identifier, displayId, fireTime,
                                                    Payload(notification));
}

}  // namespace Ombrel::Notifications
