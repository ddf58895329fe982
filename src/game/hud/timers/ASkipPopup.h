#pragma once

#include <map>

#include "game/app/views/VOSKUIPopup.h"
#include "game/model/timers/SkippableTimer.h"

class CostContainerComposite;
class TextGraphic;

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// What the two skip confirmations share: a countdown, the price of finishing now, and paying it. Both take
/// `SkipConfirmationParams`, and stay open when the time runs out.
class ASkipPopup : public VOSKUIPopup {
public:
    using EnterParams = SkipConfirmationParams;

    static void Describe(Type<ASkipPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnFocusRegained() override;

protected:
    /// Once the timer is known, before the first tick.
    virtual void Begin() = 0;
    /// On every tick at which there is a row.
    virtual void UpdateButtons() {}
    /// In premium currency. What is shown is what is checked.
    virtual int Price() const;

    void StartTicking();
    void StopTicking() { StopRoutine(m_ticking); }
    /// Logs when there is no row to take a price from.
    bool CanSkip() const;
    /// Closes and sends the skip, unless the player cannot pay.
    bool TryCompleteTimer();

    Handle<Ombrel::UI::LocaliseTextBase> m_headerText;

    SkippableTimer m_timer;
    SkippableTimer::RowPtr m_currentSkipTimerData;

private:
    Routine Tick();
    Routine CloseOnceOpen();
    void Refresh();

    Handle<TextGraphic> m_timerText;
    Handle<CostContainerComposite> m_cost;
    Handle<SceneObject> m_freeText;

    RoutineHandle m_ticking;
};
