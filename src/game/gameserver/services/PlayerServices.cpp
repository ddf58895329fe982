/*
 * Turns actions on the player's account, energy, inventory and purchases into calls to the game
 * server, and makes that server the source of the balancing tables. Each service method puts
 * together a verb, a path and arguments, then hands them to a base class helper: Plain yields no
 * value, Flag yields a bool, and Record builds its result in a callback. Balancing data take
 * another way back: Fetch only sends the request, and the tables reach the manager through the
 * handlers that Listen registers, so Listen must have run before a reply is dispatched.
 */
#include "game/gameserver/services/PlayerServices.h"

#include "game/balancing/BalancingManager.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "lib/backend/core/Helpers.h"
#include "lib/core/JSON.h"

namespace VOSK::Online {

namespace {

/// The tables arrive in the replies' messages, and the balancing service asks for them.
class ServerBalancing final : public IBalancingSource {
public:
    void Listen(BalancingManager& manager) override {
        // Each kind of message has its own key and its own handler, so settings, data and version
        // may arrive separately or together.
        auto& dispatcher = *MessageDispatcher::Instance();
        dispatcher.AddMessageHandler(std::string(BalancingManager::SettingsKey), &manager,
                                     &BalancingManager::OnBalancingSettingsReceived);
        dispatcher.AddMessageHandler(std::string(BalancingManager::DataKey), &manager,
                                     &BalancingManager::OnBalancingDataReceived);
        dispatcher.AddMessageHandler(std::string(BalancingManager::VersionKey), &manager,
                                     &BalancingManager::OnBalancingVersionReceived);
    }

    void Fetch(int64_t cachedServerVersion) override {
        // The returned operation is dropped because it carries no value; the tables come in
        // through the handlers above.
        GetService<VOSKBalancingService>()->GetBalancingData(cachedServerVersion);
    }
};

// Only the initialiser's side effect matters: it installs the source during static initialisation,
// before any service here is used. The source is a function-local static, so the pointer given to
// the manager stays valid after the lambda returns.
[[maybe_unused]] const bool s_balancingFromServer = [] {
    static ServerBalancing source;
    BalancingManager::SetSource(&source);
    return true;
}();

}  // namespace

AsyncOperationPtr<> VOSKUserService::Login() {
    return Plain({GET, "login", {{"ignore_version", BalancingManager::Instance()->GetLoginBalancingVersion()}}});
}

AsyncOperationPtr<> VOSKUserService::ReLogin() {
    return Plain({POST, "relogin"});
}

// The server wants this flag and the next as text.
AsyncOperationPtr<bool> VOSKUserService::UpgradeCatPopulationLimit() {
    return Flag({PATCH, "", {{"population_upgrade", "True"}}});
}

AsyncOperationPtr<bool> VOSKUserService::ConfirmPlayerHasSeenRateGame() {
    return Flag({PATCH, "", {{"rate_game_seen", "True"}}});
}

AsyncOperationPtr<bool> VOSKUserService::SetUserMigrationData(const Json::Object& migrationData) {
    // Sent as one string of JSON text, not as a nested object.
    return Flag({PATCH, "", {{"migration_data", Ombrel::Core::JSON::Serialise(migrationData)}}});
}

AsyncOperationPtr<bool> VOSKUserService::RenameClub(const std::string& newName, int clubIconIndex) {
    // Name and icon travel together, so a caller changing one must pass the current value of the
    // other.
    const Json::Object arguments{{"update_social_profile_details", true},
                                 {"social_profile_name", newName},
                                 {"social_profile_icon_index", clubIconIndex}};
    return Flag({PATCH, "", arguments});
}

AsyncOperationPtr<std::optional<Json::Object>> VOSKUserService::GetIdentifier(std::int64_t solvaneId,
                                                                              std::string token) {
    Json::Object arguments{{"solvane_id", solvaneId}};
    // The key is left out when there is no token, so the server never sees an empty one.
    if (!token.empty()) arguments.Set("token", std::move(token));
    return Record({GET, "identifier", std::move(arguments)}, [](const Request& request) {
        return Ombrel::Solvane::Helpers::ToTyped<Json::Object>(request.SuccessData()["identifier"]);
    });
}

AsyncOperationPtr<> VOSKBalancingService::GetBalancingData(std::int64_t cachedServerVersion) {
    return Plain({GET, "", {{"ignore_version", cachedServerVersion}}});
}

AsyncOperationPtr<> VOSKWalletService::GetWallet() {
    return Plain({GET});
}

AsyncOperationPtr<bool> VOSKEnergyService::RefillEnergy(EnergyType energyType) {
    // A marker rather than an amount, sent as it is in purchase_amount.
    constexpr int UntilFull = -1;
    return Flag({POST, "", {{"purchase_amount", UntilFull}, {"energy_type", EnumName(energyType)}}});
}

AsyncOperationPtr<bool> VOSKEnergyService::UpdateAllEnergy() {
    return Flag({POST, "", {{"update_all_energy", true}}});
}

AsyncOperationPtr<bool> VOSKInventoryService::SellInventoryItems(int id, int quantity) {
    // The id goes into the path and the quantity into the arguments: selling 3 of item 42 sends
    // DELETE on "42" with quantity 3.
    return Flag({DELETE, std::to_string(id), {{"quantity", quantity}}});
}

AsyncOperationPtr<bool> VOSKInventoryService::LevelUpItem(int id, int targetLevel) {
    return Flag({PATCH, std::to_string(id), {{"level_up_target_level", targetLevel}}});
}

AsyncOperationPtr<bool> VOSKBuyMissingCostsService::BuyMissingCosts(const std::string& costID,
                                                                    const Json::Object& meta) {
    return Flag({POST, "", {{"cost_id", costID}, {"anx_meta", meta}}});
}

AsyncOperationPtr<bool> VOSKBuyMissingCostsService::BuyMissingCosts(int softCurrency, const Json::Object& meta) {
    Call call{POST, "", {{"anx_meta", meta}}};
    // Zero or less leaves "sc" out, yet the call is still sent: 500 gives "sc" 500 beside the
    // meta, while 0 gives the meta alone.
    if (softCurrency > 0) call.arguments.Set("sc", softCurrency);
    return Flag(call);
}

AsyncOperationPtr<bool> VOSKBuyMissingCostsService::BuyMissingBreedingTickets(int count, const Json::Object& meta) {
    return Flag({POST, "breeding_currency", {{"anx_meta", meta}, {"count", count}}});
}

}  // namespace VOSK::Online
