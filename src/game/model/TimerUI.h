#pragma once

#include "engine/base/DateTime.h"
#include "engine/scene/Component.h"

namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
}  // namespace Ombrel::UI

/// A countdown to a moment of the server's time. It is hidden until it is shown.
class TimerUI : public Component {
public:
    static void Describe(Type<TimerUI>& type);

    /// `onTimerComplete` is called once, when a running timer reaches zero.
    void Show(DateTime endTime, std::function<void()> onTimerComplete = {});
    void Show(TimeSpan span, std::function<void()> onTimerComplete = {});
    /// Again, with the same end and callback.
    void Show();
    void Hide();

    DateTime EndTime() const { return m_endTime; }
    void UpdateSecondsRemaining();
    void RefreshTimerText();

private:
    void OnCreate() override;
    void OnDestroy() override { StopTicking(); }
    void StopTicking();
    Routine Tick();

    Handle<SceneObject> m_uiParent;
    Handle<Ombrel::UI::SmartText> m_timerText;
    Handle<Ombrel::UI::LocaliseTextBase> m_localisedTimerText;
    bool m_runningTimer = true;
    bool m_showTimerIcon = true;

    DateTime m_endTime;
    double m_secondsRemaining = -1;
    bool m_isShown = false;
    RoutineHandle m_ticking;
    std::function<void()> m_onTimerComplete;
};
