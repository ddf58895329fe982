/*
 * Builds the calls that change cats, guest cats and breeding stalls. Many of them PATCH the same
 * path, the bare id of a cat or stall, and the keys of the arguments tell the server which change
 * is meant. Optional flags are left out when unset and not sent as false. Results are mostly a
 * success flag, but rehoming reads the reply itself and raises an event before its operation
 * completes.
 */
#include "game/gameserver/services/CatServices.h"

#include "game/app/LogID.h"
#include "game/balancing/economy/ReceivedReward.h"

namespace VOSK::Online {

using std::to_string;

AsyncOperationPtr<bool> VOSKCatService::ClearAnalyticsData(int catID) {
    // The null has to be sent under its key: without the key, the call would not say what to
    // clear.
    return Flag({PATCH, to_string(catID), {{"anx_data", nullptr}}});
}

AsyncOperationPtr<bool> VOSKCatService::RenameCat(int catID, const std::string& newName) {
    return Flag({PATCH, to_string(catID), {{"name", newName}}});
}

AsyncOperationPtr<> VOSKCatService::SendOut(int catID, int locationID) {
    return Plain({POST, Format("{0}/location", catID), {{"location_id", locationID}}});
}

AsyncOperationPtr<VOSKCatService::Reward> VOSKCatService::BringBack(int catID, bool skipTimer) {
    Call call{DELETE, Format("{0}/location", catID)};
    // The bool allows one way of skipping only, the full premium one. When it is false, no mode is
    // sent at all.
    if (skipTimer) call.arguments.Set("skip_timer", EnumValue(SkipTimerModes::FullPremium));
    return Rewarded(call);
}

AsyncOperationPtr<VOSKCatService::Reward> VOSKCatService::Rehome(int catID, bool forcedRehome) {
    Call call{DELETE, to_string(catID)};
    if (forcedRehome) call.arguments.Set("forced_rehome", true);
    // `this` is captured for the event, so the service has to outlive the request.
    return Record(call, [this, catID](const Request& request) -> Reward {
        Log::Info(LogID::SERVER_API, "Rehome complete");
        // Leaving before the event keeps listeners from dropping a cat whose rehoming failed.
        if (!request.IsSuccessful()) return nullptr;
        OnCatRehomed.Raise(catID);
        const Reward reward = ReadReward(request.ResponseData());
        // Null is kept for failure, so a success whose reply has no reward needs an object of its
        // own.
        return reward ? reward : std::make_shared<ReceivedReward>();
    });
}

AsyncOperationPtr<bool> VOSKCatService::RevealHiddenGenes(int catID) {
    return Flag({PATCH, Format("{0}/reveal_hidden_genes", catID)});
}

AsyncOperationPtr<bool> VOSKCatService::LevelUp(int catID, int targetLevel) {
    // The level to reach is sent, not the number of steps: going from 3 to 5 sends 5.
    return Flag({PATCH, to_string(catID), {{"level_up_target_level", targetLevel}}});
}

AsyncOperationPtr<bool> VOSKCatService::GrowUp(int catID) {
    // The key picks the operation, and its value is a constant true. `ExtendKittenTimer` works the
    // same way on the same path.
    return Flag({PATCH, to_string(catID), {{"check_kitten", true}}});
}

AsyncOperationPtr<bool> VOSKCatService::ExtendKittenTimer(int catID) {
    return Flag({PATCH, to_string(catID), {{"extend_timer", true}}});
}

AsyncOperationPtr<bool> VOSKGuestCatService::CleanupGuestCats() {
    // With no path and no arguments, the call addresses the guest cats as a whole.
    return Flag({DELETE});
}

AsyncOperationPtr<bool> VOSKGuestCatService::ReleaseVisitorCat(int catId) {
    return Flag({PATCH, Format("{0}/release", catId)});
}

AsyncOperationPtr<bool> VOSKGuestCatService::ReleaseAllVisitorCats() {
    // "all" stands where `ReleaseVisitorCat` puts an id, as in "12/release" for cat 12.
    return Flag({PATCH, "all/release"});
}

AsyncOperationPtr<> VOSKBreedingService::GetBreedingStalls() {
    return Plain({GET});
}

AsyncOperationPtr<bool> VOSKBreedingService::GetBreedingStall(int breedingStallID) {
    return Flag({GET, to_string(breedingStallID)});
}

AsyncOperationPtr<bool> VOSKBreedingService::StartBreed(int breedingStallID, int motherId, int fatherID,
                                                        const std::vector<int>& breedingModifiers,
                                                        bool freeEnergyBreed) {
    Json::Object arguments{{"mother_id", motherId}, {"father_id", fatherID}, {"breeding_modifiers", breedingModifiers}};
    if (freeEnergyBreed) arguments.Set("use_free_breed_energy", true);
    return Flag({PATCH, to_string(breedingStallID), arguments});
}

AsyncOperationPtr<bool> VOSKBreedingService::RerollLitter(int breedingStallID,
                                                          const std::vector<int>& breedingModifiers) {
    // "reroll_litter" sets this apart from `StartBreed`, which patches the same stall and sends
    // modifiers under the same key.
    return Flag(
        {PATCH, to_string(breedingStallID), {{"reroll_litter", true}, {"breeding_modifiers", breedingModifiers}}});
}

AsyncOperationPtr<bool> VOSKBreedingService::SkipBreedingTimer(int breedingStallID, SkipTimerModes mode,
                                                               int watchCount) {
    // The watch count goes along whatever the mode, even when it is 0.
    return Flag({PATCH, to_string(breedingStallID), {{"skip_timer", EnumValue(mode)}, {"watches", watchCount}}});
}

AsyncOperationPtr<bool> VOSKBreedingService::SelectCatFromLitter(int breedingStallID, int selectedCatID, int litterID,
                                                                 int litterSize, const std::string& name,
                                                                 int numTimesGeneratedName) {
    Json::Object arguments{{"litter_id", litterID}, {"litter_size", litterSize}};
    // An empty name and a count of 0 are both left out. With "Momo" and 2, four arguments are
    // sent; with "" and 0, only the litter's id and size.
    if (!name.empty()) arguments.Set("name", name);
    if (numTimesGeneratedName > 0) arguments.Set("num_names_generated", numTimesGeneratedName);
    // Stall 3 and cat 41 give "3/cats/41".
    return Flag({POST, Format("{0}/cats/{1}", breedingStallID, selectedCatID), arguments});
}

AsyncOperationPtr<> VOSKBreedingPairDataService::GetBreedingPairData(int motherID, int fatherID) {
    // The empty path is written out because the arguments come after it in the initialiser.
    return Plain({GET, "", {{"mother_id", motherID}, {"father_id", fatherID}}});
}

AsyncOperationPtr<> VOSKBreedingPairDataService::GetBreedingPairOffspringData(int motherID, int fatherID,
                                                                              int totalOffspring) {
    return Plain(
        {GET, "offspring", {{"mother_id", motherID}, {"father_id", fatherID}, {"offspring_no", totalOffspring}}});
}

}  // namespace VOSK::Online
