/*
 * Builds the two lists of candidate parents, shows one pair on stage and starts a breed with it.
 * OnViewEnter takes the stall from its parameters, and ChooseCats then rebuilds the lists and
 * settles an index for each side, on entry and again when focus returns. Lists, indices and
 * current cats move together: the arrows change an index, copy the cat at it and call
 * OnSelectionChanged, which redraws both cats and the breed buttons. RefreshBreedUI decides which
 * buttons can be pressed and which reason is shown, while StartBreeding checks the pair again and
 * adds the modifier and ticket tests before BreedStart sends the request.
 */
#include "game/breeding/ParentSelectionScreen.h"

#include <tuple>

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Random.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/GeneTables.h"
#include "game/breeding/BreedingCompare.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/ModifierSelectScreen.h"
#include "game/breeding/ModifierViews.h"
#include "game/breeding/Nursery3DScreen.h"
#include "game/breeding/NurseryScreen.h"
#include "game/breeding/cats/lineage/LineagePopups.h"
#include "game/gameserver/requests/Error.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/energy/EnergyTimerUI.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/hud/helpers/Utils.h"
#include "game/model/TimerUI.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/Wallet.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/GuestCatData.h"
#include "game/model/items/InventoryManager.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/views3d/UI3DCamera.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(ParentSelectionScreen)

namespace {

/// What a breed costs when it does not spend a free breed.
constexpr int PaidBreedCost = 1;

// A pattern gene without balancing data gives -1 instead of failing, so such a cat can still be
// sorted.
int PatternRarity(const CatData& cat) {
    const auto gene = BalancingManager::Get<GeneBalancingData>().GetByID(cat.Genes().GetGeneID(GeneType::Pattern));
    return gene ? gene->Rarity : -1;
}

// A missing breeding energy state counts as 0, so the free breed is then closed and the timers are
// shown.
int BreedingEnergy() {
    const auto energy = VOSKUser::Current()->Energy().GetEnergyState(EnergyType::Breeding);
    return energy ? energy->Amount : 0;
}

void ShowAll(const std::vector<Handle<SceneObject>>& objects, bool shown) {
    for (const auto& object : objects) object->SetActive(shown);
}

}  // namespace

// Scene data is bound to fields and handlers by these strings, so a renamed string no longer meets
// its field. Optional handles are tested before use in this class, while Required ones are used
// without a test; moving a field from Required to Optional means adding a test wherever it is
// used.
void ParentSelectionScreen::Describe(Type<ParentSelectionScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("catInfoMale", &ParentSelectionScreen::m_catInfoMale)
        .Required("catInfoFemale", &ParentSelectionScreen::m_catInfoFemale)
        .Required("femaleIndexText", &ParentSelectionScreen::m_femaleIndexText)
        .Required("maleIndexText", &ParentSelectionScreen::m_maleIndexText)
        .Optional("femaleArrows", &ParentSelectionScreen::m_femaleArrows)
        .Optional("maleArrows", &ParentSelectionScreen::m_maleArrows)
        .Required("motherAgent", &ParentSelectionScreen::m_motherAgent)
        .Required("fatherAgent", &ParentSelectionScreen::m_fatherAgent)
        .Required("motherCamera", &ParentSelectionScreen::m_motherCamera)
        .Required("fatherCamera", &ParentSelectionScreen::m_fatherCamera)
        .Required("motherImage", &ParentSelectionScreen::m_motherImage)
        .Required("fatherImage", &ParentSelectionScreen::m_fatherImage)
        .Required("catComposite", &ParentSelectionScreen::m_catComposite)
        .Optional("breedButtonEvent", &ParentSelectionScreen::m_breedButtonEvent)
        .Names("sound")
        .Optional("backButton", &ParentSelectionScreen::m_backButton)
        .Optional("modifierButton", &ParentSelectionScreen::m_modifierButton)
        .Required("breedButton", &ParentSelectionScreen::m_breedButton)
        .Optional("breedCost", &ParentSelectionScreen::m_breedCost)
        .Required("freeEnergyButton", &ParentSelectionScreen::m_freeEnergyButton)
        .Required("freeEnergyButtonText", &ParentSelectionScreen::m_freeEnergyButtonText)
        .Optional("freeBreedEnergyTimerUI", &ParentSelectionScreen::m_freeBreedEnergyTimerUI)
        .Optional("freeBreedTimerUI", &ParentSelectionScreen::m_freeBreedTimerUI)
        .Optional("currentBreedSecs", &ParentSelectionScreen::m_currentBreedSecs)
        .Required("breedErrorText", &ParentSelectionScreen::m_breedErrorText)
        .Method("ChangeLeftCat", &ParentSelectionScreen::ChangeLeftCat)
        .Method("ChangeRightCat", &ParentSelectionScreen::ChangeRightCat)
        .Method("StartBreeding", &ParentSelectionScreen::StartBreeding)
        .Method("OnBack", &ParentSelectionScreen::OnBack)
        .Method("OnModifierSelect", &ParentSelectionScreen::OnModifierSelect)
        .Method("OnClickedMother", &ParentSelectionScreen::OnClickedMother)
        .Method("OnClickedFather", &ParentSelectionScreen::OnClickedFather);
}

