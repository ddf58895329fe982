/*
 * Adds or fills energy on the server, and lets a cooldown be composed locally before it is sent.
 * The recharge buttons change m_overrideTime and its text alone; the server learns of the value
 * when _SetTimeToRechargeClick starts its routine. The three server routines hold input off for as
 * long as their call runs.
 */
#include "game/debug/panels/DebugEnergyUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "game/app/input/EnableInputScope.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/ServerTime.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugEnergyUI)

using VOSK::Online::GetService;
using VOSK::Online::VOSKDebugEnergyService;

void DebugEnergyUI::Describe(Type<DebugEnergyUI>& type) {
    type.Base<DebugPage>()
        .Required("overrideText", &DebugEnergyUI::m_overrideText)
        .Method("IncrementEnergy", &DebugEnergyUI::IncrementEnergy)
        .Method("MaxEnergy", &DebugEnergyUI::MaxEnergy)
        .Method("_SetTimeToRechargeClick", &DebugEnergyUI::_SetTimeToRechargeClick)
        .Method("_ChangeRechargeTimeOnClick", &DebugEnergyUI::_ChangeRechargeTimeOnClick)
        .Method("_SetRechargeZeroeOnClick", &DebugEnergyUI::_SetRechargeZeroeOnClick);
}

void DebugEnergyUI::OnEnable() {
    // The chosen time is a member and outlives a closing of the page, so the text is rebuilt from
    // it on enabling.
    m_overrideText->SetText("Cooldown set to: " + Utils::GetTimeString(m_overrideTime, true, false));
}

void DebugEnergyUI::IncrementEnergy(int increment) {
    StartRoutine(IncrementEnergyCoroutine(increment));
}

void DebugEnergyUI::MaxEnergy() {
    StartRoutine(MaxEnergyCoroutine());
}

void DebugEnergyUI::_SetTimeToRechargeClick() {
    StartRoutine(SetTimeToRechargeCoroutine());
}

void DebugEnergyUI::_ChangeRechargeTimeOnClick(int secondsToAdd) {
    // Negative steps are allowed but stop at zero: 30 seconds with -60 added would be -30 and
    // becomes 0.
    m_overrideTime = std::max(0, m_overrideTime + secondsToAdd);
    m_overrideText->SetText("Cooldown set to: " + Utils::GetTimeString(m_overrideTime, true, false));
}

void DebugEnergyUI::_SetRechargeZeroeOnClick() {
    m_overrideTime = 0;
    m_overrideText->SetText("Recharge set to: " + Utils::GetTimeString(0, true, false));
}

Routine DebugEnergyUI::IncrementEnergyCoroutine(int increment) {
    // The scope is a local of the coroutine, so it lasts across the await and ends with the
    // routine.
    const EnableInputScope scope(false, "Debug increment energy", true, 0);
    co_await GetService<VOSKDebugEnergyService>()->DebugIncrementEnergy(increment);
}

Routine DebugEnergyUI::MaxEnergyCoroutine() {
    const EnableInputScope scope(false, "", true, 0);
    co_await GetService<VOSKDebugEnergyService>()->DebugMaxEnergy();
}

Routine DebugEnergyUI::SetTimeToRechargeCoroutine() {
    const EnableInputScope scope(false, "Debug set time to cooldown", true, 0);
    // Sends the time as it stands when the routine reaches this line. A float holds whole seconds
    // exactly up to 16,777,216.
    co_await GetService<VOSKDebugEnergyService>()->ChangeEnergyRecharge(static_cast<float>(m_overrideTime), "Photo");
}
