#pragma once

#include <optional>

#include "game/app/EnergyType.h"
#include "game/gameserver/VOSKOnlineService.h"

// The player's own record and what they have to spend.

namespace VOSK::Online {

class VOSKUserService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "users"; }

    /// The reply carries the player's whole state, and the balancing data unless the cached copy is current.
    AsyncOperationPtr<> Login();
    AsyncOperationPtr<> ReLogin();
    AsyncOperationPtr<bool> UpgradeCatPopulationLimit();
    AsyncOperationPtr<bool> ConfirmPlayerHasSeenRateGame();
    AsyncOperationPtr<bool> SetUserMigrationData(const Json::Object& migrationData);
    AsyncOperationPtr<bool> RenameClub(const std::string& newName, int clubIconIndex);
    /// The summary of a player, by their back-end id: the name and picture of anyone, and the balances and cats of the
    /// player's own account, or of another whose back-end login token is given (the account of a copy in the cloud).
    AsyncOperationPtr<std::optional<Json::Object>> GetIdentifier(std::int64_t solvaneId, std::string token = {});
};

class VOSKBalancingService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "balancing"; }

    AsyncOperationPtr<> GetBalancingData(std::int64_t cachedServerVersion);
};

class VOSKWalletService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "wallet"; }

    AsyncOperationPtr<> GetWallet();
};

class VOSKEnergyService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "energy"; }

    AsyncOperationPtr<bool> RefillEnergy(EnergyType energyType);
    AsyncOperationPtr<bool> UpdateAllEnergy();
};

class VOSKInventoryService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "inventory"; }

    AsyncOperationPtr<bool> SellInventoryItems(int id, int quantity);
    AsyncOperationPtr<bool> LevelUpItem(int id, int targetLevel);
};

/// Covers, with premium currency, what the player lacks for something. `meta` goes to analytics.
class VOSKBuyMissingCostsService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "buy_missing_costs"; }

    AsyncOperationPtr<bool> BuyMissingCosts(const std::string& costID, const Json::Object& meta);
    /// `softCurrency` is the balance to reach, not the amount missing.
    AsyncOperationPtr<bool> BuyMissingCosts(int softCurrency, const Json::Object& meta);
    AsyncOperationPtr<bool> BuyMissingBreedingTickets(int count, const Json::Object& meta);
};

}  // namespace VOSK::Online