// One key for each cat, compared as a whole, so that the order is strict and the same however the list began.
void ParentSelectionScreen::SortCandidates(std::vector<CatPtr>& cats) {
    // The fields are compared from left to right and std::greater puts the larger first, true
    // counting above false. A visitor with pattern rarity 1 therefore stands before an owned cat
    // with rarity 4, because the visitor field decides before rarity is reached. Between two cats
    // equal in all else, ID 12 comes before ID 7.
    const auto key = [](const CatPtr& cat) {
        const auto guest = cat->GuestData();
        return std::tuple(guest && guest->IsSpecial(), cat->IsVisitorCat(), cat->FreeToPerformAction(),
                          PatternRarity(*cat), cat->ID());
    };
    std::ranges::sort(cats, std::greater<>(), key);
}

// Only the sign of the direction matters, so 5 moves one place just as 1 does. An empty list gives
// -1, which also keeps the remainder below from dividing by zero.
int ParentSelectionScreen::Step(int index, int direction, int count) {
    if (count <= 0) return -1;
    const int next = index + (direction < 0 ? -1 : 1);
    // The remainder of a negative number is negative in C++, hence the added count. Stepping back
    // from 0 among 3 gives -1, then -1 + 3 = 2, the last place; stepping on from 2 gives 3, then 0
    // + 3 = 3, and the outer remainder brings it to 0.
    return (next % count + count) % count;
}

// Subscribes before it looks at the parameters, so OnViewExit has the same subscriptions to remove
// whether or not a stall was given. Without a stall it logs and returns before any cat is chosen.
void ParentSelectionScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        // The player's record comes in pieces: energy and cats are as much a part of it as the whole.
        users->OnUserUpdated.Subscribe(this, &ParentSelectionScreen::OnUserUpdated);
        users->OnEnergyUpdated.Subscribe(this, &ParentSelectionScreen::OnUserUpdated);
        users->OnCatsUpdated.Subscribe(this, &ParentSelectionScreen::OnUserUpdated);
    }
    if (const auto& frame = GameContext::Instance()->Frame) {
        frame->OnStoreOpened.Subscribe(this, &ParentSelectionScreen::PlayAnimationsOnFocusRegained);
    }
    const auto params = std::dynamic_pointer_cast<BreedingSelectionParams>(viewEnterParams);
    if (!params || !params->BreedingStall) {
        Log::Error(LogID::BREEDING, "No breeding stall provided for breeding");
        return;
    }
    m_previousScreen = params->PrevScreen;
    m_selectedStall = params->BreedingStall;
    m_canApplyModifiers = InventoryManager::Current().HasEverHadBreedingModifier();
    if (m_breedCost) m_breedCost->SetCostDataExclusive(CurrencyType::BreedingCurrency, PaidBreedCost);
    // The indices start from 0 on entry. A focus cat moves the index of its own side to itself,
    // and without one both sides begin at the head of their sorted lists.
    ChooseCats(params->FocusCat, true);
    if (m_backButton) m_backButton->SetActive(!TutorialGate::IsTutorialRunning());
    m_mostRecentCatChanged = params->FocusCat;
    BindStage();
    m_catInfoFemale->OnParentSelectEnter();
    m_catInfoMale->OnParentSelectEnter();
    ResetAnimationFlags();
    // A request left from an earlier visit is dropped, since the flags have just been reset;
    // otherwise the first return of focus would reset them a second time.
    m_resetAnimationFlagsOnFocusRegained = false;
    RefreshCatViews();
    RefreshBreedUI();
    RefreshModifierSlot();
    if (const auto& nursery = GameContext::Instance()->Nursery3D) nursery->ShowSkipTimerUI(false);
}

