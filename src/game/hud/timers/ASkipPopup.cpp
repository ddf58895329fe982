/*
 * Runs a skip popup from entry to payment. Entering stores the timer, lets the derived popup set
 * its texts, and starts a routine that refreshes countdown, row and price on each tick. Leaving
 * stops the routine, and regaining focus starts it afresh. Paying uses the row of the latest
 * refresh, so it depends on a tick having found one.
 */
#include "game/hud/timers/ASkipPopup.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/LogID.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/ServerTime.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

void ASkipPopup::Describe(Type<ASkipPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("headerText", &ASkipPopup::m_headerText)
        .Required("timerText", &ASkipPopup::m_timerText)
        .Required("cost", &ASkipPopup::m_cost)
        .Optional("freeText", &ASkipPopup::m_freeText);
}

void ASkipPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // Drops the row of an earlier showing, which CanSkip and OnFocusRegained would otherwise take
    // for a current one.
    m_currentSkipTimerData = nullptr;
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    if (!params) {
        Log::Error(LogID::UI, "Skip confirmation popup launched without enter params, can't launch");
        // The popup is still being entered, so the closing waits in a routine until the flow has
        // finished its transition.
        StartRoutine(CloseOnceOpen());
        return;
    }
    m_timer = params->Timer;
    // Begin reads the timer, so this must follow the assignment.
    Begin();
    StartTicking();
}

Routine ASkipPopup::CloseOnceOpen() {
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    ClosePopup();
}

void ASkipPopup::OnViewExit() {
    StopTicking();
    VOSKUIPopup::OnViewExit();
}

void ASkipPopup::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    // A popup that entered without params has no row, and so does not begin to tick here.
    if (m_currentSkipTimerData) StartTicking();
}

void ASkipPopup::StartTicking() {
    // Stopping first keeps a single ticking routine, however often this is called.
    StopTicking();
    m_ticking = StartRoutine(Tick());
}

Routine ASkipPopup::Tick() {
    for (;;) {
        Refresh();
        co_await WaitSeconds(SkippableTimer::TickSeconds);
    }
}

void ASkipPopup::Refresh() {
    m_timerText->SetText(Utils::GetTimeString(m_timer.SecondsLeft(), true, true));
    m_currentSkipTimerData = m_timer.CurrentRow();
    // Without a row the countdown has still moved on, but cost and buttons keep their last look,
    // and CanSkip refuses.
    if (!m_currentSkipTimerData) return;
    m_cost->SetCostData(CurrencyType::Premium, Price());
    if (m_freeText) {
        // An empty price would still take its place in the button's row, and double the gap before "(free)".
        const bool free = Price() < 1;
        m_cost->Object().SetActive(!free);
        m_freeText->SetActive(free);
    }
    UpdateButtons();
}

int ASkipPopup::Price() const {
    return m_currentSkipTimerData->CostPC;
}

bool ASkipPopup::CanSkip() const {
    if (!m_currentSkipTimerData) Log::Error(LogID::UI, "Skip Timer data not initialised yet");
    return m_currentSkipTimerData != nullptr;
}

bool ASkipPopup::TryCompleteTimer() {
    // The order matters: Price dereferences the row, and is reached only once CanSkip has found
    // it. A player who cannot pay keeps the popup open.
    if (!CanSkip() || Utils::LaunchPopupIfCantAffordCosts(m_timer.GetANXMetaData(), 0, Price())) return false;
    ClosePopup();
    m_timer.SendSkip(SkipTimerModes::FullPremium, 0);
    return true;
}
