/*
 * Turns debug actions into requests to the game server. Each service method picks a verb, a path
 * and JSON arguments, and hands them to a shared helper that returns an asynchronous operation.
 * Methods whose caller needs a value read it from the finished request in a callback, with a
 * fallback such as an empty list, null or -1 if the request failed. The arguments are built before
 * the method returns, so callers need not keep theirs. Several methods share one path and differ
 * just in the verb or in the argument they send.
 */
#include "game/debug/services/DebugServices.h"

#include "engine/base/Format.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/hud/frame/FrameScreen.h"
#include "lib/backend/core/identity/User.h"

namespace VOSK::Online {

namespace {

// Whole seconds since the start of 1970 in UTC, the form in which times go to the server here: one
// day after the start gives 86400.
std::int64_t Epoch(std::chrono::sys_seconds time) {
    return time.time_since_epoch().count();
}

// The frame may be absent, for instance while another screen is up, and then there is no badge to
// refresh.
void RefreshCustomizeBadge() {
    if (const auto& frame = GameContext::Instance()->Frame) frame->RefreshCustomizeBadge();
}

// JSON keys are strings, so the item ids are written as text: item 12 with quantity 3 becomes
// "12": 3.
Json::Object Quantities(const std::map<int, int>& quantities) {
    Json::Object items;
    for (const auto& [item, quantity] : quantities) items.Set(std::to_string(item), quantity);
    return items;
}

Json::Array IntList(const std::vector<int>& values) {
    return {values.begin(), values.end()};
}

}  // namespace

AsyncOperationPtr<VOSKDebugBalancingService::Versions> VOSKDebugBalancingService::GetVersions() {
    // A failed request gives two empty lists, which by themselves look the same as a reply that
    // names no versions. The log line is written in both cases, so it does not prove success.
    return Record(Call{GET, "versions", {}}, [](const Request& request) {
        Versions versions;
        if (request.IsSuccessful()) {
            const Json& reply = request.SuccessData();
            for (const Json& version : reply["versions"].Elements()) versions.versions.push_back(AsText(version));
            for (const Json& version : reply["ab_versions"].Elements()) versions.ab_versions.push_back(AsText(version));
        }
        Log::Info(LogID::SERVER_API, "Debug balancing complete");
        return versions;
    });
}

// The operation carries no value, so a caller can wait for it but does not get the pair's data
// from it.
AsyncOperationPtr<> VOSKDebugBreedingPairDataService::DebugGetBreedingPairData(int motherID, int fatherID) {
    return PlainLogged({GET, "", {{"mother_id", motherID}, {"father_id", fatherID}}}, "GetBreedingPairData complete");
}

AsyncOperationPtr<> VOSKDebugBreedingService::SkipTimers(int secs) {
    return PlainLogged({PATCH, "", {{"skip_timers", true}, {"seconds", secs}}},
                       "Debug skip going breeding timers complete");
}

// Has its own path and takes no arguments, whereas SkipTimers sends its flag and seconds to the
// empty path.
AsyncOperationPtr<> VOSKDebugBreedingService::ResetFreeBreedTimer() {
    return PlainLogged({PATCH, "reset_timer", {}}, "Debug skip going breeding timers complete");
}

AsyncOperationPtr<> VOSKDebugCatCustomService::AddCatCustom(const std::string& id) {
    return Plain({POST, "", {{"cat_custom_id", id}}});
}

// One request gives the same level to the whole list: cats 4 and 9 with level 10 send [4, 9] and
// 10. Different levels need separate calls.
AsyncOperationPtr<> VOSKDebugCatLevelService::UpdateCatLevel(const std::vector<int>& catIDs, int level) {
    return PlainLogged({POST, "", {{"cat_ids", IntList(catIDs)}, {"level", level}}}, "Debug update Cat Level complete");
}

// This and the next three methods post to the same path, so the argument keys are what tells the
// server which change is meant. The energy type is copied into a string because the view merely
// borrows the caller's text.
AsyncOperationPtr<bool> VOSKDebugEnergyService::RefillEnergy(std::string_view energyType) {
    return FlagLogged({POST, "update", {{"purchase_amount", -1}, {"energy_type", std::string(energyType)}}},
                      "Refill Energy complete. Successful: ");
}

AsyncOperationPtr<bool> VOSKDebugEnergyService::UpdateAllEnergy() {
    return FlagLogged({POST, "update", {{"update_all_energy", true}}}, "Update All Energy complete. Successful: ");
}

// The sign is passed on unchanged, so a negative increment is sent as a negative number.
AsyncOperationPtr<bool> VOSKDebugEnergyService::DebugIncrementEnergy(int increment) {
    return FlagLogged({POST, "update", {{"energy_increment", increment}}},
                      "Debug Increment Energy complete. Successful: ");
}

AsyncOperationPtr<bool> VOSKDebugEnergyService::DebugMaxEnergy() {
    return FlagLogged({POST, "update", {{"energy_to_max", true}}}, "Debug energy to max. Successful: ");
}

AsyncOperationPtr<bool> VOSKDebugEnergyService::ChangeEnergyRecharge(float cooldown, std::string_view energyType) {
    // The cooldown is widened to double for JSON, which keeps the float's exact value: 0.5 stays
    // 0.5, while 0.1 shows its rounding in the later digits.
    return Flag({POST,
                 "set_cooldown",
                 {{"time_to_recharge", static_cast<double>(cooldown)}, {"energy_type", std::string(energyType)}}});
}

// Optional values are left out of the request instead of being sent as a marker. With no time, 0
// presentations and -1 votes, the request holds the photo id and presentations 0, so 0 is a real
// value and a negative number means not given.
AsyncOperationPtr<> VOSKDebugEventsService::UpdateUserEventPhoto(int eventPhotoID, DateTime collectionTime,
                                                                 int presentations, int votes) {
    Json::Object arguments{{"photo_id", eventPhotoID}};
    if (collectionTime) arguments.Set("collection_time", Epoch(*collectionTime));
    if (presentations >= 0) arguments.Set("presentations", presentations);
    if (votes >= 0) arguments.Set("votes", votes);
    return PlainLogged({PATCH, "photo", std::move(arguments)}, "UpdateUserEventPhoto completed");
}

// Takes the timestamp as a plain number and sends it as it is; the caller has to supply the right
// unit. The two refresh methods below use the same verb and path and differ in their key.
AsyncOperationPtr<bool> VOSKDebugFOMOService::SetUserExpireTime(std::int64_t timestamp) {
    return Flag({POST, "", {{"set_user_expire_time", timestamp}}});
}

AsyncOperationPtr<bool> VOSKDebugFOMOService::ForceRefreshGlobalTimer() {
    return Flag({POST, "", {{"force_refresh_global_timer", true}}});
}

AsyncOperationPtr<bool> VOSKDebugFOMOService::ForceRefresh() {
    return Flag({POST, "", {{"force_refresh", true}}});
}

AsyncOperationPtr<> VOSKDebugGachaService::DrawGacha(const std::string& gachaDefID) {
    return PlainLogged({POST, "", {{"gacha_def_id", gachaDefID}}}, "Debug draw gacha complete");
}

AsyncOperationPtr<> VOSKDebugGoingOutService::SkipTimers(int skipAmountSeconds) {
    Json::Object arguments{{"skip_timers", true}};
    // An amount below 1 stands for no limit, so the key is left out: 60 sends the flag and 60
    // seconds, while 0 or -5 sends the flag alone. A small negative slip therefore has the widest
    // effect.
    if (skipAmountSeconds < 1) {
        Log::Info(LogID::CORE, "Skipping all explore timers");
    } else {
        Log::Info(LogID::CORE, "Skipping all explore timers by: {0} seconds", skipAmountSeconds);
        arguments.Set("skip_amount_seconds", skipAmountSeconds);
    }
    return PlainLogged({PATCH, "", std::move(arguments)}, "Debug skip going out timers complete");
}

// Shares its verb and path with SetCharge; the expire time here and the amount there tell the two
// requests apart.
AsyncOperationPtr<> VOSKDebugIVIService::SetIVITimer(const std::string& iviID, std::chrono::sys_seconds nextRefresh) {
    return Plain({POST, "", {{"ref", iviID}, {"expire_time", Epoch(nextRefresh)}}});
}

AsyncOperationPtr<> VOSKDebugIVIService::SetCharge(const std::string& iviID, int newChargeAmount) {
    return Plain({POST, "", {{"ref", iviID}, {"amount", newChargeAmount}}});
}

AsyncOperationPtr<> VOSKDebugInventoryService::UpdateInventory(const std::map<int, int>& inventoryDict, bool) {
    // The badge refresh sits in the callback and not after the call, because the method returns
    // while the request may still be running and the badge would be drawn from the old inventory.
    return Plain({POST, "", {{"items", Quantities(inventoryDict)}}}, [] {
        Log::Info(LogID::SERVER_API, "Debug update inventory items complete");
        RefreshCustomizeBadge();
    });
}

// Sends the same body as UpdateInventory but with PATCH instead of POST, so the verb alone
// separates the two. Swapping it would turn one operation into the other.
AsyncOperationPtr<> VOSKDebugInventoryService::ChangeInventory(const std::map<int, int>& inventoryDict) {
    return Plain({PATCH, "", {{"items", Quantities(inventoryDict)}}}, [] {
        Log::Info(LogID::SERVER_API, "VOSKDebugInventoryService: Changing inventory in place complete");
        RefreshCustomizeBadge();
    });
}

AsyncOperationPtr<> VOSKDebugItemLevelService::UpdateItemLevel(const std::vector<int>& itemIDs, int level) {
    return PlainLogged({POST, "", {{"item_ids", IntList(itemIDs)}, {"level", level}}},
                       "Debug update Item Level complete");
}

// The callback reduces the reply to whether the request succeeded; the entries themselves are not
// read here. GetLeaderboardRewards does the same for an event id.
AsyncOperationPtr<bool> VOSKDebugLeaderboardService::GetLeaderboardEntries(const std::string& trendID) {
    return Record(Call{GET, "get_leaderboard", {{"ref_id", trendID}}}, [](const Request& request) {
        Log::Info(LogID::SERVER_API, "GetLeaderboardEntries complete");
        return request.IsSuccessful();
    });
}

AsyncOperationPtr<bool> VOSKDebugLeaderboardService::GetLeaderboardRewards(const std::string& eventID) {
    return Record(Call{GET, "get_leaderboard_rewards", {{"ref_id", eventID}}}, [](const Request& request) {
        Log::Info(LogID::SERVER_API, "GetLeaderboardEntries complete");
        return request.IsSuccessful();
    });
}

// The mission calls put the action in the path and the target in the body. Methods on a whole
// mission send mission_id, those on one objective send objective_id, and mixing them up would
// compile, as both are plain ints.
AsyncOperationPtr<> VOSKDebugMissionsService::CompleteMission(int missionId) {
    return Plain({POST, "complete_mission", {{"mission_id", missionId}}});
}

AsyncOperationPtr<> VOSKDebugMissionsService::ReplaceMission(int missionId) {
    return Plain({POST, "replace_mission", {{"mission_id", missionId}}});
}

AsyncOperationPtr<> VOSKDebugMissionsService::CompleteObjective(int objectiveId) {
    return Plain({POST, "complete_objective", {{"objective_id", objectiveId}}});
}

AsyncOperationPtr<> VOSKDebugMissionsService::ExpireMission(int missionId) {
    return Plain({POST, "expire_mission", {{"mission_id", missionId}}});
}

AsyncOperationPtr<> VOSKDebugMissionsService::ReplaceObjective(int objectiveID, const std::string& newObjective) {
    return Plain({POST, "replace_objective", {{"objective_id", objectiveID}, {"new_objective", newObjective}}});
}

// Sends the count as the new value, not as a step: passing 3 asks for a count of 3 whatever it was
// before.
AsyncOperationPtr<> VOSKDebugMissionsService::SetObjective(int objectiveID, int newObjectiveCount) {
    return Plain({POST, "set_objective", {{"objective_id", objectiveID}, {"count", newObjectiveCount}}});
}

AsyncOperationPtr<> VOSKDebugPhotoNodeService::LockNodes(int lockFrom) {
    return Plain({POST, "lock", {{"lock_from", lockFrom}}});
}

// The reward flag goes along in the same request, so unlocking with and without rewards uses one
// path.
AsyncOperationPtr<> VOSKDebugPhotoNodeService::UnlockNodes(int skipTo, bool giveRewards) {
    return Plain({POST, "unlock", {{"skip_to", skipTo}, {"give_rewards", giveRewards}}});
}

AsyncOperationPtr<VOSKOnlineService::Reward> VOSKDebugPhotoNodeService::DebugSimulatePhotoRewards(
    const std::string& nodeID) {
    return Record(Call{POST, "simulate", {{"reference_id", nodeID}}}, [](const Request& request) {
        Log::Info(LogID::SERVER_API, "Simulate PhotoNode Reward Complete");
        // Gives null if the request failed, so the caller has to test the reward before reading
        // it.
        return request.IsSuccessful() ? ReadReward(request.SuccessData()) : nullptr;
    });
}

AsyncOperationPtr<bool> VOSKDebugPhotoService::SetOverwriteLikes(int likes) {
    return Flag({POST, "overwrite_likes", {{"overwrite_likes", likes}}});
}

AsyncOperationPtr<> VOSKDebugProgressionService::ClaimAllLevels() {
    return Plain({POST, "", {}});
}

// The space is part of the path and the prop is in the body: space 7 and prop 31 post prop_id 31
// to prop_spaces/7.
AsyncOperationPtr<> VOSKDebugSanctuaryService::SetPropInSpace(int spaceID, int propID) {
    return PlainLogged({POST, Format("prop_spaces/{0}", spaceID), {{"prop_id", propID}}},
                       "Debug set prop in space complete");
}

// Names no space or prop, so the request cannot be narrowed to a single build.
AsyncOperationPtr<> VOSKDebugSanctuaryService::SkipPropBuilds() {
    return PlainLogged({PATCH, "prop/skip", {}}, "Skip prop builds complete");
}

AsyncOperationPtr<> VOSKDebugSanctuaryService::RandomiseSanctuary() {
    return PlainLogged({POST, "randomise", {}}, "Randomise Sanctuary complete");
}

// Uses the same path and key as the leaderboard service's method of this name, but belongs to the
// trends service. It too reports just success or failure.
AsyncOperationPtr<bool> VOSKDebugTrendsService::GetLeaderboardEntries(const std::string& trendID) {
    return Record(Call{GET, "get_leaderboard", {{"ref_id", trendID}}}, [](const Request& request) {
        Log::Info(LogID::SERVER_API, "GetLeaderboardEntries complete");
        return request.IsSuccessful();
    });
}

AsyncOperationPtr<bool> VOSKDebugUserCatService::ChangeKittenTimer(int catID, std::int64_t kittenTimestamp) {
    return Flag({PATCH, "cats", {{"cat_id", catID}, {"kitten_timer", kittenTimestamp}}});
}

AsyncOperationPtr<int> VOSKDebugUserCatService::AddCat(const Json::Object& catData) {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    // Without an online manager or a signed-in user the owner is sent as 0, and the request still
    // goes out.
    const std::int64_t owner = online && online->SolvaneUser() ? online->SolvaneUser()->SolvaneID : 0;
    return Record(Call{POST, "cats", {{"owner_id", owner}, {"new_cat", catData}}}, [](const Request& request) {
        const Json& cat = request.SuccessData()["cat"];
        // The new cat's id is returned when the reply has a cat object with an id in it. A failed
        // request, a missing cat or an id that is no integer gives -1, which callers have to check
        // for.
        return request.IsSuccessful() && cat.IsObject() && cat.Contains("id") ? cat["id"].IntOr(-1) : -1;
    });
}

AsyncOperationPtr<> VOSKDebugUserService::Login() {
    return PlainLogged({GET, "login", {{"ignore_version", BalancingManager::Instance()->GetLoginBalancingVersion()}}},
                       "Login complete");
}

// The flag is sent as the text "True" and not as a JSON boolean, so keep the quotes.
// MaxCatPopulationLimit uses the same verb, path and flag, and differs in sending max in place of
// increment.
AsyncOperationPtr<bool> VOSKDebugUserService::IncrementCatPopulationLimit(bool increment) {
    return Record(Call{PATCH, "", {{"population_upgrade", "True"}, {"increment", TrueOrFalse(increment)}}},
                  [](const Request& request) {
                      Log::Info(LogID::SERVER_API, "Debug IncrementCatPopulationLimit complete");
                      return request.IsSuccessful();
                  });
}

AsyncOperationPtr<bool> VOSKDebugUserService::MaxCatPopulationLimit(bool max) {
    return Record(Call{PATCH, "", {{"population_upgrade", "True"}, {"max", TrueOrFalse(max)}}},
                  [](const Request& request) {
                      Log::Info(LogID::SERVER_API, "Debug MaxCatPopulationLimit complete");
                      return request.IsSuccessful();
                  });
}

// The versions go out as one array in the order given, and an empty list sends an empty array.
AsyncOperationPtr<bool> VOSKDebugUserService::UpdateBalancingVersion(const std::vector<std::string>& versions) {
    return Record(
        Call{PATCH, "update_balancing_version", {{"balancing_version", Json::Array(versions.begin(), versions.end())}}},
        [](const Request&) { return false; });
}

AsyncOperationPtr<bool> VOSKDebugUserService::AdjustLoginDate(int seconds) {
    return Record(Call{POST, "modify_login_time", {{"seconds", seconds}}}, [](const Request& request) {
        Log::Info(LogID::SERVER_API, "Debug AdjustLoginDate complete");
        return request.IsSuccessful();
    });
}

// This and the next two methods share the daily_login path. DELETE marks the clearing, while the
// two POST requests are told apart by their key, time or days.
AsyncOperationPtr<bool> VOSKDebugUserService::ClearClaimedRewards() {
    return Record(Call{DELETE, "daily_login", {}}, [](const Request& request) {
        Log::Info(LogID::SERVER_API, "Debug AdjustLoginDate complete");
        return request.IsSuccessful();
    });
}

AsyncOperationPtr<bool> VOSKDebugUserService::SetCompletionTime(int seconds) {
    return Record(Call{POST, "daily_login", {{"time", seconds}}}, [](const Request& request) {
        Log::Info(LogID::SERVER_API, "Debug AdjustLoginDate complete");
        return request.IsSuccessful();
    });
}

AsyncOperationPtr<bool> VOSKDebugUserService::ModifyLoginDay(int days) {
    return Record(Call{POST, "daily_login", {{"days", days}}}, [](const Request& request) {
        Log::Info(LogID::SERVER_API, "Debug AdjustLoginDate complete");
        return request.IsSuccessful();
    });
}

// Level and XP travel together and are not checked here. DebugUpdateUserXPUI passes them through
// its ladder first, so that the XP fits the level.
AsyncOperationPtr<> VOSKDebugUserXPService::UpdateUserXP(int level, int xp) {
    return PlainLogged({POST, "", {{"xp", xp}, {"level", level}}}, "Debug update user XP complete");
}

AsyncOperationPtr<> VOSKDebugWalletService::UpdateWallet(const std::map<std::string, int>& walletDict) {
    Json::Object arguments;
    // Each currency name becomes a top-level key, and a currency that is not in the map is not
    // mentioned at all. The names therefore have to match the server's; the wallet page takes them
    // from the enum.
    for (const auto& [currency, amount] : walletDict) arguments.Set(currency, amount);
    return PlainLogged({POST, "", std::move(arguments)}, "Debug update wallet complete");
}

}  // namespace VOSK::Online
