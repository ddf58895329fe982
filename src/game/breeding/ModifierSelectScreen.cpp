/*
 * Lets the player choose one breeding modifier for a pair, either before breeding or to roll an
 * existing litter again. The choice lives in a list shared by the whole program, not in the popup,
 * so it outlasts the popup's closing. Taps on the rows reach ModifierSelected, which changes that
 * list and has RefreshSelection redraw from it. ApplyNewModifier and StartBreeding hand it to the
 * breeding manager in a routine, each behind a flag that stops a second request. A second popup
 * explains why a modifier does not suit the pair.
 */
#include "game/breeding/ModifierSelectScreen.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/BreedingTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/BreedingSuccessScreen.h"
#include "game/breeding/ModifierViews.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/ServerTime.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/items/InventoryManager.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(ModifierSelectScreen)
VELMORA_TYPE(ModifierUnavailablePopup)

namespace {

// Handed out by reference through SelectedModifiers, so callers read and change this very list. It
// is a list because the breeding calls take one, though this screen puts at most one ID in it.
Resettable<std::vector<int>> s_selected;

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

std::vector<int>& ModifierSelectScreen::SelectedModifiers() {
    return *s_selected;
}

void ModifierSelectScreen::Describe(Type<ModifierSelectScreen>& type) {
    type.Base<VOSKUIPopup>()
        .Required("listingTemplate", &ModifierSelectScreen::m_listingTemplate)
        .Required("activeListing", &ModifierSelectScreen::m_activeListing)
        .Required("activeSlot", &ModifierSelectScreen::m_activeSlot)
        .Required("emptySlot", &ModifierSelectScreen::m_emptySlot)
        .Required("addButtonContainer", &ModifierSelectScreen::m_addButtonContainer)
        .Required("confirmButtonContainer", &ModifierSelectScreen::m_confirmButtonContainer)
        .Optional("noneSelected", &ModifierSelectScreen::m_noneSelected)
        .Optional("timerContainer", &ModifierSelectScreen::m_timerContainer)
        .Required("addButton", &ModifierSelectScreen::m_addButton)
        .Optional("timeText", &ModifierSelectScreen::m_timeText)
        .Optional("timerText", &ModifierSelectScreen::m_timerText)
        .Optional("breedButtonContainer", &ModifierSelectScreen::m_breedButtonContainer)
        .Optional("catComposite", &ModifierSelectScreen::m_catComposite)
        .Optional("breedButtonEvent", &ModifierSelectScreen::m_breedButtonEvent)
        .Names("sound")
        .Method("RemoveSelection", &ModifierSelectScreen::RemoveSelection)
        .Method("ConfirmModifierSelect", &ModifierSelectScreen::ConfirmModifierSelect)
        .Method("ApplyNewModifier", &ModifierSelectScreen::ApplyNewModifier)
        .Method("StartBreeding", &ModifierSelectScreen::StartBreeding);
}

// Subscribed from creation to destruction and not just while shown: the view that must clear the
// choice may be entered after this popup has closed.
void ModifierSelectScreen::OnCreate() {
    VOSKUIPopup::OnCreate();
    FlowManager::Instance()->OnViewEnterEvent.Subscribe(this, &ModifierSelectScreen::OnViewEntered);
}

void ModifierSelectScreen::OnDestroy() {
    // The flow manager may already be gone when this is destroyed, hence the check that OnCreate
    // does without.
    if (const auto flow = FlowManager::Instance()) flow->OnViewEnterEvent.Unsubscribe(this);
    VOSKUIPopup::OnDestroy();
}

// Leaving breeding for any screen forgets the choice; the popups opened over breeding keep it.
void ModifierSelectScreen::OnViewEntered(Handle<UIView>, Handle<UIView> next) {
    // Popups are told apart by type, not by name, so a new one needs no entry in the check below.
    if (!next || dynamic_cast<VOSKUIPopup*>(next.Get())) return;
    const std::string name = next->ViewName();
    if (name != "ModifierSelect" && name != "BreedingSelect") SelectedModifiers().clear();
}

void ModifierSelectScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_enterParams = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    if (!m_enterParams || !m_enterParams->Mother || !m_enterParams->Father) return;
    // Coming back with the same pair keeps the choice, while a change of either parent drops it:
    // after 3 and 8, opening with 3 and 9 starts empty.
    if (m_enterParams->Mother->ID() != m_prevMotherID || m_enterParams->Father->ID() != m_prevFatherID) {
        SelectedModifiers().clear();
    }
    const bool before = m_enterParams->BeforeBreed;
    m_addButtonContainer->SetActive(!before);
    m_confirmButtonContainer->SetActive(before);
    if (m_breedButtonContainer) m_breedButtonContainer->SetActive(false);
    ShowBreedTime();
    if (m_catComposite) {
        m_catComposite->Show(m_enterParams->Mother, false);
        m_catComposite->Show(m_enterParams->Father, false);
    }
    RefreshList();
    RefreshSelection();
    if (m_timerContainer) m_timerContainer->SetActive(!before);
    // Only an existing litter has an end time to count down to, so this needs the stall as well as
    // the reroll mode.
    if (!before && m_enterParams->Stall) StartRoutine(Countdown());
    StartRoutine(DelayInput());
}

