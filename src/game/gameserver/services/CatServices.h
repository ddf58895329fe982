/*
 * Declares the services for the player's cats, guest cats, breeding stalls and breeding pairs.
 * Each names its part of the server's URL and offers methods that start a request and return at
 * once with an operation. An operation of bool completes with the request's success, and one
 * without a type carries no data, so the changed state itself is not in either result.
 */
#pragma once

#include "engine/base/Event.h"
#include "game/gameserver/VOSKOnlineService.h"
#include "game/gameserver/services/SkipTimerModes.h"

// The player's cats, their guests, and breeding.

namespace VOSK::Online {

class VOSKCatService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "cats"; }

    AsyncOperationPtr<bool> ClearAnalyticsData(int catID);
    AsyncOperationPtr<bool> RenameCat(int catID, const std::string& newName);
    AsyncOperationPtr<> SendOut(int catID, int locationID);
    // Ends what `SendOut` began, on the same location path. `skipTimer` asks for the full premium
    // skip.
    AsyncOperationPtr<Reward> BringBack(int catID, bool skipTimer);
    /// Null only when it failed: a rehoming without a reward gives an empty one.
    AsyncOperationPtr<Reward> Rehome(int catID, bool forcedRehome = false);
    AsyncOperationPtr<bool> RevealHiddenGenes(int catID);
    // `targetLevel` is the level to reach, not the number of levels to add.
    AsyncOperationPtr<bool> LevelUp(int catID, int targetLevel);
    AsyncOperationPtr<bool> GrowUp(int catID);
    AsyncOperationPtr<bool> ExtendKittenTimer(int catID);

    /// With the cat's id, after the reply has been applied and before `Rehome` completes.
    Event<int> OnCatRehomed;
};

class VOSKGuestCatService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "guest_cats"; }

    AsyncOperationPtr<bool> CleanupGuestCats();
    // Takes a single guest by id, while `ReleaseAllVisitorCats` needs none.
    AsyncOperationPtr<bool> ReleaseVisitorCat(int catId);
    AsyncOperationPtr<bool> ReleaseAllVisitorCats();
};

class VOSKBreedingService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "stalls"; }

    AsyncOperationPtr<> GetBreedingStalls();
    // Completes with success only; the stall's contents are not in the result.
    AsyncOperationPtr<bool> GetBreedingStall(int breedingStallID);
    // Mother and father are sent under separate keys, so their order matters.
    AsyncOperationPtr<bool> StartBreed(int breedingStallID, int motherId, int fatherID,
                                       const std::vector<int>& breedingModifiers, bool freeEnergyBreed);
    AsyncOperationPtr<bool> RerollLitter(int breedingStallID, const std::vector<int>& breedingModifiers);
    AsyncOperationPtr<bool> SkipBreedingTimer(int breedingStallID, SkipTimerModes mode, int watchCount);
    // An empty `name` or a `numTimesGeneratedName` of 0 is not sent. `selectedCatID` becomes part
    // of the path, and the litter's id and size go as arguments.
    AsyncOperationPtr<bool> SelectCatFromLitter(int breedingStallID, int selectedCatID, int litterID, int litterSize,
                                                const std::string& name, int numTimesGeneratedName);
};

/// The answers arrive as the "breeding_pair" and "preview_offspring" messages.
class VOSKBreedingPairDataService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "breeding_pair"; }

    AsyncOperationPtr<> GetBreedingPairData(int motherID, int fatherID);
    // Takes the same pair as `GetBreedingPairData`, plus the number of offspring, and asks under a
    // path of its own.
    AsyncOperationPtr<> GetBreedingPairOffspringData(int motherID, int fatherID, int totalOffspring);
};

}  // namespace VOSK::Online
