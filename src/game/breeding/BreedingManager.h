#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/breeding/BreedingStall.h"
#include "game/gameserver/services/SkipTimerModes.h"
#include "game/model/cats/IBreedingNews.h"
#include "game/model/cats/IBreedingStalls.h"
#include "lib/core/async/AsyncOperation.h"

struct CatRevealScreenParams;

/// The player's breeding stalls, as the game server reports them, and the requests that change them. It is
/// `GameContext`'s `BreedingManager`. It announces a breed that becomes ready within a quarter of a second, once for
/// each time the stall is loaded, and runs the collection of a kitten from the stall's refresh to the return home.
/// The screens use the first stall; the model keeps any number.
class BreedingManager : public Component, public IBreedingStalls, public IBreedingNews {
public:
    /// How many times a refused collection is sent again before the player is told and the nursery comes back.
    static constexpr int CollectAttempts = 3;

    const std::vector<BreedingStallPtr>& BreedingStalls() const { return m_stalls; }
    /// The first stall, or null before the server has sent one.
    BreedingStallPtr FirstStall() const { return m_stalls.empty() ? nullptr : m_stalls.front(); }
    /// The first stall without a breed in progress when `free`, else the first with one; null when none matches.
    BreedingStallPtr GetFirstBreedingStall(bool free) const;

    /// Whether the cat is a parent of a breed in progress.
    bool IsBreeding(int catID) const override;
    bool BreedingStallFree() const;
    /// A free stall, and a breeding ticket or a breeding energy.
    bool CanBreed() const override;
    /// Some stall's litter is ready. Hides the nursery's skip timer when it is.
    bool BreedReadyToCollect() const override;

    /// Each of these holds input until the server has answered, and raises its event only on success.
    AsyncOperationPtr<bool> StartBreed(int stallID, int motherID, int fatherID, std::vector<int> modifierIDs,
                                       bool freeEnergyBreed);
    AsyncOperationPtr<bool> RerollLitter(int stallID, std::vector<int> modifierIDs);
    void SkipBreedingTimer(int stallID, SkipTimerModes mode, int watchIndex);
    /// The collection of the stall's first kitten: refresh, reveal, naming, the request, and the way home.
    void SelectCatFromLitter(BreedingStallPtr stall);
    void RefreshBreedingStalls();
    void GetBreedingStall(int stallID);
    /// Keeps the parents, and a visiting parent's stay, for the analytics of their kitten; a parent that is not found
    /// leaves what was kept before.
    static void CacheParentsForANX(int motherID, int fatherID);
    void ClearBreedingStalls() { m_stalls.clear(); }

    Event<BreedingStallPtr> OnStallUpdated;
    /// Mother, father, first kitten, modifiers.
    Event<int, int, int, std::vector<int>> OnBreedStarted;
    /// First kitten, modifiers.
    Event<int, std::vector<int>> OnRerollLitter;
    Event<> OnSkippedBreedTimer;
    Event<> OnBreedReadyToCollect;
    /// Kitten, mother, father.
    Event<int, int, int> OnBreedCollectFinished;

    Event<int, int, int, std::vector<int>>& BreedStartedEvent() override { return OnBreedStarted; }
    Event<>& BreedReadyEvent() override { return OnBreedReadyToCollect; }
    Event<int, int, int>& BreedCollectedEvent() override { return OnBreedCollectFinished; }
    Event<BreedingStallPtr>& StallUpdatedEvent() override { return OnStallUpdated; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStallReceived(const Json::Object& stall);
    void OnStallsReceived(const Json::Array& stalls);
    void OnRateGameReceived(const Json& show);
    BreedingStallPtr FindStall(int stallID) const;

    Routine ReadyCheck();
    Routine BreedRoutine(AsyncOperationPtr<bool> request, int stallID, std::vector<int> modifierIDs);
    Routine RerollRoutine(AsyncOperationPtr<bool> request, int stallID, std::vector<int> modifierIDs);
    Routine SkipRoutine(AsyncOperationPtr<bool> request);
    Routine CollectRoutine(BreedingStallPtr stall);
    Task<bool> SendCollection(int stallID, int catID, int litterID, int litterSize, std::string name, int generated);
    Routine ConfirmRateGameSeen();

    std::vector<BreedingStallPtr> m_stalls;
    int m_rateGamePriority = -1;
    bool m_launchRateGameNuf = false;
    bool m_seenRateGameThisSession = false;
    int m_rateGameCatID = -1;
};