// The expected time, where the opener knows it.
void ModifierSelectScreen::ShowBreedTime() {
    if (!m_timeText || !m_enterParams) return;
    // Zero or negative seconds mean the opener gave no time, and the text is hidden instead of
    // showing 0.
    const bool shown = m_enterParams->BeforeBreed && m_enterParams->BreedSecs > 0;
    m_timeText->Object().SetActive(shown);
    if (shown) m_timeText->SetText(Utils::GetTimeString(m_enterParams->BreedSecs, false, false));
}

void ModifierSelectScreen::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    ShowBreedTime();
}

void ModifierSelectScreen::PlayBreedSound() const {
    if (!m_breedButtonEvent.empty()) AudioManager::Instance()->PlayOneShot(m_breedButtonEvent);
}

Routine ModifierSelectScreen::DelayInput() {
    // The block lasts as long as this routine, so the wait below is what holds input back for 1.5
    // seconds after entry.
    const EnableInputScope blockInput(false, "Modifier Select, Delay Input", false, 0.5f);
    co_await WaitSeconds(1.5f);
}

Routine ModifierSelectScreen::Countdown() {
    // The end is read once and the time left is worked out afresh from server time on each pass,
    // so uneven waits do not add up to an error. The last pass may find -0.1 seconds left; it
    // writes 0 and stops.
    const DateTime end = m_enterParams->Stall->BreedEndTime();
    for (;;) {
        const double left = (end - Utils::GetServerTime()).TotalSeconds();
        if (m_timerText) m_timerText->SetText(Utils::GetTimeString(std::max(0.0, left), true, false));
        if (left <= 0) co_return;
        co_await WaitSeconds(0.25f);
    }
}

void ModifierSelectScreen::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    if (!m_enterParams || !m_enterParams->Mother || !m_enterParams->Father) return;
    // Remembered for the comparison in the next OnViewEnter, since the parameters are replaced
    // before it is made.
    m_prevMotherID = m_enterParams->Mother->ID();
    m_prevFatherID = m_enterParams->Father->ID();
}

// Going back gives the choice up, whereas ConfirmModifierSelect closes the popup and leaves it for
// the breeding to use.
void ModifierSelectScreen::PerformCustomBackBehaviour() {
    SelectedModifiers().clear();
    ClosePopup();
}

void ModifierSelectScreen::RefreshList() {
    const InventoryManager& inventory = InventoryManager::Current();
    std::vector<Balancing::ItemData> rows;
    std::vector<int> ids;
    for (const auto& item : BalancingManager::Get<ItemBalancingData>().Data()) {
        if (item->CheckItemIsOfType(ItemTypeID::BreedingModifier)) ids.push_back(item->ID);
    }
    // Owned modifiers come first, and the table's order holds within both groups: with IDs 1, 2,
    // 3, 4 and only 2 and 4 owned, the rows read 2, 4, 1, 3.
    std::ranges::stable_partition(ids, [&](int id) { return inventory.GetItemQuantity(id) >= 1; });
    // The template serves only as the source of copies and must not show up as a row itself.
    m_listingTemplate->Object().SetActive(false);
    for (size_t index = 0; index < ids.size(); ++index) {
        // Rows are reused and added only when they run out; listing and ID share an index.
        if (index == m_listings.size()) {
            m_listings.push_back(Instantiate(m_listingTemplate, m_listingTemplate->Object().Parent()));
        }
        const Handle<ModifierListingUI>& listing = m_listings[index];
        listing->Object().SetActive(true);
        listing->Initialize(ids[index]);
        listing->OnSelect.Subscribe(this, &ModifierSelectScreen::ModifierSelected);
    }
    // Spare rows from a longer list are hidden, not destroyed: with 5 rows and 3 modifiers, rows 3
    // and 4 go dark.
    for (size_t index = ids.size(); index < m_listings.size(); ++index) m_listings[index]->Object().SetActive(false);
}

void ModifierSelectScreen::RefreshSelection() {
    const std::vector<int>& selected = SelectedModifiers();
    const bool empty = selected.empty();
    m_emptySlot->SetActive(empty);
    m_activeSlot->SetActive(!empty);
    // The slot has room for one modifier, so the first of the list stands for the choice.
    if (!empty) m_activeListing->Initialize(selected.front());
    if (m_enterParams && !m_enterParams->BeforeBreed) {
        // Also off during a reroll, so the button cannot be pressed again before the reply.
        m_addButton->SetInteractable(!empty && !m_rerolling);
        if (m_noneSelected) m_noneSelected->SetActive(empty);
    }
    for (const auto& listing : m_listings) listing->SetSelectedState(Contains(selected, listing->ItemID()));
}

