#pragma once

#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"
#include "game/model/timers/SkippableTimer.h"

class Badges;
class TextGraphic;

/// The countdown and the skip button of a running timer. A free skip is badged and happens at once; any other is
/// confirmed in the `SkipConfirmationIVIPopup`.
class SkipTimerUI : public Component {
public:
    static void Describe(Type<SkipTimerUI>& type);

    /// `id` is that of the stall or the mission.
    void SetTimer(DateTime endTime, int id);
    void StopTimer();
    void TrySkipTimer();

private:
    void OnDestroy() override { StopTimer(); }
    Routine Tick();

    SkipTimerTypes m_skipTimerType = SkipTimerTypes::Unknown;
    Handle<TextGraphic> m_timerText;
    Handle<Badges> m_badges;
    Binding m_onTimerUpdate;

    SkippableTimer m_timer;
    SkippableTimer::RowPtr m_currentSkipTimerData;
    RoutineHandle m_ticking;
};
