/*
 * Works out when an energy will be full, and supplies the notification's time and translated
 * texts. Prepare must run first: it sets m_timeModel, which stays null when there is no user, no
 * such energy or nothing charging.
 */
#include "game/hud/energy/EnergyFullNotification.h"

#include "game/app/helpers/NotificationTimes.h"
#include "game/model/ServerTime.h"
#include "game/model/TimeModel.h"
#include "game/model/VOSKUser.h"
#include "lib/text/localisation/LocalisationManager.h"

void EnergyFullNotification::Prepare() {
    m_timeModel = nullptr;
    const VOSKUser* user = VOSKUser::Current();
    const auto energy = user ? user->Energy().GetEnergyState(EnergyType()) : nullptr;
    if (!energy) return;

    // Refreshed first, so that the charging test works on an updated amount.
    energy->RefreshAmount();
    if (!energy->IsCharging()) return;
    m_timeModel = TimeModel::CreateOrUpdate(Utils::GetServerTime() + energy->GetTimeTillEnergyFull(), nullptr);
}

// Needs the time model, so call it only while ShouldShow is true. With 600 seconds remaining,
// GetFinalTime receives the time ten minutes from now.
DateTime EnergyFullNotification::NotificationTimeUTC() const {
    return NotificationTimes::GetFinalTime(DateTime::UtcNow() +
                                           TimeSpan::FromSeconds(static_cast<double>(m_timeModel->RemainingSeconds())));
}

std::string EnergyFullNotification::Title() const {
    return LocalisationManager::Instance()->Translate(TitleKey());
}

std::string EnergyFullNotification::Body() const {
    return LocalisationManager::Instance()->Translate(DescriptionKey());
}
