/*
 * Drives the nursery view around one stall, the manager's first, which is read again on entry, on
 * regained focus and when the set is redrawn. Manager and guest events lead to `RefreshUI`, which
 * turns the stall's state into visible buttons and panels, while the 3D set receives the parents
 * and visitors separately. `RefreshUI` works from the cached `m_stall`, so the stall has to be
 * read before it runs. Clicks leave through named triggers, except for meeting the litter, which
 * ends in the breeding manager.
 */
#include "game/breeding/NurseryScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/ModifierSelectScreen.h"
#include "game/breeding/ModifierViews.h"
#include "game/breeding/Nursery3DScreen.h"
#include "game/breeding/NurseryVisitorCats.h"
#include "game/breeding/ParentSelectionScreen.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/InventoryManager.h"
#include "game/progression/missions/MissionsScreen.h"
#include "game/sanctuary/SanctuaryScreen.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(NurseryScreen)

namespace {

// The manager can be missing, so the callers here test for null before they use it.
BreedingManager* Breeding() {
    return GameContext::Instance()->BreedingManager.Get();
}

// Accepts a null handle, so optional parts of the layout can be passed without a check at the
// call.
void Show(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void NurseryScreen::Describe(Type<NurseryScreen>& type) {
    // The optional fields are tested for null before use below, whereas `m_meetCatButton` is used
    // directly in `RefreshUI` and so has to be required. `MeetCat` is registered beside the click
    // handlers because the "ModifierEnd" animation calls it by name.
    type.Base<VOSKUIScreen>()
        .Required("noFreeStallsUI", &NurseryScreen::m_noFreeStallsUI)
        .Required("breedButton", &NurseryScreen::m_breedButton)
        .Required("breedButtonCTA", &NurseryScreen::m_breedButtonCTA)
        .Optional("noStallMessage", &NurseryScreen::m_noStallMessage)
        .Required("meetCatButton", &NurseryScreen::m_meetCatButton)
        .Required("canvas", &NurseryScreen::m_canvas)
        .Optional("breedButtonBadges", &NurseryScreen::m_breedButtonBadges)
        .Optional("addModifierButton", &NurseryScreen::m_addModifierButton)
        .Optional("nurseryVisitorCats", &NurseryScreen::m_nurseryVisitorCats)
        .Optional("onBreedButtonClickedSFX", &NurseryScreen::m_onBreedButtonClickedSFX)
        .Optional("visitorAnims", &NurseryScreen::m_visitorAnims)
        .Optional("animator", &NurseryScreen::m_animator)
        .Method("OnBreedingSelectClick", &NurseryScreen::OnBreedingSelectClick)
        .Method("OnMeetButtonClick", &NurseryScreen::OnMeetButtonClick)
        .Method("MeetCat", &NurseryScreen::MeetCat)
        .Method("OnModifierIconClick", &NurseryScreen::OnModifierIconClick);
}

void NurseryScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    GameContext::Instance()->NurseryScreen = this;
}

void NurseryScreen::OnFirstFrame() {
    if (!Breeding()) return;
    Breeding()->OnBreedReadyToCollect.Subscribe(this, &NurseryScreen::OnBreedReadyToCollect);
    Breeding()->OnStallUpdated.Subscribe(this, &NurseryScreen::OnStallUpdated);
    VOSKUser::OnGuestCatUpdated().Subscribe(this, &NurseryScreen::OnGuestsUpdated);
}

void NurseryScreen::OnDestroy() {
    // The manager may be gone by the time the screen is destroyed, hence the second test. The
    // subscriptions hold `this`, so they must end before the screen does.
    if (Breeding()) {
        Breeding()->OnBreedReadyToCollect.Unsubscribe(this);
        Breeding()->OnStallUpdated.Unsubscribe(this);
    }
    VOSKUser::OnGuestCatUpdated().Unsubscribe(this);
    VOSKUIScreen::OnDestroy();
}

Handle<Nursery3DScreen> NurseryScreen::Nursery3D() const {
    return GameContext::Instance()->Nursery3D;
}

void NurseryScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    const auto params = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    const bool newBreed = params && params->NewBreed;
    if (Frame()) Frame()->ChangeSection(FrameSection::Breeding);
    // `OnMeetButtonClick` hides the canvas and nothing there shows it again, so each entry has to.
    Show(m_canvas, true);
    // The scent's slot in full view again, whatever the last meeting left it as.
    if (m_animator) m_animator->Reset();
    // An empty optional differs from both true and false, so the `RefreshUI` below is certain to
    // redraw the visitor panel.
    m_visitorsHidden.reset();
    // This reads `m_stall`, which the badge and `RefreshUI` depend on, so it has to come before
    // them.
    RefreshBreedInProgressCats(newBreed, true);
    ShowBreedButtonBadge();
    RefreshUI();
    // Cleared after `ShowBreedButtonBadge` has asked for it; the other way round, the button would
    // lose its badge on the very visit that should show it.
    if (GameContext::Instance()->BadgingManager) GameContext::Instance()->BadgingManager->ClearVisitorBadge();
    FlowManager::Instance()->OnViewEnterEvent.Subscribe(this, &NurseryScreen::OnViewChanging);
}