// A popup over the screen may have taken the pictures for cameras of its own.
void ParentSelectionScreen::BindStage() {
    // A camera and its image find each other by name, so both calls of a pair need the same
    // string, and mother and father need different ones.
    m_motherCamera->SetHandleName("ParentSelectMother");
    m_motherImage->SetTargetHandleName("ParentSelectMother");
    m_fatherCamera->SetHandleName("ParentSelectFather");
    m_fatherImage->SetTargetHandleName("ParentSelectFather");
}

void ParentSelectionScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        users->OnUserUpdated.Unsubscribe(this);
        users->OnEnergyUpdated.Unsubscribe(this);
        users->OnCatsUpdated.Unsubscribe(this);
    }
    if (const auto& frame = GameContext::Instance()->Frame) frame->OnStoreOpened.Unsubscribe(this);
}

// The store was opened from the HUD over this screen: its badges greet the player again on the way back.
void ParentSelectionScreen::PlayAnimationsOnFocusRegained() {
    // Only leaves a note. OnFocusRegained does the reset once the store has gone, and clears the
    // note so that other popups do not cause another.
    m_resetAnimationFlagsOnFocusRegained = true;
}

void ParentSelectionScreen::ResetAnimationFlags() {
    m_catInfoFemale->ResetAnimationFlags();
    m_catInfoMale->ResetAnimationFlags();
}

void ParentSelectionScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    // No stall has been taken until an entry with valid parameters, and there is then nothing to
    // bind or refresh.
    if (!m_selectedStall) return;
    BindStage();
    if (std::exchange(m_resetAnimationFlagsOnFocusRegained, false)) ResetAnimationFlags();
    // The lists are rebuilt because cats may have come, gone or become busy under the popup.
    // Passing false keeps the positions reached with the arrows, and without a focus cat neither
    // side is moved to a particular cat.
    ChooseCats(nullptr, false);
    RefreshCatViews();
    RefreshBreedUI();
    RefreshModifierSlot();
}

void ParentSelectionScreen::RefreshModifierSlot() {
    if (!m_modifierButton) return;
    m_modifierButton->Object().SetActive(m_canApplyModifiers);
    const auto& selected = ModifierSelectScreen::SelectedModifiers();
    // The slot shows the first selected modifier, and -1 stands for none. StartBreeding tests that
    // same first entry against the pair.
    m_modifierButton->Populate(selected.empty() ? -1 : selected.front(), true, true);
}

void ParentSelectionScreen::OnModifierSelect() {
    auto params = std::make_shared<ModifierSelectScreen::EnterParams>();
    params->BeforeBreed = true;
    params->BreedSecs = m_currentBreedSecs;
    params->Mother = m_currentFemale;
    params->Father = m_currentMale;
    params->Stall = m_selectedStall;
    // The modifier screen opens only with a stall and both parents known; otherwise the parameters
    // are dropped and the tap does nothing.
    if (m_selectedStall && m_currentFemale && m_currentMale) Trigger("GoToModifierSelect", params);
}

// An update redraws the buttons and the error text but leaves the lists alone. ChooseCats rebuilds
// those on entry and on regained focus, so the pair on stage is not swapped while the player looks
// at it.
void ParentSelectionScreen::OnUserUpdated() {
    RefreshBreedUI();
}

