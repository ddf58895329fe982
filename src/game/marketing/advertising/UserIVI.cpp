/*
 * Keeps how many uses of each rewarded offer the player has and works out their recharge from the
 * server time. Load reads the server's charges into one shared state per id, and each loaded state
 * then goes to CheckNextRefresh. That keeps a single refresh time for all offers and passes it on
 * to the market badge.
 */
#include "game/model/UserIVI.h"

#include <cmath>

#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/model/ServerTime.h"
#include "lib/backend/core/Helpers.h"

namespace Helpers = Ombrel::Solvane::Helpers;

void UserIVI::IVIState::Load(const Json& charge) {
    ID = Helpers::ValueOr(charge, "ivi_id", "");
    Amount = Helpers::ValueOr(charge, "amount", 0);
    // Without a readable time the state keeps the LastRecharge it had.
    if (const auto time = Helpers::ToNumber<int64_t>(charge["last_recharged"])) {
        LastRecharge = Helpers::EpochTimeToUTCTime(*time);
    }
    RewardData = BalancingManager::Get<IVIRewardBalancingData>().Find(ID);
}

bool UserIVI::IVIState::IsMaxed() const {
    // An offer without balancing data counts as full. The methods below rely on this: once past
    // IsMaxed they read RewardData without a check of their own.
    return !RewardData || Amount >= RewardData->IVIMax;
}

void UserIVI::IVIState::RefreshAmount() {
    if (IsMaxed() || RewardData->IVIRecharge < 1) return;
    // Only whole periods count. With a period of 3600 and 9000 seconds gone, Amount rises by 2 and
    // LastRecharge moves on by 7200, so the other 1800 seconds still count towards the next use.
    const double periods = std::floor((Utils::GetServerTime() - LastRecharge).TotalSeconds() / RewardData->IVIRecharge);
    if (periods < 1) return;
    // The limit is applied while the sum is still a double, so a very long absence cannot overflow
    // the int.
    Amount = static_cast<int>(std::min<double>(Amount + periods, RewardData->IVIMax));
    LastRecharge = LastRecharge.AddSeconds(periods * RewardData->IVIRecharge);
}

DateTime UserIVI::IVIState::TimeToFull() const {
    if (IsMaxed()) return LastRecharge;
    return LastRecharge.AddSeconds(static_cast<double>(RewardData->IVIRecharge) * (RewardData->IVIMax - Amount));
}

std::optional<DateTime> UserIVI::IVIState::NextRefresh() const {
    // An offer without a recharge period never recharges, so nothing is due.
    if (IsMaxed() || RewardData->IVIRecharge < 1) return std::nullopt;
    return LastRecharge.AddSeconds(RewardData->IVIRecharge);
}

void UserIVI::Load(const Json& charges) {
    if (charges.IsObject()) LoadOne(charges);
    for (const Json& charge : charges.Elements()) LoadOne(charge);
}

void UserIVI::LoadOne(const Json& charge) {
    // A known id is updated in place, so pointers handed out earlier by Get see the new values.
    auto state = Get(Helpers::ValueOr(charge, "ivi_id", ""));
    if (!state) state = m_iviStates.emplace_back(std::make_shared<IVIState>());
    state->Load(charge);
    CheckNextRefresh(*state);
}

std::shared_ptr<UserIVI::IVIState> UserIVI::Get(std::string_view id) const {
    const auto state = std::ranges::find(m_iviStates, id, &IVIState::ID);
    return state == m_iviStates.end() ? nullptr : *state;
}

void UserIVI::CheckNextRefresh() {
    for (const auto& state : m_iviStates) CheckNextRefresh(*state);
}

void UserIVI::CheckNextRefresh(const IVIState& state) {
    const auto next = state.NextRefresh();
    if (!next) return;
    const DateTime now = Utils::GetServerTime();
    // A stored time still to come gives way only to one strictly closer to now, on either side of it.
    const auto distance = [now](DateTime time) { return std::abs((time - now).TotalSeconds()); };
    if (m_nextRefresh && *m_nextRefresh >= now && distance(*next) >= distance(*m_nextRefresh)) return;
    m_nextRefresh = next;
    if (const auto& badging = GameContext::Instance()->BadgingManager) badging->SetMarketIVIBadge(*next);
}
