#include "game/marketing/analytics/ANXTracking.h"

#include <array>

#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/VOSKUser.h"
#include "game/model/Wallet.h"
#include "game/model/items/InventoryManager.h"
#include "lib/analytics/Analytics.h"

using Ombrel::Analytics::Analytics;

namespace {

/// The names of the wallet's currencies, by their number.
constexpr std::array<std::string_view, 10> CurrencyKeys = {"None",  "Soft",           "Premium",   "Treats",
                                                           "Items", "UserExperience", "CatSpaces", "PhotoEnergy",
                                                           "CatXP", "BreedingTicket"};

void SendCurrency(bool gained, std::string_view currencyType, int amount, int balance, std::string_view exchangedFor,
                  int catID, std::string_view photoInfo) {
    auto event = Analytics::Event(gained ? "Currency Gained" : "Currency Spent");
    event.AddString("currencyType", currencyType)
        .AddFloat("amount", static_cast<float>(amount))
        .AddString("exchangedFor", exchangedFor)
        .AddFloat("balance", static_cast<float>(balance));
    if (catID != -1) event.AddInt("catID", catID);
    if (!photoInfo.empty()) event.AddString("PhotoInfo", photoInfo);
    event.Send();
}

}  // namespace

void ANXTracking::SendCTAEvent(CTAType type, CTACategory category, std::string_view subCategory,
                               std::string_view impressionName, std::string_view screenName) {
    auto event = Analytics::Event("CTA Event");
    event.AddString("countType", EnumName(type))
        .AddString("CTACategory", EnumName(category))
        .AddString("CTASubCategory", subCategory);
    if (!impressionName.empty()) event.AddString("impressionName", impressionName);
    if (!screenName.empty()) event.AddString("screenName", screenName);
    event.Send();
}

void ANXTracking::SendCurrencyEvent(bool gained, CurrencyType currency, int amount, std::string_view exchangedFor,
                                    int catID) {
    const int index = EnumValue(currency);
    if (index < 0 || index >= static_cast<int>(CurrencyKeys.size())) return;
    const VOSKUser* user = VOSKUser::Current();
    const int balance = user && user->Wallet() ? user->Wallet()->Get(currency) : 0;
    SendCurrency(gained, CurrencyKeys[index], amount, balance, exchangedFor, catID, {});
}

void ANXTracking::SendANXCurrencyEvent(bool gained, ANXCurrencyType currency, int amount, int balance,
                                       std::string_view exchangedFor, int catID, std::string_view currencyTypeOverride,
                                       std::string_view photoInfo) {
    if (amount == 0) return;
    const std::string name = currencyTypeOverride.empty() ? EnumName(currency) : std::string(currencyTypeOverride);
    SendCurrency(gained, name, amount, balance, exchangedFor, catID, photoInfo);
}

void ANXTracking::SendItemGainOrSpendEvent(bool gained, int itemID, int amount, std::string_view exchangedFor,
                                           int catID, std::string_view photoInfo) {
    if (amount == 0) return;
    const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(itemID);
    if (!item) {
        Log::Error(LogID::ANX, "Unknown Item Id: '{0}' from: {1}", itemID, exchangedFor);
        return;
    }
    SendCurrency(gained, "Item_" + item->ANXName, amount, InventoryManager::Current().GetItemQuantity(itemID),
                 exchangedFor, catID, photoInfo);
}
