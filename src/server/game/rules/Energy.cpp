/*
 * Recharge is worked out on reading, with no timer: a row keeps an amount and the start of the
 * running charge period, and Current derives the present state from the time passed. The writers
 * take what they keep from Current and save through Store, which also refreshes the energies in
 * the reply.
 */
#include "server/game/rules/Energy.h"

#include "server/game/rules/Wallet.h"

namespace Server::Energy {

namespace {

struct State {
    std::int64_t amount;
    std::int64_t chargeStart;
};

int Period(const Json& definition) {
    // At least 1, since Current divides by it.
    return std::max(1, definition["charge_time_secs_short"].AsInt());
}

/// What is stored, recharged up to now.
State Current(Call& call, std::string_view type) {
    const Json& definition = Definition(call, type);
    const auto stored = call.database.QueryOne(
        "SELECT amount, charge_start FROM energies WHERE user_id = ? AND type = ?", {call.userId, type});
    // Nothing is written here, so the charge start moves with each read until the first Store.
    if (!stored) return {std::max(0, definition["starting_amount"].AsInt()), call.now};

    const State state{stored->at(0).Long(), stored->at(1).Long()};
    const std::int64_t capacity = definition["max"].AsLong();
    // The start can lie in the future after SetSecondsToNextCharge with more than a period; that
    // counts as no periods.
    const std::int64_t periods = std::max<std::int64_t>(0, call.now - state.chargeStart) / Period(definition);
    const std::int64_t charged = state.amount + periods * definition["energy_per_charge_period"].AsLong();
    // A full energy does not charge, so its first period begins when some of it is spent.
    if (charged >= capacity) return {std::max(state.amount, capacity), call.now};
    // Only whole periods move the start, so a part period is kept: with a period of 600, 1500
    // seconds give 2 charges and leave 300 running.
    return {charged, state.chargeStart + periods * Period(definition)};
}

void Store(Call& call, std::string_view type, const State& state) {
    call.database.Execute("INSERT OR REPLACE INTO energies VALUES (?, ?, ?, ?)",
                          {call.userId, type, std::clamp<std::int64_t>(state.amount, 0, MaxAmount), state.chargeStart});
    Send(call);
}

}  // namespace

const Json& Definition(Call& call, std::string_view type) {
    const Json* definition = call.tables.Find("energy_def", {{"energy_type", type}});
    if (!definition) throw BadArgument("No such energy");
    return *definition;
}

int Amount(Call& call, std::string_view type) {
    return static_cast<int>(Current(call, type).amount);
}

// Replaces the amount but keeps the progress of the running period.
void Set(Call& call, std::string_view type, std::int64_t amount) {
    Store(call, type, {amount, Current(call, type).chargeStart});
}

void Spend(Call& call, std::string_view type, int amount) {
    const int held = Amount(call, type);
    if (held < amount) {
        const auto error = type == Photo ? GameError::NotEnoughPhotoEnergy : GameError::NotEnoughBreedingEnergy;
        throw Refusal(error, "Not enough energy").Correcting(Send);
    }
    Set(call, type, held - amount);
}

void SetSecondsToNextCharge(Call& call, std::string_view type, int seconds) {
    // Backdates the start so that the period ends in `seconds`: for 60 of 600, it began 540
    // seconds ago.
    Store(call, type, {Amount(call, type), call.now + seconds - Period(Definition(call, type))});
}

void Send(Call& call) {
    Json::Array energies;
    for (const Json& definition : call.tables.Rows("energy_def")) {
        const std::string& type = definition["energy_type"].AsString();
        const State state = Current(call, type);
        energies.push_back(
            Json::Object{{"energy_type_id", type}, {"amount", state.amount}, {"charge_start_time", state.chargeStart}});
    }
    call.reply["user_energy"] = std::move(energies);
}

}  // namespace Server::Energy
