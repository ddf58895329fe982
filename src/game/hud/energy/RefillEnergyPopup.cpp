/*
 * Sells the units that an energy lacks and keeps the offer current while the popup is open.
 * RefreshUI is the centre: entry, regained focus, the OnEnergyUpdated event and the
 * RefreshAtNextUnit routine all call it, and it picks the maxed or the buying layout. A purchase
 * runs from BuyEnergyOnClick through Buy to Flyup, and OnComplete then closes the popup. The HUD's
 * pause flag is borrowed between OnViewEnter and OnViewExit, which puts the old value back.
 */
#include "game/hud/energy/RefillEnergyPopup.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/energy/EnergyTimerUI.h"
#include "game/hud/frame/CurrencyFlyUpComponent.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

// There is one event for all popups, so a listener can subscribe while none is open.
Resettable<Event<EnergyType, int, int>> s_onEnergyBought;

}  // namespace

VELMORA_TYPE(RefillEnergyPopup)

void RefillEnergyPopup::Describe(Type<RefillEnergyPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("energyTimerUI", &RefillEnergyPopup::m_energyTimerUI)
        .Required("maxedUI", &RefillEnergyPopup::m_maxedUI)
        .Required("energyIcon", &RefillEnergyPopup::m_energyIcon)
        .Required("titleText", &RefillEnergyPopup::m_titleText)
        .Required("bodyText", &RefillEnergyPopup::m_bodyText)
        .Required("timerMaxedText", &RefillEnergyPopup::m_timerMaxedText)
        .Required("buyEnergyButton", &RefillEnergyPopup::m_buyEnergyButton)
        .Required("cost", &RefillEnergyPopup::m_cost)
        .Required("icons", &RefillEnergyPopup::m_icons)
        .Method("BuyEnergyOnClick", &RefillEnergyPopup::BuyEnergyOnClick);
}

Event<EnergyType, int, int>& RefillEnergyPopup::OnEnergyBought() {
    return *s_onEnergyBought;
}

void RefillEnergyPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    // The popup's own EnergyTimerUI obeys this flag too, and its count would stand still if the
    // flag stayed on.
    m_previousCurrencyRefreshPaused = Frame()->PauseCurrencyRefresh();
    Frame()->SetPauseCurrencyRefresh(false);

    const auto params = ParamsAs<RefillEnergyParams>(viewEnterParams);
    const EnergyType type = params ? params->EnergyType : EnergyType::Photo;
    m_energyState = VOSKUser::Current()->Energy().GetEnergyState(type);
    if (!m_energyState) throw std::invalid_argument("The player has no such energy: " + EnumName(type));

    // RefreshUI and KeyFor work on m_energyState, so the subscription waits until the state is
    // known to exist.
    GameContext::Instance()->VOSKUserManager->OnEnergyUpdated.Subscribe(this, &RefillEnergyPopup::RefreshUI);
    m_titleText->SetKey(KeyFor("title"));
    // The map needs an entry for the type, since operator[] adds a null sprite for a missing key.
    m_energyIcon->SetSprite(m_icons[type]);
    RefreshUI();
}

void RefillEnergyPopup::OnViewExit() {
    // The flag goes back first because RefreshCurrencies returns at once while it is set. If the
    // HUD was paused before the popup opened, it stays paused.
    Frame()->SetPauseCurrencyRefresh(m_previousCurrencyRefreshPaused);
    // The counters have ignored any message that came during the flight.
    Frame()->RefreshCurrencies();
    VOSKUIPopup::OnViewExit();
    GameContext::Instance()->VOSKUserManager->OnEnergyUpdated.Unsubscribe(this);
}

void RefillEnergyPopup::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    RefreshUI();
}

std::string RefillEnergyPopup::KeyFor(std::string_view stem) const {
    // The stem "title" and an energy whose name is Photo give "refill_energy_popup.title_Photo".
    return fmt::format("refill_energy_popup.{}_{}", stem, EnumName(m_energyState->Type));
}

