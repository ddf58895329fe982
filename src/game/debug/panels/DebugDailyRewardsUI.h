#pragma once

#include <cstdint>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

namespace Ombrel::UI {
class SmartText;
}

/// The daily-login page: the days since the player's first login and the last claimed reward day; it moves the last
/// claim's time, adds claimed days, sets when the last day was claimed, or forgets the claims.
class DebugDailyRewardsUI : public DebugPage {
public:
    static void Describe(Type<DebugDailyRewardsUI>& type);

    /// Whole days from the first login to now, rounded down.
    static std::int64_t DaysSince(std::int64_t firstLoginUnixSeconds, std::int64_t nowUnixSeconds);

    void AdjustLoginTime(int hours);
    void ModifyLoginDay(int days);
    void SetCollectionTime(int seconds);
    void ClearClaimedRewards();

protected:
    void OnEnable() override;

private:
    void Show();
    Routine AdjustTimeRoutine(int seconds);
    Routine ModifyLoginDayRoutine(int days);
    Routine SetCollectionTimeRoutine(int seconds);
    Routine ClearClaimedRewardsRoutine();

    Handle<Ombrel::UI::SmartText> m_currentDay, m_claimedRewards;
};