// Rebuilds both lists from the player's record, then settles the indices in a fixed order: reset,
// focus cat, clamp, and last the exchange that avoids two visitors. Each step relies on the one
// before it. If either side is empty it stops early and leaves the current cats and indices as
// they were.
void ParentSelectionScreen::ChooseCats(const CatPtr& focusCat, bool resetIndices) {
    const VOSKUser& user = *VOSKUser::Current();
    m_femaleCats.clear();
    m_maleCats.clear();
    // Comparing the list's address tells the two sources apart, so kittens are left out of the
    // owned cats while guests are taken without that test.
    for (const auto* list : {&user.OwnedCats(), &user.CurrentGuestCatsCatData()}) {
        for (const CatPtr& cat : *list) {
            if (list == &user.OwnedCats() && cat->IsKitten()) continue;
            (cat->CatSex() == CatSex::Female ? m_femaleCats : m_maleCats).push_back(cat);
        }
    }
    // Sorting has to come before any index is worked out, since the indices are positions in the
    // sorted lists.
    SortCandidates(m_femaleCats);
    SortCandidates(m_maleCats);
    if (m_femaleCats.empty() || m_maleCats.empty()) {
        Log::Error(LogID::BREEDING,
                   "[ParentSelectionScreen] Player has {0} male cats and {1} female cats available. Must have at least "
                   "one of each! Aborting...",
                   m_maleCats.size(), m_femaleCats.size());
        // ChooseCats can run again while the error popup is being handled, for instance when focus
        // returns. The flag lets one InvalidCats routine run at a time, and that routine clears it
        // at its end.
        if (!std::exchange(m_invalidCats, true)) CoroutineManager::Instance()->StartRoutine(InvalidCats());
        return;
    }
    if (resetIndices) m_currentFemaleIndex = m_currentMaleIndex = 0;
    if (focusCat) {
        auto& list = focusCat->CatSex() == CatSex::Female ? m_femaleCats : m_maleCats;
        int& index = focusCat->CatSex() == CatSex::Female ? m_currentFemaleIndex : m_currentMaleIndex;
        // The cat is looked for by ID, so a different object for the same cat still matches. A
        // focus cat that is not a candidate, such as an owned kitten, gives index 0.
        const auto found = std::ranges::find(list, focusCat->ID(), &CatData::ID);
        index = found == list.end() ? 0 : static_cast<int>(found - list.begin());
    }
    // Lists that were rebuilt shorter keep no index beyond their end.
    m_currentFemaleIndex = std::clamp(m_currentFemaleIndex, 0, static_cast<int>(m_femaleCats.size()) - 1);
    // With index 4 and three cats left, clamp(4, 0, 2) gives 2. The return for empty lists above
    // matters here: an upper bound of -1 lies below the lower bound, which std::clamp does not
    // allow.
    m_currentMaleIndex = std::clamp(m_currentMaleIndex, 0, static_cast<int>(m_maleCats.size()) - 1);

    // Visitors sort to the front, so index 0 on both sides can easily be a pair without an owned
    // cat, which RefreshBreedUI may refuse.
    const auto owned = [](const CatPtr& cat) { return cat->CatType() == CatData::Type::UserOwned; };
    if (!owned(m_femaleCats[m_currentFemaleIndex]) && !owned(m_maleCats[m_currentMaleIndex])) {
        // The side opposite the focus cat gives way, so the cat the player came with stays. A
        // visiting male as focus moves the female side; a visiting female, or no focus at all,
        // moves the male side. If the males are visitor, visitor, owned, their index goes from 0
        // to 2. With no owned cat on that side the pair stays as it is.
        const bool moveFemale = focusCat && focusCat->CatSex() != CatSex::Female;
        auto& list = moveFemale ? m_femaleCats : m_maleCats;
        const auto first = std::ranges::find_if(list, owned);
        if (first != list.end()) (moveFemale ? m_currentFemaleIndex : m_currentMaleIndex) = int(first - list.begin());
    }
    // Both cats are set before the first OnSelectionChanged, because each call redraws both sides
    // and would otherwise pair a new cat with an old one.
    m_currentFemale = m_femaleCats[m_currentFemaleIndex];
    m_currentMale = m_maleCats[m_currentMaleIndex];
    ShowAll(m_femaleArrows, m_femaleCats.size() > 1);
    ShowAll(m_maleArrows, m_maleCats.size() > 1);
    OnSelectionChanged(true);
    OnSelectionChanged(false);
}

void ParentSelectionScreen::OnSelectionChanged(bool female) {
    const int index = female ? m_currentFemaleIndex : m_currentMaleIndex;
    const auto count = static_cast<int>((female ? m_femaleCats : m_maleCats).size());
    (female ? m_femaleIndexText : m_maleIndexText)->UpdateParameters(index + 1, count);
    RefreshCatViews();
    RefreshBreedUI();
}

