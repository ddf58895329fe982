#pragma once

#include <string>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

namespace Ombrel::UI {
class SmartText;
}

/// The energy page: photo energy added or filled to its maximum, and the cooldown of the next point overridden.
class DebugEnergyUI : public DebugPage {
public:
    static void Describe(Type<DebugEnergyUI>& type);

    void IncrementEnergy(int increment);
    void MaxEnergy();
    void _SetTimeToRechargeClick();
    void _ChangeRechargeTimeOnClick(int secondsToAdd);
    void _SetRechargeZeroeOnClick();

    int OverrideTime() const { return m_overrideTime; }

protected:
    void OnEnable() override;

private:
    Routine IncrementEnergyCoroutine(int increment);
    Routine MaxEnergyCoroutine();
    Routine SetTimeToRechargeCoroutine();

    Handle<Ombrel::UI::SmartText> m_overrideText;
    /// Seconds, never below 0.
    int m_overrideTime = 0;
};
