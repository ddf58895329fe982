/*
 * Fills the manager's list of local notifications and writes the links they carry.
 * PopulateNotifications adds the kinds that are fixed or come from the balancing data; the refresh
 * replaces only the photo event entries in that same list. Requests for notification permission
 * made elsewhere are led here through a registrar installed at static initialisation.
 */
#include "game/cloud/VOSKNotificationManager.h"

#include "game/app/GameContext.h"
#include "game/app/helpers/NotificationRegistration.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/cloud/GameNotifications.h"
#include "game/events/EventNotifications.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/model/TimeModel.h"
#include "game/photo/studio/PhotoCustomiseMessages.h"

namespace {

// A feature that offers to allow notifications asks for the token through the base.
void RegisterForNotifications(NotificationRegistration::Response response) {
    VOSKNotificationManager::Instance()->RegisterForNotifications(std::move(response));
}

// The comma expression installs the function and yields a value to initialise the constant with.
// Only the function is handed over at this point; the manager's instance is looked up when a
// request arrives.
[[maybe_unused]] const bool s_registrar = (NotificationRegistration::SetRegistrar(RegisterForNotifications), true);

}  // namespace

std::string_view DeepLinkLocationName(DeepLinkLocation location) {
    // Indexed by the enum's numeric value, so the order has to follow the enum. The receiver
    // compares link text with these names, which makes them part of the link format too.
    static constexpr std::string_view names[] = {"None",  "Nursery", "Customise", "Missions",
                                                 "Trend", "Default", "Store",     "EventHub"};
    const auto index = static_cast<int>(location);
    // A value outside the table gives an empty name instead of reading past its end.
    return index >= 0 && index < static_cast<int>(std::size(names)) ? names[index] : std::string_view();
}

std::string VOSKNotificationManager::GetDeepLinkURI(int id, DeepLinkLocation location, std::string_view title,
                                                    std::string_view body) {
    // The receiver splits the query at '&', so the keys must not contain one: a title "a&b" would
    // arrive as "a", with "b" rejected as a malformed parameter.
    return Format("{0}://com.ombrel.vosk/{1}?id={2}&source=local&title={3}&body={4}", NOTIFICATION_DEEPLINK_SCHEME,
                  DeepLinkLocationName(location), id, title, body);
}

void VOSKNotificationManager::PopulateNotifications() {
    using namespace Game::Notifications;
    m_allNotifications.push_back(std::make_unique<BreedingCompleteNotification>());
    m_allNotifications.push_back(std::make_unique<PhotoEnergyFullNotification>());
    m_allNotifications.push_back(std::make_unique<IVIFullNotification>());
    const auto& rows = BalancingSettings::Current().ComeBackNotificationSettings.Settings;
    // The row's position is passed on as the notification's index, so inserting or reordering rows
    // changes the index of those that follow.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        m_allNotifications.push_back(std::make_unique<ComeBackNotification>(
            static_cast<int>(i), rows[i].Title, rows[i].Description, rows[i].DaysTillNotificationHappens));
    }
    m_allNotifications.push_back(std::make_unique<DailyLoginNotification>());
    m_allNotifications.push_back(std::make_unique<EventCompleteNotification>());
    for (int index = 0; index < SagaMapEventEndingNotification::NOTIF_COUNT; ++index)
        m_allNotifications.push_back(std::make_unique<SagaMapEventEndingNotification>(index));
}

void VOSKNotificationManager::ScheduleEventPhotoCollectionNotifications() {
    // Earlier photo entries go first, so that repeated refreshes don't pile up duplicates. This
    // comes before the manager check, so none are left over when there is no event manager.
    std::erase_if(m_allNotifications, [](const auto& notification) {
        return dynamic_cast<const PhotoEventCompleteNotification*>(notification.get()) != nullptr;
    });
    const auto& events = GameContext::Instance()->PhotoEventManager;
    if (!events) return;
    const auto& entries = events->EventPhotoData();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        if (!entry || entry->Collected || !entry->CollectionTimeModel || entry->CollectionTimeModel->IsComplete())
            continue;
        // The index is the position in the full list, not a count of those added: if entry 0 is
        // collected and entries 1 and 2 are waiting, the notifications get 1 and 2.
        m_allNotifications.push_back(std::make_unique<PhotoEventCompleteNotification>(entry, static_cast<int>(i)));
    }
}