void RefillEnergyPopup::RefreshUI() {
    // Each refresh ends the old wait, so at most one routine is watching for the next unit.
    // InitBuyEnergyUI starts another if the energy is still charging.
    StopRoutine(m_refreshRoutine);
    if (!m_energyState) return;
    m_energyState->RefreshAmount();

    const bool isMaxed = m_energyState->IsMaxed();
    m_maxedUI->SetActive(isMaxed);
    m_energyTimerUI->Object().SetActive(!isMaxed);
    m_buyEnergyButton->SetInteractable(!isMaxed);
    m_cost->Object().SetActive(!isMaxed);
    isMaxed ? InitMaxedUI() : InitBuyEnergyUI();
}

void RefillEnergyPopup::InitMaxedUI() {
    m_bodyText->SetKey(KeyFor("body_max_energy"));
    m_timerMaxedText->SetKey(KeyFor("timer_max_energy"));
}

void RefillEnergyPopup::InitBuyEnergyUI() {
    m_energyTimerUI->SetEnergyType(m_energyState->Type);
    m_bodyText->SetKey(KeyFor("body_buy_energy"));
    // With a Max of 5, an Amount of 2 and a price of 10 per unit, 3 units are short and the refill
    // costs 30. Both numbers shrink as units charge, which is why the routine below refreshes the
    // offer.
    m_amountShort = m_energyState->EnergyDef->Max - m_energyState->Amount;
    m_refillCost = m_amountShort * m_energyState->EnergyDef->PCCostPerEnergy;
    m_cost->SetCostData(Utils::MakeCostContainer(0, m_refillCost, 0, 0));
    if (m_energyState->IsCharging()) m_refreshRoutine = StartRoutine(RefreshAtNextUnit());
}

// Looks once a frame rather than sleeping until the unit is due, so that a jump of the clock, after the game was in the
// background, shows at once.
Routine RefillEnergyPopup::RefreshAtNextUnit() {
    const int shown = m_energyState->Amount;
    while (m_energyState->Amount == shown) {
        co_await NextFrame();
        m_energyState->RefreshAmount();
    }
    // The handle is cleared first, or RefreshUI would stop the very routine that is calling it.
    m_refreshRoutine = nullptr;
    RefreshUI();
}

void RefillEnergyPopup::BuyEnergyOnClick() {
    if (!m_energyState || Utils::LaunchPopupIfCantAffordCosts({}, 0, m_refillCost)) return;
    // The numbers are passed by value because RefreshUI may rewrite the members during the
    // request. If a unit charges meanwhile, 3 units for 30 are still announced as such.
    StartRoutine(Buy(m_amountShort, m_refillCost));
}

Routine RefillEnergyPopup::Buy(int amount, int cost) {
    // The scope object lives as long as the coroutine, across the wait for the server, and ends on
    // failure as well as on success. A failed refill raises no event and leaves the popup open.
    const EnableInputScope blockInput(false, "Refill Energy", true);
    if (!co_await VOSK::Online::GetService<VOSK::Online::VOSKEnergyService>()->RefillEnergy(m_energyState->Type))
        co_return;
    OnEnergyBought().Raise(m_energyState->Type, amount, cost);
    Flyup(amount);
}

void RefillEnergyPopup::Flyup(int amount) {
    // The HUD counts only photo energy.
    if (m_energyState->Type != EnergyType::Photo) return OnComplete();
    // From here on an unforced RefreshEnergyCount does nothing, so an update cannot change the
    // HUD's energy counter ahead of the icons. The flight ends with a forced one.
    Frame()->SetPauseCurrencyRefresh(true);
    CurrencyFlyUpComponent::EnterParams flight;
    flight.Payouts[CurrencyType::PhotoEnergy] = {amount, {Vec2(m_energyIcon->Object().Position())}};
    flight.Callback = [self = Handle(this)] {
        if (self) self->OnComplete();
    };
    Frame()->CurrencyFlyUpComponent()->LaunchCurrencies(flight);
}

// Whatever has been opened over it goes with it. The player may have closed it already.
void RefillEnergyPopup::OnComplete() {
    const auto flow = FlowManager::Instance();
    const int place = ListUtils::IndexOfValue(flow->PopupStack(), Handle<UIPopup>(this));
    if (place < 0) return;
    // The number to close is fixed before the first one goes. With four popups and this one at
    // index 1, three are closed and index 0 remains.
    for (auto left = std::ssize(flow->PopupStack()) - place; left > 0; --left) flow->ClosePopup();
}
