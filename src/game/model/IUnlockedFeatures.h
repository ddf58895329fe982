#pragma once

#include "engine/base/Enum.h"

namespace Game::Features {

/// The profile stores these by number.
enum class Features {
    None,
    Breeding,
    Rehoming,
    Events,
    PhotoFeed,
    EventMap,
    SagaMapHardMode,
    RewardIncreaseIVI,
    PhotoScoreBoostIVI,
    Missions
};
VELMORA_ENUM(Features, None, Breeding, Rehoming, Events, PhotoFeed, EventMap, SagaMapHardMode, RewardIncreaseIVI,
             PhotoScoreBoostIVI, Missions)

}  // namespace Game::Features

using Game::Features::Features;

/// Which features the player has unlocked, as the saga's unlocks know it. Their manager implements it, and is found in
/// `GameContext::FeatureManager`.
class IUnlockedFeatures {
public:
    virtual ~IUnlockedFeatures() = default;

    /// False for everything until the boot has finished.
    virtual bool IsUnlocked(Features feature) const = 0;
};
