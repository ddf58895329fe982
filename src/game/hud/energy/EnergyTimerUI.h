#pragma once

#include "engine/scene/Component.h"
#include "game/model/UserEnergy.h"

class TextGraphic;
class TimerUI;

/// Shows one energy as "4/5", with a countdown to the next gain until it is full. It needs no word from the server for
/// that, and goes on counting while it is hidden.
class EnergyTimerUI : public Component {
public:
    static void Describe(Type<EnergyTimerUI>& type);

    void SetEnergyType(EnergyType energyType);
    /// The player's amount when it was last refreshed; a count-up starts from here.
    int DisplayAmount() const { return m_displayAmount; }
    /// Shows the player's amount. While the HUD's counters are paused, only if forced.
    void RefreshEnergyCount(bool forceRefresh);
    /// Shows any amount, for a count-up.
    void SetEnergyData(int amount);

private:
    void OnFirstFrame() override;
    void OnDestroy() override { StopCountdown(); }

    void Init();
    void StopCountdown();
    Routine CountDown();

    EnergyType m_energyType = EnergyType::None;
    Handle<TextGraphic> m_energyAmountText;
    Handle<TimerUI> m_timerUI;
    Handle<TextGraphic> m_amountEarnedEachPeriodText;

    std::shared_ptr<UserEnergy::EnergyState> m_energyState;
    RoutineHandle m_refreshRoutine;
    int m_displayAmount = 0;
};
