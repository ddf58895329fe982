#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/hud/badges/PropBadgingData.h"
#include "game/model/items/IItemBadges.h"

namespace Balancing {
struct ItemData;
}

/// Remembers, across restarts, what deserves the player's attention and what they have seen. Features set and clear
/// its marks, and badges ask it what to show. It lives for the whole run, as `GameContext`'s `BadgingManager`.
class BadgingManager : public Component, public IItemBadges {
public:
    const ::PropBadgingData& PropBadgingData() const { return m_propBadgingData; }
    void Load();
    void Save() const;
    /// For when the profile is deleted.
    void ClearBadgeData();

    // New items.

    /// Call it before the quantity is recorded: only an item that the player has none of is new.
    void NewItemRecieved(int id) override;
    void CheckBadgingForItem(const Balancing::ItemData* itemData);
    /// Raises `OnBlueprintBadgingUpdated` once for all the new items of a message.
    void TryUpdateBlueprintBadges() override;
    bool HaveSeenItem(int itemID) const override;
    void ClearItemFromBadgeList(int itemID);
    void ClearSlotNewBadge(int spotID);

    // Furniture that can be built.

    void EvaluateAffordableBadges();
    void SetFurnitureCountBadgesAsSeen();
    int BuildableCount() const { return static_cast<int>(m_buildableBlueprints.size()); }
    /// How many of those the player has not been shown.
    int GetNewBuildableFurniture() const;

    // A visitor in the nursery.

    void SetVisitorBadge() { StoreVisitorBadge(true); }
    void ClearVisitorBadge() { StoreVisitorBadge(false); }
    bool ShowVisitorBadge() const;

    // The store's slots and its rewarded videos. Each batch is known by its end, and is not announced once cleared.

    void SetMarketFOMOBadge(int64_t finishTimestamp);
    void ClearMarketFOMOBadge(int64_t finishTimestamp);
    bool ShouldShowMarketFOMOBadge() const;
    void SetMarketIVIBadge(DateTime finishTimestamp);
    void ClearMarketIVIBadge(DateTime finishTimestamp);
    bool ShouldShowMarketIVIBadge() const;

    // Trends.

    void LoadTrends();
    void SaveTrends() const;
    void MarkTrendAsSeen(int trendId);
    bool IsTrendSeen(int trendId) const;
    /// Forgets the trends that have ended. True when one that is running has not been seen.
    bool EvaluateTrendBadges(const std::vector<int>& activeTrendIds);

    Event<> OnVisitorBadgeUpdated;
    Event<> OnBlueprintBadgingUpdated;

private:
    void OnFirstFrame() override;
    void OnPause(bool paused) override;
    void OnQuit() override { Save(); }
    void OnDestroy() override { Save(); }

    void StoreVisitorBadge(bool pending);
    Routine SaveTrendsAtEndOfFrame();

    ::PropBadgingData m_propBadgingData;
    /// Until then, saving would wipe the stored record.
    bool m_isLoaded = false;
    bool m_needsUpdating = false;
    std::vector<int> m_buildableBlueprints;
    std::vector<int> m_seenTrendIds;
    RoutineHandle m_saveRoutine;
};
