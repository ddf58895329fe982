/*
 * Keeps one state per energy type and asks the server for an update when a unit should have
 * recharged. `Load` merges a message into the states and restarts the routine, which waits for the
 * earliest unit due and then retries the request until it succeeds. Between messages, a state
 * works out its amount and its remaining times from the charge start and its definition row. That
 * arithmetic divides by the period and the amount per period, so it must come after an
 * `IsCharging` check.
 */
#include "game/model/UserEnergy.h"

#include "game/app/CoroutineManager.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/model/ServerTime.h"
#include "lib/backend/core/Helpers.h"

namespace Helpers = Ombrel::Solvane::Helpers;

namespace {

/// The server's clock may be a little behind ours.
constexpr float GraceSeconds = 5;
constexpr float FirstRetrySeconds = 5;
constexpr float LongestRetrySeconds = 300;

std::string TypeName(const Json& energy) {
    return Helpers::ValueOr(energy, "energy_type_id", "");
}

std::shared_ptr<const Balancing::EnergyDefData> FindDefinition(EnergyType type) {
    return BalancingManager::Get<EnergyDefBalancingData>().GetEnergyData(type);
}

TimeSpan Periods(const UserEnergy::EnergyState& state, int64_t count) {
    return TimeSpan(count * state.EnergyDef->ChargeTimeSecsShort * TimeSpan::TicksPerSecond);
}

int64_t PeriodsToFill(const UserEnergy::EnergyState& state) {
    const int64_t perPeriod = state.EnergyDef->EnergyPerChargePeriod;
    // Rounds up, since a part of a period earns nothing: from 3 to a maximum of 10 at 2 per period
    // takes (7 + 1) / 2 = 4 periods.
    return (int64_t{state.EnergyDef->Max} - state.Amount + perPeriod - 1) / perPeriod;
}

}  // namespace

void UserEnergy::EnergyState::Load(const Json& energy) {
    Type = ParseEnum<EnergyType>(TypeName(energy)).value_or(EnergyType::None);
    Amount = Helpers::ValueOr(energy, "amount", -1);
    const auto start = Helpers::ToNumber<int64_t>(energy["charge_start_time"]);
    ChargeStartTime = start ? Helpers::EpochTimeToUTCTime(*start) : DateTime::MinValue();
    EnergyDef = FindDefinition(Type);
}

bool UserEnergy::EnergyState::IsMaxed() const {
    return Amount >= EnergyDef->Max;
}

bool UserEnergy::EnergyState::IsCharging() const {
    return !IsMaxed() && EnergyDef->ChargeTimeSecsShort > 0 && EnergyDef->EnergyPerChargePeriod > 0;
}

void UserEnergy::EnergyState::RefreshAmount() {
    if (!IsCharging()) return;
    // Counts whole periods only: 750 seconds at 300 per period make 2.
    const int64_t periods = (Utils::GetServerTime() - ChargeStartTime).Ticks() / Periods(*this, 1).Ticks();
    if (periods < 1) return;
    // Once enough periods have passed to fill it, the amount is set to the maximum, so it never
    // overshoots, and a large count from a long absence is not narrowed to int.
    Amount = periods < PeriodsToFill(*this) ? Amount + static_cast<int>(periods) * EnergyDef->EnergyPerChargePeriod
                                            : EnergyDef->Max;
    // Moves the start by the periods counted, not to the present, so the part already run is kept:
    // after 750 seconds at 300 per period, 150 still count. It also keeps a second call from
    // adding the same periods again.
    ChargeStartTime = ChargeStartTime + Periods(*this, periods);
}

TimeSpan UserEnergy::EnergyState::GetTimeTillNextEnergyEarned() const {
    if (!IsCharging()) return {};
    const TimeSpan period = Periods(*this, 1);
    const TimeSpan elapsed = Utils::GetServerTime() - ChargeStartTime;
    // With a period of 300 seconds, 120 elapsed leave 180, and exactly 300 leave 0, as that unit
    // is due now. Past that, the next boundary counts: 700 elapsed leave 900 - 700 = 200. Zero is
    // returned once the energy should be full.
    if (elapsed <= period) return period - elapsed;
    const int64_t periods = elapsed.Ticks() / period.Ticks();
    return periods < PeriodsToFill(*this) ? Periods(*this, periods + 1) - elapsed : TimeSpan();
}

TimeSpan UserEnergy::EnergyState::GetTimeTillEnergyFull() const {
    if (!IsCharging()) return {};
    const TimeSpan elapsed = Utils::GetServerTime() - ChargeStartTime;
    // Four periods of 300 seconds with 700 elapsed leave 500; the clamp covers a fill time that
    // has passed.
    return std::max(Periods(*this, PeriodsToFill(*this)) - elapsed, TimeSpan());
}

void UserEnergy::Load(const Json::Array& energies) {
    for (const Json& energy : energies) {
        const auto type = ParseEnum<EnergyType>(TypeName(energy));
        // Entries without a definition are skipped, because the states read `EnergyDef` without a
        // null check.
        if (!type || !FindDefinition(*type)) {
            Log::Error(LogID::BALANCING, "Unknown UserEnergy type: {0}", TypeName(energy));
            continue;
        }
        auto state = GetEnergyState(*type);
        if (!state) state = m_energyStates.emplace_back(std::make_shared<EnergyState>());
        state->Load(energy);
    }
    // The routine's wait was worked out from the old amounts and start times, so it begins anew.
    RefreshEnergy();
}

std::shared_ptr<UserEnergy::EnergyState> UserEnergy::GetEnergyState(EnergyType type) const {
    const auto state = std::ranges::find(m_energyStates, type, &EnergyState::Type);
    return state == m_energyStates.end() ? nullptr : *state;
}

void UserEnergy::RefreshEnergy() {
    // The former routine is stopped first, so that only one waits and asks the server.
    StopRefreshing();
    m_refreshRoutine = CoroutineManager::Instance()->StartRoutine(UpdateServerWhenCharged());
}

void UserEnergy::StopRefreshing() {
    if (m_refreshRoutine && CoroutineManager::Exists()) CoroutineManager::Instance()->StopRoutine(m_refreshRoutine);
}

// The reply's "user_energy" message starts this routine again.
Routine UserEnergy::UpdateServerWhenCharged() {
    std::vector<TimeSpan> waits;
    for (const auto& state : m_energyStates) {
        if (state->IsCharging()) waits.push_back(state->GetTimeTillNextEnergyEarned());
    }
    if (waits.empty()) {
        Log::Info(LogID::CORE, "No energy charging");
        co_return;
    }
    // The shortest wait decides, as one request updates all the energies.
    const auto seconds = static_cast<float>(std::ranges::min(waits).TotalSeconds());
    Log::Info(LogID::CORE, "Energy recharge expected in {0} seconds", static_cast<int64_t>(seconds));
    co_await WaitSeconds(seconds + GraceSeconds);

    // The pauses after failures are 5, 10, 20, 40, 80 and 160 seconds, then 300 each time.
    for (float retry = FirstRetrySeconds;; retry = std::min(retry * 2, LongestRetrySeconds)) {
        Log::Info(LogID::CORE, "Updating energy on server");
        if (co_await VOSK::Online::GetService<VOSK::Online::VOSKEnergyService>()->UpdateAllEnergy()) break;
        co_await WaitSeconds(retry);
    }
    Log::Info(LogID::CORE, "Energy updated");
}
