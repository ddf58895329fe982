#pragma once

#include <chrono>
#include <map>
#include <optional>

#include "game/gameserver/services/AdminServices.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/tutorial/DebugNUFService.h"

// The game server's admin operations, for the debug tools: one wrapper for each admin service, below "/admin/v1/".
// They are signed and carry the player's session like every other request, and a QA run's server alone answers them.
// Those that the features use themselves stand in the server link's admin services.

namespace VOSK::Online {

/// The empty date-time: an argument that it stands for is left out.
using DateTime = std::optional<std::chrono::sys_seconds>;

class VOSKDebugBalancingService : public VOSKDebugService {
public:
    struct Versions {
        std::vector<std::string> versions;
        std::vector<std::string> ab_versions;
    };

    std::string_view ServiceURLName() const override { return "balancing"; }

    AsyncOperationPtr<Versions> GetVersions();
};

class VOSKDebugBreedingPairDataService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_breeding_pair"; }

    AsyncOperationPtr<> DebugGetBreedingPairData(int motherID, int fatherID);
};

class VOSKDebugBreedingService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_breeding"; }

    AsyncOperationPtr<> SkipTimers(int secs);
    AsyncOperationPtr<> ResetFreeBreedTimer();
};

class VOSKDebugCatCustomService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_cat_custom"; }

    AsyncOperationPtr<> AddCatCustom(const std::string& id);
};

class VOSKDebugCatLevelService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_cat_level"; }

    AsyncOperationPtr<> UpdateCatLevel(const std::vector<int>& catIDs, int level);
};

class VOSKDebugEnergyService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_energy"; }

    /// By the type's name: "None", "Photo" or "Breeding".
    AsyncOperationPtr<bool> RefillEnergy(std::string_view energyType);
    AsyncOperationPtr<bool> UpdateAllEnergy();
    AsyncOperationPtr<bool> DebugIncrementEnergy(int increment);
    AsyncOperationPtr<bool> DebugMaxEnergy();
    AsyncOperationPtr<bool> ChangeEnergyRecharge(float cooldown, std::string_view energyType);
};

class VOSKDebugEventsService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_events"; }

    /// Only what is given is changed: a time that is not empty, and counts of 0 or more.
    AsyncOperationPtr<> UpdateUserEventPhoto(int eventPhotoID, DateTime collectionTime, int presentations, int votes);
};

class VOSKDebugFOMOService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_fomo"; }

    AsyncOperationPtr<bool> SetUserExpireTime(std::int64_t timestamp);
    AsyncOperationPtr<bool> ForceRefreshGlobalTimer();
    AsyncOperationPtr<bool> ForceRefresh();
};

class VOSKDebugGachaService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_gacha"; }

    /// The reply's "debug_gacha_results" goes to whoever registered for it.
    AsyncOperationPtr<> DrawGacha(const std::string& gachaDefID);
};

class VOSKDebugGoingOutService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_going_out"; }

    /// Below 1 skips them whole.
    AsyncOperationPtr<> SkipTimers(int skipAmountSeconds);
};

class VOSKDebugIVIService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "ivi"; }

    AsyncOperationPtr<> SetIVITimer(const std::string& iviID, std::chrono::sys_seconds nextRefresh);
    AsyncOperationPtr<> SetCharge(const std::string& iviID, int newChargeAmount);
};

class VOSKDebugInventoryService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_inventory"; }

    /// Sets the quantities; the second argument is not sent.
    AsyncOperationPtr<> UpdateInventory(const std::map<int, int>& inventoryDict, bool maxInventory = false);
    /// Adds the quantities, which may be negative.
    AsyncOperationPtr<> ChangeInventory(const std::map<int, int>& inventoryDict);
};

class VOSKDebugItemLevelService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_item_level"; }

    AsyncOperationPtr<> UpdateItemLevel(const std::vector<int>& itemIDs, int level);
};

class VOSKDebugLeaderboardService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_leaderboards"; }

    AsyncOperationPtr<bool> GetLeaderboardEntries(const std::string& trendID);
    AsyncOperationPtr<bool> GetLeaderboardRewards(const std::string& eventID);
};

class VOSKDebugMissionsService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "missions"; }

    AsyncOperationPtr<> CompleteMission(int missionId);
    AsyncOperationPtr<> ReplaceMission(int missionId);
    AsyncOperationPtr<> CompleteObjective(int objectiveId);
    AsyncOperationPtr<> ExpireMission(int missionId);
    AsyncOperationPtr<> ReplaceObjective(int objectiveID, const std::string& newObjective);
    AsyncOperationPtr<> SetObjective(int objectiveID, int newObjectiveCount);
};

class VOSKDebugPhotoNodeService : public AVOSKPhotoNodeService {
public:
    std::string_view ServiceURLName() const override { return "debug_photo_node"; }
    bool AdminAPI() const override { return true; }

    AsyncOperationPtr<> LockNodes(int lockFrom);
    AsyncOperationPtr<> UnlockNodes(int skipTo, bool giveRewards);
    /// The node's rewards without a photo, for a node at the top grade; null when the server refused.
    AsyncOperationPtr<Reward> DebugSimulatePhotoRewards(const std::string& nodeID);
};

class VOSKDebugPhotoService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_photo"; }

    AsyncOperationPtr<bool> SetOverwriteLikes(int likes);
};

class VOSKDebugProgressionService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "progression"; }

    AsyncOperationPtr<> ClaimAllLevels();
};

class VOSKDebugSanctuaryService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_sanctuary"; }

    AsyncOperationPtr<> SetPropInSpace(int spaceID, int propID);
    AsyncOperationPtr<> SkipPropBuilds();
    AsyncOperationPtr<> RandomiseSanctuary();
};

class VOSKDebugTrendsService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_trends"; }

    AsyncOperationPtr<bool> GetLeaderboardEntries(const std::string& trendID);
};

class VOSKDebugUserCatService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_users"; }

    AsyncOperationPtr<bool> ChangeKittenTimer(int catID, std::int64_t kittenTimestamp);
    /// The new cat's id, or -1.
    AsyncOperationPtr<int> AddCat(const Json::Object& catData);
};

class VOSKDebugUserService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_users"; }

    AsyncOperationPtr<> Login();
    AsyncOperationPtr<bool> IncrementCatPopulationLimit(bool increment);
    AsyncOperationPtr<bool> MaxCatPopulationLimit(bool max);
    /// Completes without a result.
    AsyncOperationPtr<bool> UpdateBalancingVersion(const std::vector<std::string>& versions);
    AsyncOperationPtr<bool> AdjustLoginDate(int seconds);
    AsyncOperationPtr<bool> ClearClaimedRewards();
    AsyncOperationPtr<bool> SetCompletionTime(int seconds);
    AsyncOperationPtr<bool> ModifyLoginDay(int days);
};

class VOSKDebugUserXPService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_user_xp"; }

    AsyncOperationPtr<> UpdateUserXP(int level, int xp);
};

class VOSKDebugWalletService : public VOSKDebugService {
public:
    std::string_view ServiceURLName() const override { return "debug_wallet"; }

    /// By currency key, such as "Soft".
    AsyncOperationPtr<> UpdateWallet(const std::map<std::string, int>& walletDict);
};

}  // namespace VOSK::Online
