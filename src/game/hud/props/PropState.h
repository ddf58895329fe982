#pragma once

#include "engine/base/Enum.h"

/// Where the player stands with a prop. A prop cell works out the five about parts and owning; views that know more set
/// the others.
enum class PropState {
    Locked = 0,
    NotEnoughShards = 30,
    /// More parts can be found on the saga map.
    NotEnoughShardsSagaMap = 31,
    EnoughShards = 40,
    EnoughShardsBuildTabOpen = 41,
    BuildInProgress = 50,
    BuildInProgressSkipTabOpen = 51,
    ReadyToCollect = 60,
    OwnedEquipped = 70,
    OwnedUnequipped = 71,
};
VELMORA_ENUM(PropState, Locked, NotEnoughShards, NotEnoughShardsSagaMap, EnoughShards, EnoughShardsBuildTabOpen,
             BuildInProgress, BuildInProgressSkipTabOpen, ReadyToCollect, OwnedEquipped, OwnedUnequipped)