// The left side is the mother's. Stepping does not steer away from two visitors as ChooseCats
// does; the pair is shown, and RefreshBreedUI says why it cannot breed.
void ParentSelectionScreen::ChangeLeftCat(int direction) {
    if (m_femaleCats.size() <= 1) return;
    m_currentFemaleIndex = Step(m_currentFemaleIndex, direction, static_cast<int>(m_femaleCats.size()));
    m_mostRecentCatChanged = m_currentFemale = m_femaleCats[m_currentFemaleIndex];
    OnSelectionChanged(true);
}

void ParentSelectionScreen::ChangeRightCat(int direction) {
    if (m_maleCats.size() <= 1) return;
    m_currentMaleIndex = Step(m_currentMaleIndex, direction, static_cast<int>(m_maleCats.size()));
    m_mostRecentCatChanged = m_currentMale = m_maleCats[m_currentMaleIndex];
    OnSelectionChanged(false);
}

void ParentSelectionScreen::RefreshCatViews() {
    if (!m_currentFemale || !m_currentMale) return;
    m_catComposite->Show(m_currentFemale, false);
    m_catComposite->Show(m_currentMale, false);
    for (const auto& [agent, cat] : {std::pair{m_motherAgent, m_currentFemale}, {m_fatherAgent, m_currentMale}}) {
        // This method runs on many refreshes. An agent that already has this cat is skipped, so
        // its idle animation is not started anew each time.
        if (agent->Data() == cat) continue;
        agent->Initialise(cat);
        agent->SetCanPet(true);
        agent->PlaySanctuaryIdleByIndex(Random::Shared().Range(0, 2));
    }
}

// Covers the stall and whether each cat is free. The rule against two visitors is kept in
// RefreshBreedUI, and modifiers and tickets are tested in StartBreeding, so true does not mean
// that a breed will start.
bool ParentSelectionScreen::CurrentPairCanBreed() const {
    return m_currentFemale && m_currentMale && m_selectedStall && !m_selectedStall->BreedInProgress() &&
           m_currentFemale->FreeToPerformAction() && m_currentMale->FreeToPerformAction();
}

void ParentSelectionScreen::RefreshBreedUI() {
    if (!m_selectedStall) return;
    const bool bothGuests =
        m_currentFemale && m_currentMale && m_currentFemale->IsVisitorCat() && m_currentMale->IsVisitorCat();
    const bool allowed = CurrentPairCanBreed() && !bothGuests;
    const int energy = BreedingEnergy();
    // The paid button does not depend on the ticket count: without a ticket it can still be
    // pressed, and StartBreeding then opens the popup for missing resources. The free button also
    // needs at least 1 energy.
    m_breedButton->SetInteractable(allowed);
    m_freeEnergyButton->SetInteractable(allowed && energy > 0);
    m_freeEnergyButtonText->SetKey(energy < 1 ? "breeding.breed_button_free_timer" : "breeding.breed_button_free");
    if (m_freeBreedEnergyTimerUI) {
        m_freeBreedEnergyTimerUI->Object().SetActive(energy < 1);
        if (energy < 1) m_freeBreedEnergyTimerUI->SetEnergyType(EnergyType::Breeding);
    }
    if (m_freeBreedTimerUI) m_freeBreedTimerUI->Object().SetActive(energy < 1);
    // Refreshes come often while the energy is out, and the flag keeps each of them from starting
    // a further wait.
    if (energy < 1 && !std::exchange(m_waitingForEnergy, true)) StartRoutine(RefreshWhenEnergyReturns());

    // One reason is shown at a time, the first that applies: a busy stall, then two visitors, then
    // a cat that is not free. The empty key at the end hides the text left from an earlier pair.
    if (m_selectedStall->BreedInProgress()) return ShowError("breeding.beds_full");
    if (bothGuests) return ShowError("breeding.visitor_only_selected_error");
    if (m_currentFemale && m_currentMale &&
        (!m_currentFemale->FreeToPerformAction() || !m_currentMale->FreeToPerformAction())) {
        return ShowError("core.error_cat_unavailable");
    }
    ShowError("");
}

void ParentSelectionScreen::ShowError(const std::string& key) {
    m_breedErrorText->Object().SetActive(!key.empty());
    if (!key.empty()) m_breedErrorText->SetKey(key);
}

Routine ParentSelectionScreen::RefreshWhenEnergyReturns() {
    co_await WaitUntil([] { return BreedingEnergy() > 0; });
    // Cleared before the refresh, so that RefreshBreedUI can start a new wait if the energy is out
    // again.
    m_waitingForEnergy = false;
    RefreshBreedUI();
}

