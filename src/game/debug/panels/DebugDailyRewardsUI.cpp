/*
 * Shows the player's login day and last claimed reward day, and changes them through the debug
 * user service. Each button method starts a routine that turns input off, awaits one server call,
 * lets a frame pass and then calls Show. The page keeps no copy of the values: Show reads them
 * afresh from the current user, on enabling and after each change.
 */
#include "game/debug/panels/DebugDailyRewardsUI.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "game/app/input/EnableInputScope.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugDailyRewardsUI)

namespace {

using VOSK::Online::GetService;
using VOSK::Online::VOSKDebugUserService;

constexpr std::int64_t SecondsPerDay = 86'400;

/// Input off while the server works, without a spinner.
EnableInputScope Blocking(std::string_view message) {
    return EnableInputScope(false, message, false, 0.5f);
}

}  // namespace

void DebugDailyRewardsUI::Describe(Type<DebugDailyRewardsUI>& type) {
    type.Base<DebugPage>()
        .Required("currentDay", &DebugDailyRewardsUI::m_currentDay)
        .Required("claimedRewards", &DebugDailyRewardsUI::m_claimedRewards)
        .Method("AdjustLoginTime", &DebugDailyRewardsUI::AdjustLoginTime)
        .Method("ModifyLoginDay", &DebugDailyRewardsUI::ModifyLoginDay)
        .Method("SetCollectionTime", &DebugDailyRewardsUI::SetCollectionTime)
        .Method("ClearClaimedRewards", &DebugDailyRewardsUI::ClearClaimedRewards);
}

// Integer division rounds towards zero, so a negative span is rounded up as a positive number and
// then negated. 86,399 seconds give day 0 and 86,400 give day 1; one second before the first login
// gives -((1 + 86,399) / 86,400) = -1.
std::int64_t DebugDailyRewardsUI::DaysSince(std::int64_t firstLogin, std::int64_t now) {
    const std::int64_t seconds = now - firstLogin;
    // Rounded down, before the first login too.
    return seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
}

void DebugDailyRewardsUI::OnEnable() {
    Show();
}

void DebugDailyRewardsUI::Show() {
    // With no current user both texts show a dash; a user without a first login time gets a dash
    // for the day alone.
    const VOSKUser* user = VOSKUser::Current();
    const auto firstLogin = user ? user->FirstLoginTime() : std::nullopt;
    m_currentDay->SetText(
        firstLogin ? std::to_string(DaysSince(firstLogin->ToUnixSeconds(), Utils::GetServerTime().ToUnixSeconds()))
                   : "-");
    m_claimedRewards->SetText(user ? std::to_string(user->ClaimedDailyRewardDay()) : "-");
}

void DebugDailyRewardsUI::AdjustLoginTime(int hours) {
    // The service call takes seconds, so 2 hours are passed on as 7,200. The product must fit an
    // int, which holds up to 596,523 hours.
    StartRoutine(AdjustTimeRoutine(hours * 3'600));
}

void DebugDailyRewardsUI::ModifyLoginDay(int days) {
    StartRoutine(ModifyLoginDayRoutine(days));
}

void DebugDailyRewardsUI::SetCollectionTime(int seconds) {
    StartRoutine(SetCollectionTimeRoutine(seconds));
}

void DebugDailyRewardsUI::ClearClaimedRewards() {
    StartRoutine(ClearClaimedRewardsRoutine());
}

Routine DebugDailyRewardsUI::AdjustTimeRoutine(int seconds) {
    {
        // The inner block ends the scope's life as soon as the server call finishes, before the
        // frame's wait and the redraw. The other three routines are built the same way.
        const auto scope = Blocking("adjusting login time");
        co_await GetService<VOSKDebugUserService>()->AdjustLoginDate(seconds);
    }
    // The texts are read again one frame after the call finishes, not in the same step.
    co_await NextFrame();
    Show();
}

Routine DebugDailyRewardsUI::ModifyLoginDayRoutine(int days) {
    {
        const auto scope = Blocking("");
        co_await GetService<VOSKDebugUserService>()->ModifyLoginDay(days);
    }
    co_await NextFrame();
    Show();
}

Routine DebugDailyRewardsUI::SetCollectionTimeRoutine(int seconds) {
    {
        const auto scope = Blocking("");
        co_await GetService<VOSKDebugUserService>()->SetCompletionTime(seconds);
    }
    co_await NextFrame();
    Show();
}

Routine DebugDailyRewardsUI::ClearClaimedRewardsRoutine() {
    {
        const auto scope = Blocking("Clearing Claimed Rewards");
        co_await GetService<VOSKDebugUserService>()->ClearClaimedRewards();
    }
    co_await NextFrame();
    Show();
}
