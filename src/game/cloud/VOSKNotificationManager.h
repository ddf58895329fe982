#pragma once

#include <string>
#include <string_view>

#include "engine/base/DateTime.h"
#include "game/app/helpers/NotificationTimes.h"
#include "game/cloud/Notifications.h"
#include "lib/notifications/NotificationManager.h"

/// Velmora's local notifications: which kinds the game offers, the least lead they are scheduled with, and the links
/// that bring the player to a screen when one is tapped.
class VOSKNotificationManager final : public Ombrel::Notifications::NotificationManager<VOSKNotificationManager> {
public:
    static constexpr std::string_view NOTIFICATION_DEEPLINK_SCHEME = "ombrel-vosk";
    /// Minutes.
    static constexpr double MinimumDelay = NotificationTimes::MinimumDelay;

    double MinNotificationDelay() const override { return MinimumDelay; }

    /// The link of a notification. Title and body are text keys, inserted as they stand.
    static std::string GetDeepLinkURI(int id, DeepLinkLocation location, std::string_view title, std::string_view body);

    /// One notification for each of the player's entries that waits for its collection time, in their order.
    void ScheduleEventPhotoCollectionNotifications();

protected:
    void PopulateNotifications() override;
    void RefreshNotifications() override { ScheduleEventPhotoCollectionNotifications(); }
};
