/*
 * Sells energy for premium currency up to the type's maximum, and lets admins set amounts and the
 * recharge time directly. Refill does the adding and hands back a price, which the public route
 * spends and the admin route drops. Both update routes end by sending the player's energy.
 */
#include "server/game/rules/Energy.h"
#include "server/game/rules/Wallet.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

/// The "purchase_amount" that buys whatever is missing.
constexpr int AllThatIsMissing = -1;

/// Returns the price of what it added.
std::int64_t Refill(Call& call) {
    const std::string& type = call.arguments.Text("energy_type");
    const Json& definition = Energy::Definition(call, type);
    const int wanted = call.arguments.Int("purchase_amount");
    if (wanted < 1 && wanted != AllThatIsMissing) throw BadArgument("Not an amount");

    const int held = Energy::Amount(call, type);
    // Energy above the maximum counts as nothing missing, so it is neither cut down nor charged
    // for. With a maximum of 10, holding 7 and asking for 5 adds and charges 3; holding 12 adds 0
    // at a price of 0.
    const int missing = std::max(0, definition["max"].AsInt() - held);
    const int added = wanted == AllThatIsMissing ? missing : std::min(wanted, missing);
    Energy::Set(call, type, held + added);
    return added * definition["pc_cost_per_energy"].AsLong();
}

void Update(Call& call) {
    // With the flag set nothing is bought, and the call only reports the energy as it stands.
    if (!call.arguments.Flag("update_all_energy")) Wallet::Spend(call, Currency::Premium, Refill(call));
    Energy::Send(call);
}

void DebugUpdate(Call& call) {
    const Arguments& arguments = call.arguments;
    if (arguments.Has("energy_type")) {
        Refill(call);
    } else if (arguments.Has("energy_increment")) {
        const std::int64_t increment = arguments.Int("energy_increment");
        // Photo energy unless another is named.
        const std::string_view type =
            arguments.Has("increment_type") ? arguments.Text("increment_type") : Energy::Photo;
        if (type != Energy::Photo && type != Energy::Breeding) throw BadArgument("Not an energy type");
        Energy::Set(call, type, Energy::Amount(call, type) + increment);
    } else if (arguments.Flag("energy_to_max")) {
        for (const Json& energy : call.tables.Rows("energy_def")) {
            Energy::Set(call, energy["energy_type"].AsString(), energy["max"].AsInt());
        }
    } else if (!arguments.Flag("update_all_energy")) {
        throw BadArgument("Nothing to update");
    }
    Energy::Send(call);
}

void DebugSetCooldown(Call& call) {
    const double seconds = call.arguments.Real("time_to_recharge");
    if (seconds < 0 || seconds > MaxAmount) throw BadArgument("Not a time");
    // The cast drops the fraction: 90.7 seconds become 90.
    Energy::SetSecondsToNextCharge(call, call.arguments.Text("energy_type"), static_cast<int>(seconds));
}

}  // namespace

void AddEnergyService(Router& router) {
    router.Add("POST", "energy", Update);
    router.AddAdmin("POST", "debug_energy/update", DebugUpdate);
    router.AddAdmin("POST", "debug_energy/set_cooldown", DebugSetCooldown);
}

}  // namespace Server