void ParentSelectionScreen::StartBreeding(bool freeEnergyBreed) {
    // A second tap while the first request is running is dropped, so it cannot ask for two breeds.
    if (m_startRequest && !m_startRequest->IsComplete()) return;
    // Tested again here, since a cat or the stall may have become busy after the buttons were last
    // refreshed.
    if (!CurrentPairCanBreed()) return;
    const auto& selected = ModifierSelectScreen::SelectedModifiers();
    // A modifier that does not suit this pair stops the start and opens a popup, before any ticket
    // is looked at and before the sound is played.
    if (!selected.empty() &&
        std::ranges::count(BreedingModifiers::InvalidForPair(*m_currentFemale, *m_currentMale), selected.front()) > 0) {
        Trigger("GoToModifierUnavailablePopup",
                std::make_shared<ModifierUnavailablePopup::EnterParams>(selected.front()));
        return;
    }
    const ::Wallet* wallet = VOSKUser::Current()->Wallet();
    // A free breed skips the ticket test. A missing wallet is treated as one without tickets and
    // leads to the same popup.
    if (!freeEnergyBreed && (!wallet || wallet->Get(CurrencyType::BreedingCurrency) < PaidBreedCost)) {
        Utils::LaunchNotEnoughResourcesPopup({{CurrencyType::BreedingCurrency, PaidBreedCost}}, "",
                                             {{"exchangedFor", "breeding_ticket"}}, false);
        return;
    }
    if (!m_breedButtonEvent.empty()) AudioManager::Instance()->PlayOneShot(m_breedButtonEvent);
    m_startRequest = CoroutineManager::Instance()->StartRoutine(BreedStart(freeEnergyBreed));
}

// Nothing is deducted here; freeEnergyBreed only tells StartBreed how the breed is paid for. On
// failure the player stays on this screen, and as the routine is then complete, StartBreeding
// accepts another tap.
Routine ParentSelectionScreen::BreedStart(bool freeEnergyBreed) {
    const auto& breeding = GameContext::Instance()->BreedingManager;
    if (!breeding || !m_selectedStall) co_return;
    const bool started =
        co_await breeding->StartBreed(m_selectedStall->ID(), m_currentFemale->ID(), m_currentMale->ID(),
                                      ModifierSelectScreen::SelectedModifiers(), freeEnergyBreed);
    if (started) FlowManager::Instance()->Trigger("GoToNursery", std::make_shared<NurseryScreen::EnterParams>(true));
}

void ParentSelectionScreen::OnClickedMother() {
    ShowLineage(m_currentFemale, "ParentSelectionScreen had no female to show lineage for");
}

void ParentSelectionScreen::OnClickedFather() {
    ShowLineage(m_currentMale, "ParentSelectionScreen had no male to show lineage for");
}

void ParentSelectionScreen::ShowLineage(const CatPtr& cat, const char* missing) {
    if (!cat) return Log::Warning(LogID::UI, "{0}", missing);
    Trigger("LineagePopup", std::make_shared<LineagePopup::EnterParams>(cat->ID()));
}

void ParentSelectionScreen::OnBack() {
    // A player who came from the missions is sent to the nursery and not back to them; from
    // elsewhere the usual way back applies.
    if (m_previousScreen == PreviousScreen::Missions) return Trigger("GoToNursery");
    ReturnToPreviousScreen();
}

Routine ParentSelectionScreen::InvalidCats() {
    Utils::LaunchErrorPopup(VOSK::Online::Error::NoValidCatGuestData);
    FlowManager& flow = *FlowManager::Instance();
    // Waits first for the popup to appear and then for it to go. Without the first wait the second
    // could pass at once, before the popup was current, and the player would be moved on without
    // seeing it.
    co_await WaitUntil([&flow] { return flow.CurrentViewName() == "RetryPopup"; });
    co_await WaitUntil([&flow] { return flow.CurrentViewName() != "RetryPopup"; });
    flow.Trigger("GoToSanctuary");
    co_await WaitWhile([&flow] { return flow.IsTransitioning(); });
    // The flag is held until the move to the sanctuary is over, so a ChooseCats during the
    // transition does not open a second popup.
    m_invalidCats = false;
}
