#pragma once

#include <optional>
#include <vector>

#include "game/balancing/economy/PackedItems.h"

/// What the reward flow offers for watching a video after a node's photo: the coins and items it paid once more, but
/// never the node's one-off reward, which comes with the first photo alone.
struct PhotoRewardOffer {
    int softCurrency = 0;
    std::vector<ItemQuantity> items;

    /// None for a chapter event's node. `nodePhotos` counts the node's photos with this one; with one, the one-off
    /// reward is taken off, item by item and never below nothing.
    static std::optional<PhotoRewardOffer> ForVideo(int receivedSoftCurrency, const std::vector<ItemQuantity>& received,
                                                    int oneOffSoftCurrency, const std::vector<ItemQuantity>& oneOff,
                                                    int nodePhotos, bool eventMapNode);
};