void ModifierSelectScreen::ModifierSelected(int itemID) {
    // Modifiers the player does not own are listed too, but tapping one does nothing.
    if (InventoryManager::Current().GetItemQuantity(itemID) <= 0 || !m_enterParams) return;
    // A modifier that does not suit these parents opens the explanation and leaves the current
    // choice untouched.
    if (Contains(BreedingModifiers::InvalidForPair(*m_enterParams->Mother, *m_enterParams->Father), itemID)) {
        Trigger("GoToModifierUnavailablePopup", std::make_shared<ModifierUnavailablePopup::EnterParams>(itemID));
        return;
    }
    std::vector<int>& selected = SelectedModifiers();
    // A tap on the chosen modifier removes it and a tap on another replaces it: from {5}, tapping
    // 5 gives an empty list and tapping 7 gives {7}.
    if (Contains(selected, itemID)) {
        selected.clear();
    } else {
        selected = {itemID};
    }
    RefreshSelection();
}

void ModifierSelectScreen::RemoveSelection() {
    SelectedModifiers().clear();
    RefreshSelection();
}

void ModifierSelectScreen::ConfirmModifierSelect() {
    ClosePopup();
}

void ModifierSelectScreen::ApplyNewModifier() {
    if (m_rerolling || SelectedModifiers().empty() || !m_enterParams || !m_enterParams->Stall) return;
    // Set before the routine starts, so a second press is turned away while the litter is being
    // rolled.
    m_rerolling = true;
    PlayBreedSound();
    StartRoutine(Reroll());
}

Routine ModifierSelectScreen::Reroll() {
    bool rerolled = false;
    if (const auto& breeding = GameContext::Instance()->BreedingManager) {
        // The spinner at once, while the litter is rolled again.
        const EnableInputScope blockInput(false, "ModifierSelectScreen: ApplyNewModifier", true, 0);
        rerolled = co_await breeding->RerollLitter(m_enterParams->Stall->ID(), SelectedModifiers());
    }
    // Cleared before RefreshSelection runs, which reads this flag; the other way round, the add
    // button would stay off after a failed reroll.
    m_rerolling = false;
    if (rerolled) {
        ClosePopup();
    } else {
        RefreshSelection();
    }
}

void ModifierSelectScreen::StartBreeding() {
    if (m_breeding || !m_enterParams || !m_enterParams->Stall || !m_enterParams->Mother || !m_enterParams->Father) {
        return;
    }
    // Checked before the flag is set, so a player who is short sees the popup and can press again
    // later.
    if (Utils::LaunchPopupIfCantAffordCosts({{"exchangedFor", "breeding"}}, {{CurrencyType::BreedingCurrency, 1}})) {
        return;
    }
    m_breeding = true;
    PlayBreedSound();
    StartRoutine(BreedStart());
}

Routine ModifierSelectScreen::BreedStart() {
    // A local copy of the pointer keeps the stall and the parents alive across the wait, even if
    // OnViewEnter replaces m_enterParams meanwhile.
    const auto params = m_enterParams;
    bool started = false;
    if (const auto& breeding = GameContext::Instance()->BreedingManager) {
        started = co_await breeding->StartBreed(params->Stall->ID(), params->Mother->ID(), params->Father->ID(),
                                                SelectedModifiers(), params->FreeEnergyBreed);
    }
    // Cleared on success and failure alike; a failed start stays on this screen and can be tried
    // again.
    m_breeding = false;
    if (started) {
        Trigger("GoToBreedingSuccess", std::make_shared<BreedingSuccessScreen::BreedingSuccessParams>(
                                           params->Stall, params->Mother, params->Father, true));
    }
}

void ModifierUnavailablePopup::Describe(Type<ModifierUnavailablePopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("listing", &ModifierUnavailablePopup::m_listing)
        .Required("infoText", &ModifierUnavailablePopup::m_infoText);
}

void ModifierUnavailablePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    if (!params) return;
    m_listing->Initialize(params->ModifierID);
    const auto row = BalancingManager::Get<BreedingModifierBalancingData>().GetModifierFromItemID(params->ModifierID);
    // The key is put together from the modifier's row: a Target printed as 2 and a Data02 printed
    // as 5 give "breeding.modifier_cant_use_2_5". Without a row, the text keeps what it had.
    if (row) m_infoText->SetKey(fmt::format("breeding.modifier_cant_use_{0}_{1}", row->Target, row->Data02));
}
