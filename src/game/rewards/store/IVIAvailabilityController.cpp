/*
 * Switches a button on or off by whether a rewarded video can be shown for its placement. OnEnable
 * asks once; if there is none, WaitForVideo keeps asking until there is one and then enables the
 * button. The handle of that wait is kept, so that OnDisable or a new OnEnable can end it.
 */
#include "game/rewards/store/IVIAvailabilityController.h"

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Selectable.h"
#include "game/marketing/advertising/AdvertisingManager.h"

VELMORA_TYPE(IVIAvailabilityController)

void IVIAvailabilityController::Describe(Type<IVIAvailabilityController>& type) {
    type.Required("iviButton", &IVIAvailabilityController::m_iviButton)
        .Required("adType", &IVIAvailabilityController::m_adType);
}

std::string IVIAvailabilityController::ConvertAdPlacement(AdvertisingPlacements placement) {
    // The strings do not follow from the enum's names: MissionRefresh becomes
    // "ivi_mission_refresh_skip". A new placement therefore needs a case of its own.
    switch (placement) {
        case AdvertisingPlacements::BreedingSkip: return "ivi_breeding_skip";
        case AdvertisingPlacements::MissionRefresh: return "ivi_mission_refresh_skip";
        case AdvertisingPlacements::BuyFOMO: return "ivi_buy_fomo_slot";
        case AdvertisingPlacements::DoubleReward: return "ivi_double_reward";
        case AdvertisingPlacements::KittenTimer: return "ivi_kitten_timer";
        case AdvertisingPlacements::Store: return "ivi_store";
        case AdvertisingPlacements::BoostPhoto: return "ivi_boost_photo";
        case AdvertisingPlacements::DoubleTokens: return "ivi_double_event_tokens";
        case AdvertisingPlacements::DailyLogin: return "ivi_daily_login_bonus";
        default: return "";
    }
}

void IVIAvailabilityController::OnEnable() {
    // Ends an earlier wait first, so that one button never has two.
    StopRoutine(m_check);
    const bool available = AdvertisingManager::IsVideoAvailable(ConvertAdPlacement(m_adType));
    m_iviButton->SetInteractable(available);
    if (!available) m_check = StartRoutine(WaitForVideo());
}

void IVIAvailabilityController::OnDisable() {
    StopRoutine(m_check);
}

Routine IVIAvailabilityController::WaitForVideo() {
    const std::string placement = ConvertAdPlacement(m_adType);
    co_await WaitUntil([placement] { return AdvertisingManager::IsVideoAvailable(placement); });
    m_iviButton->SetInteractable(true);
}