// The first view change after entry says where the player came from: from home or the missions, the set plays its
// intro.
void NurseryScreen::OnViewChanging(Handle<UIView> previous, Handle<UIView> next) {
    // Unsubscribing first makes this a one-shot: later view changes in the same visit don't reach
    // it, whichever way the test below goes.
    FlowManager::Instance()->OnViewEnterEvent.Unsubscribe(this, &NurseryScreen::OnViewChanging);
    const bool fromAfar =
        previous && (dynamic_cast<SanctuaryScreen*>(previous.Get()) || dynamic_cast<MissionsScreen*>(previous.Get()));
    if (fromAfar && next && dynamic_cast<NurseryScreen*>(next.Get()) && Nursery3D()) Nursery3D()->PlayNurseryIntro();
}

void NurseryScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    Show(m_meetCatButton ? Handle<SceneObject>(&m_meetCatButton->Object()) : nullptr, false);
    if (Nursery3D()) Nursery3D()->ShowBreedingVisitors(false);
}

void NurseryScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    m_stall = Breeding() ? Breeding()->FirstStall() : nullptr;
    if (m_stall && Nursery3D()) Nursery3D()->RefreshSkipTimerUI(*m_stall);
    // Passes no new breed and no pose update, since the player is coming back to a set that is
    // already on show.
    RefreshBreedInProgressCats(false, false);
    RefreshUI();
}

void NurseryScreen::PerformCustomBackBehaviour() {
    VOSKUIScreen::PerformCustomBackBehaviour();
    Trigger("GoToSanctuary");
}

void NurseryScreen::RefreshBreedInProgressCats(bool isNewBreed, bool updatePose) {
    // Read before the early return, so `m_stall` is up to date even when there is no 3D set to
    // draw.
    m_stall = Breeding() ? Breeding()->FirstStall() : nullptr;
    if (!Nursery3D()) return;
    const VOSKUser& user = *VOSKUser::Current();
    // A negative ID means that the stall has no such parent. The null that results makes the set
    // hide that parent's agent.
    const CatPtr mother = m_stall && m_stall->MotherCatID() >= 0 ? user.GetCat(m_stall->MotherCatID()) : nullptr;
    const CatPtr father = m_stall && m_stall->FatherCatID() >= 0 ? user.GetCat(m_stall->FatherCatID()) : nullptr;
    Nursery3D()->ShowBreedInProgressCats(mother, father, m_stall, isNewBreed, updatePose);
}

void NurseryScreen::RefreshUI() {
    // Without a stall there is nothing to breed in: say so, and offer nothing that needs one.
    Show(m_noStallMessage, !m_stall);
    // The two flags pick the buttons. With no breed, the call to action shows; with one running,
    // the busy notice and `m_breedButton` show; once it is ready, both give way to the meet
    // button. A tutorial keeps the busy notice and `m_breedButton` hidden throughout.
    const bool inProgress = m_stall && m_stall->BreedInProgress();
    const bool ready = m_stall && m_stall->BreedReadyToCollect();
    const bool tutorial = TutorialGate::IsTutorialRunning();
    // Once the litter is here, meeting it is the one thing to do.
    Show(m_noFreeStallsUI, inProgress && !ready && !tutorial);
    Show(m_breedButton, inProgress && !ready && !tutorial);
    Show(m_breedButtonCTA, m_stall && !inProgress);
    if (m_breedButtonCTA) {
        if (const auto button = m_breedButtonCTA->GetComponent<VOSKButton>()) button->AmplifyCTA(tutorial);
    }
    m_meetCatButton->Object().SetActive(ready);
    m_meetCatButton->SetInteractable(ready);
    if (m_addModifierButton) {
        // The slot stays away until the player has owned a breeding modifier at some time, even if
        // none is left now.
        const bool offered = inProgress && InventoryManager::Current().HasEverHadBreedingModifier();
        const int id = offered ? m_stall->FirstModifierID() : -1;
        const bool known = id >= 0 && BalancingManager::Get<ItemBalancingData>().GetItemFromID(id);
        // While the breed runs, an empty slot shows too, as an offer to add a modifier. Once it is
        // ready, an empty slot disappears and a filled one stays. `OnMeetButtonClick` relies on
        // this: a slot still active then has a modifier in it.
        m_addModifierButton->Object().SetActive(offered && (known || !ready));
        if (offered) m_addModifierButton->Populate(known ? id : -1, false, !ready);
    }
    // Runs on each refresh without a breed, so the 3D visitors follow the guest list even when the
    // panel below is left alone.
    if (!inProgress) SetActiveVisitors();
    // Redrawn only when a breed begins or ends, so that a refresh leaves the details that the player opened.
    if (m_nurseryVisitorCats && m_visitorsHidden != inProgress) {
        m_visitorsHidden = inProgress;
        m_nurseryVisitorCats->ShowVisitorCats(inProgress);
    }
}

