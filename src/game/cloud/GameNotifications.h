#pragma once

#include <memory>
#include <string>

#include "game/cloud/Notifications.h"
#include "lib/notifications/ANotification.h"

class BreedingStall;
class TimeModel;

/// A litter is ready: the earliest breed still running, with a link to the nursery.
class BreedingCompleteNotification final : public Ombrel::Notifications::ANotification {
public:
    static constexpr const char* TitleKey = "notif.breed_collect_title";
    static constexpr const char* BodyKey = "notif.breed_collect_desc";

    void Prepare() override;
    bool ShouldShow() const override { return m_stall != nullptr; }
    DateTime NotificationTimeUTC() const override;
    int NotificationId() const override { return static_cast<int>(NotificationID::BreedComplete); }
    std::string Title() const override;
    std::string Body() const override;
    std::optional<std::string> DeepLink() const override;

private:
    std::shared_ptr<const BreedingStall> m_stall;
};

/// Invites a player who has been away for some days back. One for each row of the come-back settings.
class ComeBackNotification final : public Ombrel::Notifications::ANotification {
public:
    ComeBackNotification(int index, std::string titleKey, std::string descriptionKey, int days);

    void Prepare() override;
    bool ShouldShow() const override { return m_timeModel != nullptr; }
    DateTime NotificationTimeUTC() const override;
    int NotificationId() const override { return static_cast<int>(NotificationID::ComeBack) + m_index; }
    std::string Title() const override { return GetTranslatedComebackNotifTitle(); }
    std::string Body() const override;

    /// The title names the player's last cat; a player without one gets an empty name.
    std::string GetTranslatedComebackNotifTitle() const;

private:
    int m_index;
    std::string m_titleKey;
    std::string m_descriptionKey;
    int m_days;
    std::shared_ptr<TimeModel> m_timeModel;
};

namespace Game::Notifications {

/// Every rewarded-video charge is full again.
class IVIFullNotification final : public Ombrel::Notifications::ANotification {
public:
    void Prepare() override;
    bool ShouldShow() const override { return m_timeModel != nullptr; }
    DateTime NotificationTimeUTC() const override;
    int NotificationId() const override { return static_cast<int>(NotificationID::IVIFull); }
    std::string Title() const override;
    std::string Body() const override;

private:
    std::shared_ptr<TimeModel> m_timeModel;
};

/// The event's chapter of the saga map is about to close: three days, one day and two hours before its end.
class SagaMapEventEndingNotification final : public Ombrel::Notifications::ANotification {
public:
    static constexpr int NOTIF_COUNT = 3;

    explicit SagaMapEventEndingNotification(int index) : m_index(index) {}

    void Prepare() override;
    bool ShouldShow() const override { return m_timeModel != nullptr; }
    DateTime NotificationTimeUTC() const override;
    int NotificationId() const override { return static_cast<int>(NotificationID::SagaMapEndingEvent) + m_index; }
    std::string Title() const override;
    std::string Body() const override;

private:
    int m_index;
    std::shared_ptr<TimeModel> m_timeModel;
};

}  // namespace Game::Notifications
