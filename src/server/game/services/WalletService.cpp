/*
 * Sends the player's balances on request and lets an admin route overwrite them, both replying
 * through Wallet::Send.
 */
#include "server/game/rules/Wallet.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

/// Sets each balance that is named.
void DebugSetBalances(Call& call) {
    for (const auto& [name, value] : call.arguments.All()) {
        const auto currency = ParseEnum<Currency>(name);
        const int amount = call.arguments.Int(name);
        // Zero is accepted, while an unknown name or a negative amount refuses the call before any
        // balances are sent.
        if (!currency || amount < 0) throw BadArgument("Not a currency and an amount: " + name);
        Wallet::Set(call, *currency, amount);
    }
    Wallet::Send(call);
}

}  // namespace

void AddWalletService(Router& router) {
    router.Add("GET", "wallet", Wallet::Send);
    router.AddAdmin("POST", "debug_wallet", DebugSetBalances);
}

}  // namespace Server