// The special guest goes to its own spot, and a null one clears that spot. The other visitors are
// matched with `m_visitorAnims`, which is ordered by spot.
void NurseryScreen::SetActiveVisitors() {
    if (!Nursery3D()) return;
    Nursery3D()->ShowBreedingVisitors(true);
    const VOSKUser& user = *VOSKUser::Current();
    Nursery3D()->ShowVisitors(user.GetVisitingCats(false), m_visitorAnims);
    Nursery3D()->ShowSpecialVisitor(user.SpecialGuestCat());
}

void NurseryScreen::ShowBreedButtonBadge() {
    if (!m_breedButtonBadges) return;
    const bool inProgress = m_stall && m_stall->BreedInProgress();
    const auto& badging = GameContext::Instance()->BadgingManager;
    // Everything is switched off first, so a badge from an earlier visit can't linger once a breed
    // is running.
    m_breedButtonBadges->DisableAll();
    if (!inProgress && badging && badging->ShowVisitorBadge())
        m_breedButtonBadges->SetBadgeActive(BadgeTypes::Custom, true);
}

void NurseryScreen::OnBreedReadyToCollect() {
    RefreshUI();
}

void NurseryScreen::OnStallUpdated(const BreedingStallPtr& stall) {
    // Updates for other stalls are dropped, but while `m_stall` is null every update passes.
    if (m_stall && stall != m_stall) return;
    // Another screen may be in front. Nothing is lost by leaving here, as entry and regained focus
    // both read the stall again.
    if (FlowManager::Instance()->CurrentScreen().Get() != this) return;
    // A collected litter empties the stall: the set goes back to its waiting state.
    if (!stall->BreedInProgress() && Nursery3D() && Nursery3D()->BreedReadyShown())
        RefreshBreedInProgressCats(false, false);
    RefreshUI();
}

void NurseryScreen::OnGuestsUpdated() {
    if (FlowManager::Instance()->CurrentScreen().Get() != this) return;
    // Forgets the last drawn state; otherwise `RefreshUI` would see no change in `inProgress` and
    // keep the old guests in the panel.
    m_visitorsHidden.reset();
    RefreshUI();
}

void NurseryScreen::OnBreedingSelectClick() {
    if (!m_stall) {
        Log::Error(LogID::BREEDING, "The nursery has no stall to breed in");
        return;
    }
    if (!m_onBreedButtonClickedSFX.empty()) AudioManager::Instance()->PlayOneShot(m_onBreedButtonClickedSFX);
    Trigger("GoToBreedingSelect", std::make_shared<ParentSelectionScreen::BreedingSelectionParams>(
                                      m_stall, ParentSelectionScreen::PreviousScreen::Breeding, nullptr));
}

void NurseryScreen::OnMeetButtonClick() {
    const VOSKUser& user = *VOSKUser::Current();
    // A full sanctuary stops the meeting before anything changes: with a limit of 20, owning 20
    // cats is refused and owning 19 passes.
    if (user.GetOwnedCatCount() >= user.PopulationLimit()) {
        Trigger("NotEnoughSpace");
        return;
    }
    if (!m_stall || !m_stall->BreedReadyToCollect()) return;
    // Blocks a second tap while the animation is still on its way to `MeetCat`. `RefreshUI`
    // enables the button again if the litter is still waiting.
    m_meetCatButton->SetInteractable(false);
    Show(m_canvas, false);
    // Without an animator, or with the slot hidden, no animation would call `MeetCat`, so the code
    // falls through and calls it directly.
    if (m_addModifierButton && m_addModifierButton->Object().IsActiveSelf() && m_animator) {
        m_animator->SetTrigger("ModifierEnd");
        return;
    }
    MeetCat();
}

void NurseryScreen::OnModifierIconClick() {
    if (!m_stall || !m_stall->BreedInProgress()) return;
    const VOSKUser& user = *VOSKUser::Current();
    auto params = std::make_shared<ModifierSelectScreen::EnterParams>();
    params->Mother = user.GetCat(m_stall->MotherCatID());
    params->Father = user.GetCat(m_stall->FatherCatID());
    params->Stall = m_stall;
    // Both parents must be found among the user's cats; if either is missing, the click does
    // nothing.
    if (params->Mother && params->Father) Trigger("GoToModifierSelect", params);
}

void NurseryScreen::MeetCat() {
    if (Breeding()) Breeding()->SelectCatFromLitter(m_stall);
}
