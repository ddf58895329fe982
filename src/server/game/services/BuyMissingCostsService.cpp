#include "server/game/rules/Rewards.h"
#include "server/game/rules/Stalls.h"
#include "server/game/rules/Wallet.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

void TopUpSoftCurrency(Call& call, std::int64_t total) {
    const std::int64_t missing = total - Wallet::Balance(call, Currency::Soft);
    if (missing <= 0) return;
    const std::int64_t rate = call.tables.Setting("sc_per_pc").AsLong();
    // The settings leave soft currency unpriced unless they give a positive rate.
    if (rate < 1) throw Refusal(GameError::BalancingDataError, "Soft currency has no price");
    Wallet::Spend(call, Currency::Premium, (missing + rate - 1) / rate);
    Wallet::Add(call, Currency::Soft, missing);
}

void TopUpItems(Call& call, const Items& totals) {
    for (const auto& [itemId, total] : totals) {
        const std::int64_t missing = total - Inventory::Quantity(call, itemId);
        if (missing <= 0) continue;
        const std::int64_t price = Inventory::Item(call, itemId)["quickbuy_pc"].AsLong();
        if (price < 1) throw Refusal(GameError::ItemCannotBeQuickBought, "This item is not for sale");
        Wallet::Spend(call, Currency::Premium, price * missing);
        Inventory::SetQuantity(call, itemId, total);
    }
}

/// Buys, with premium currency, what the player lacks for a cost. Paying the cost is another request.
void BuyMissing(Call& call) {
    if (call.arguments.Has("cost_id")) {
        const Json& cost = Rewards::CostRow(call, call.arguments.Text("cost_id"));
        TopUpSoftCurrency(call, cost["cost_sc"].AsInt());
        TopUpItems(call, Inventory::Unpack(cost["cost_items"].AsString()));
    } else {
        const int total = call.arguments.Int("sc");
        if (total < 1) throw BadArgument("Not an amount");
        TopUpSoftCurrency(call, total);
    }
    Wallet::Send(call);
}

/// The price of breeding currency is flat: it buys what one breed lacks, and a breed costs no more than that.
void BuyBreedingCurrency(Call& call) {
    const int count = call.arguments.Int("count");
    if (count < 1 || count > Stalls::TicketsPerBreed) throw BadArgument("More than a breed costs");
    Wallet::Spend(call, Currency::Premium, call.tables.Setting("breeding_currency_price").AsInt());
    Wallet::Add(call, Currency::BreedingCurrency, count);
}

}  // namespace

void AddBuyMissingCostsService(Router& router) {
    router.Add("POST", "buy_missing_costs", BuyMissing);
    router.Add("POST", "buy_missing_costs/breeding_currency", BuyBreedingCurrency);
}

}  // namespace Server
