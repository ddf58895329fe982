#pragma once

#include <memory>

#include "game/events/photo/PhotoEventRecords.h"
#include "lib/notifications/ANotification.h"

class PhotoEvent;
class TimeModel;

/// Tells the player that the photo event that ends first has ended, once the events are open to them.
class EventCompleteNotification final : public Ombrel::Notifications::ANotification {
public:
    static constexpr int ID = 50;

    void Prepare() override;
    bool ShouldShow() const override { return m_show; }
    /// The event's end, as it stands.
    DateTime NotificationTimeUTC() const override;
    int NotificationId() const override { return ID; }
    std::string Title() const override;
    std::string Body() const override;

private:
    std::shared_ptr<const PhotoEvent> m_photoEvent;
    bool m_show = false;
};

/// Tells the player when the next daily reward can be claimed; nothing while one can be claimed now.
class DailyLoginNotification final : public Ombrel::Notifications::ANotification {
public:
    static constexpr int ID = 20;
    static constexpr const char* TITLE_KEY = "notif.daily_reward.title";
    static constexpr const char* DESCRIPTION_KEY = "notif.daily_reward.desc";

    void Prepare() override;
    bool ShouldShow() const override;
    DateTime NotificationTimeUTC() const override;
    int NotificationId() const override { return ID; }
    std::string Title() const override;
    std::string Body() const override;

private:
    std::shared_ptr<TimeModel> m_timeModel;
};

/// Tells the player that an entry of theirs can be collected. Its id follows the entry's place among the player's
/// entries: 51 for the first.
class PhotoEventCompleteNotification final : public Ombrel::Notifications::ANotification {
public:
    static constexpr int FirstID = 51;

    PhotoEventCompleteNotification(UserEventPhotoPtr entry, int index);

    bool ShouldShow() const override { return m_userEventPhoto != nullptr; }
    /// When the entry's collection time comes.
    DateTime NotificationTimeUTC() const override;
    int NotificationId() const override { return m_notificationID; }
    /// The prompt's name, as is the body.
    std::string Title() const override;
    std::string Body() const override { return Title(); }

private:
    UserEventPhotoPtr m_userEventPhoto;
    int m_notificationID;
};
