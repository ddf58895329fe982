/*
 * Keeps an amount and a countdown in step with one EnergyState by polling it. The first frame, a
 * change of type and the user manager's OnEnergyUpdated event all lead to Init, which fetches the
 * state anew and restarts the CountDown routine on it. The HUD's pause flag holds back the amount
 * but not the countdown, so m_displayAmount may lag behind the state's Amount until a forced
 * refresh.
 */
#include "game/hud/energy/EnergyTimerUI.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/TimerUI.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"

VELMORA_TYPE(EnergyTimerUI)

void EnergyTimerUI::Describe(Type<EnergyTimerUI>& type) {
    type.Optional("energyType", &EnergyTimerUI::m_energyType)
        .Optional("energyAmountText", &EnergyTimerUI::m_energyAmountText)
        .Optional("timerUI", &EnergyTimerUI::m_timerUI)
        .Optional("amountEarnedEachPeriodText", &EnergyTimerUI::m_amountEarnedEachPeriodText);
}

void EnergyTimerUI::OnFirstFrame() {
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        users->OnEnergyUpdated.Subscribe(this, &EnergyTimerUI::Init);
    }
    SetEnergyType(m_energyType);
}

void EnergyTimerUI::SetEnergyType(EnergyType energyType) {
    m_energyType = energyType;
    Init();
    // While the counters are paused, Init leaves m_displayAmount as it was, perhaps from another
    // energy, so it is set here whatever the pause.
    if (m_energyState) m_displayAmount = m_energyState->Amount;
}

void EnergyTimerUI::Init() {
    StopCountdown();
    const VOSKUser* user = VOSKUser::Current();
    m_energyState = user ? user->Energy().GetEnergyState(m_energyType) : nullptr;
    if (!m_energyState) return;

    if (m_amountEarnedEachPeriodText) {
        m_amountEarnedEachPeriodText->SetNumbers("+{0:N0}", {m_energyState->EnergyDef->EnergyPerChargePeriod});
    }
    m_energyState->RefreshAmount();
    RefreshEnergyCount(false);
    // The routine belongs to the CoroutineManager and not to this component, which is why
    // OnDestroy has to stop it.
    m_refreshRoutine = CoroutineManager::Instance()->StartRoutine(CountDown());
}

void EnergyTimerUI::StopCountdown() {
    if (CoroutineManager::Exists()) CoroutineManager::Instance()->StopRoutine(m_refreshRoutine);
    m_refreshRoutine = {};
}

Routine EnergyTimerUI::CountDown() {
    const auto energy = m_energyState;
    while (energy->IsCharging()) {
        if (m_timerUI) m_timerUI->Show(energy->GetTimeTillNextEnergyEarned());

        // By the server's clock rather than by a delay, which would stand still while the app is away.
        co_await WaitWhile([energy, amount = energy->Amount] {
            // Amount moves only when it is refreshed, so the wait has to refresh it before
            // comparing. With 2 units on entry, it ends on the first check that finds another
            // number.
            energy->RefreshAmount();
            return energy->Amount == amount;
        });
        RefreshEnergyCount(false);
    }
    if (m_timerUI) m_timerUI->Hide();
}

void EnergyTimerUI::RefreshEnergyCount(bool forceRefresh) {
    const auto& frame = GameContext::Instance()->Frame;
    if (!m_energyState || (frame && frame->PauseCurrencyRefresh() && !forceRefresh)) return;
    m_displayAmount = m_energyState->Amount;
    SetEnergyData(m_displayAmount);
}

void EnergyTimerUI::SetEnergyData(int amount) {
    if (!m_energyAmountText || !m_energyState) return;
    // m_displayAmount is left alone, so DisplayAmount still gives the starting point while a
    // count-up draws other numbers.
    m_energyAmountText->SetNumbers("{0:N0}/{1:N0}", {amount, m_energyState->EnergyDef->Max});
}
