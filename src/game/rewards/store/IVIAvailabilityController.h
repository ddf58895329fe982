#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

class Selectable;

/// Keeps a rewarded-video button disabled until a video of its placement can be shown.
class IVIAvailabilityController : public Component {
public:
    enum class AdvertisingPlacements {
        None = 0,
        BreedingSkip = 1,
        MissionRefresh = 2,
        BuyFOMO = 3,
        DoubleReward = 4,
        KittenTimer = 5,
        Store = 6,
        BoostPhoto = 7,
        DoubleTokens = 8,
        DailyLogin = 9
    };

    static void Describe(Type<IVIAvailabilityController>& type);
    /// "" for a value that names none.
    static std::string ConvertAdPlacement(AdvertisingPlacements placement);

private:
    void OnEnable() override;
    void OnDisable() override;
    Routine WaitForVideo();

    Handle<Selectable> m_iviButton;
    AdvertisingPlacements m_adType = AdvertisingPlacements::None;
    RoutineHandle m_check;
};

VELMORA_ENUM(IVIAvailabilityController::AdvertisingPlacements, None, BreedingSkip, MissionRefresh, BuyFOMO,
             DoubleReward, KittenTimer, Store, BoostPhoto, DoubleTokens, DailyLogin)
