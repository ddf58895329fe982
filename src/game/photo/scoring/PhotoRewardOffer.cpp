/*
 * Computes the video offer purely from the amounts passed in, and keeps no state.
 */
#include "game/photo/scoring/PhotoRewardOffer.h"

#include <algorithm>

std::optional<PhotoRewardOffer> PhotoRewardOffer::ForVideo(int receivedSoftCurrency,
                                                           const std::vector<ItemQuantity>& received,
                                                           int oneOffSoftCurrency,
                                                           const std::vector<ItemQuantity>& oneOff, int nodePhotos,
                                                           bool eventMapNode) {
    if (eventMapNode) return std::nullopt;
    // From the second photo on, the one-off reward is not among what was received, so nothing is
    // taken off.
    if (nodePhotos > 1) return PhotoRewardOffer{std::max(0, receivedSoftCurrency), received};

    // 120 coins with 50 one-off leave 70. A negative one-off amount counts as 0, so it cannot
    // raise the offer.
    PhotoRewardOffer offer{std::max(0, receivedSoftCurrency - std::max(0, oneOffSoftCurrency)), {}};
    for (const ItemQuantity& item : received) {
        int left = item.Quantity;
        for (const ItemQuantity& once : oneOff) {
            if (once.ItemID == item.ItemID) left -= once.Quantity;
        }
        // An item used up by the one-off reward gets no entry.
        if (left >= 1) offer.items.push_back({item.ItemID, left});
    }
    return offer;
}
