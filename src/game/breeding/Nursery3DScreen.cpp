/*
 * Runs the nursery's 3D scene by switching between its set-ups: parents breeding, breed finished,
 * success view, alternative view and kitten reveal. ShowBreedInProgressCats is the starting point:
 * it gives the cats to both pairs of agents and picks the running or finished state from the
 * stall. Events of the BreedingManager then update the timers or bring in the finished state.
 * TransitionToCatReveal leads through SwapRevealSetups to the reveal, and HideBreedingRevealSetup
 * ends it. The other views take the main camera and the overlay away for a while, so each show
 * call needs its matching hide call to bring them back.
 */
#include "game/breeding/Nursery3DScreen.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Random.h"
#include "engine/render/scene/Camera.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/BreedingSuccessScreen.h"
#include "game/hud/timers/SkipTimerUI.h"
#include "game/model/VOSKUser.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/agents/CatIdles.h"
#include "game/sanctuary/cats/touch/CatTapVFX.h"
#include "game/sanctuary/cats/touch/PetOnClick.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(Nursery3DScreen)

namespace {

using enum SanctuaryIdleAnimations;

void Show(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void Show(const Handle<CatAgent>& agent, bool shown) {
    if (agent) agent->Object().SetActive(shown);
}

// Works through the screen registered in the GameContext and does nothing if there is none. The
// visitors' animators are switched along with the scene object.
void SetNursery3DSceneActiveState(bool activeState) {
    const auto& screen = GameContext::Instance()->Nursery3D;
    if (!screen) return;
    screen->Object().SetActive(activeState);
    const auto switchAnimator = [activeState](const Handle<CatAgent>& agent) {
        if (!agent) return;
        if (const auto& animator = agent->GetAnimator()) animator->SetEnabled(activeState);
    };
    for (const auto& visitor : screen->VisitorLocators()) switchAnimator(visitor);
    switchAnimator(screen->SpecialVisitorLocator());
}

}  // namespace

void Nursery3DScreen::Describe(Type<Nursery3DScreen>& type) {
    type.Base<UIScreen>()
        .Required("camera", &Nursery3DScreen::m_camera)
        .Optional("catTapVFX", &Nursery3DScreen::m_catTapVFX)
        .Optional("specialVisitorLocator", &Nursery3DScreen::m_specialVisitorLocator)
        .Optional("viewButton", &Nursery3DScreen::m_viewButton)
        .Optional("onViewButtonClickedSFX", &Nursery3DScreen::m_onViewButtonClickedSFX)
        .Optional("breedingSuccessSetup", &Nursery3DScreen::m_breedingSuccessSetup)
        .Optional("inProgressAltViewSetup", &Nursery3DScreen::m_inProgressAltViewSetup)
        .Optional("inProgressAltViewCamera", &Nursery3DScreen::m_inProgressAltViewCamera)
        .Optional("inProgressAltViewCatTapVFX", &Nursery3DScreen::m_inProgressAltViewCatTapVFX)
        .Optional("animator", &Nursery3DScreen::m_animator)
        .Required("breedingMotherCat", &Nursery3DScreen::m_breedingMotherCat)
        .Required("breedingFatherCat", &Nursery3DScreen::m_breedingFatherCat)
        .Required("breedFinishedMotherCat", &Nursery3DScreen::m_breedFinishedMotherCat)
        .Required("breedFinishedFatherCat", &Nursery3DScreen::m_breedFinishedFatherCat)
        .Required("breedInProgressUI", &Nursery3DScreen::m_breedInProgressUI)
        .Required("skipTimerUIParent", &Nursery3DScreen::m_skipTimerUIParent)
        .Optional("readyUI", &Nursery3DScreen::m_readyUI)
        .Optional("skipTimerUI", &Nursery3DScreen::m_skipTimerUI)
        .Optional("reducedTimerDisplay", &Nursery3DScreen::m_reducedTimerDisplay)
        .Optional("standardTimerDisplay", &Nursery3DScreen::m_standardTimerDisplay)
        .Optional("fasterBreedPercentText", &Nursery3DScreen::m_fasterBreedPercentText)
        .Optional("visitorLocators", &Nursery3DScreen::m_visitorLocators)
        .Optional("visitorsBreedBegin", &Nursery3DScreen::m_visitorsBreedBegin)
        .Required("breedFinishedSetup", &Nursery3DScreen::m_breedFinishedSetup)
        .Required("breedingRevealSetup", &Nursery3DScreen::m_breedingRevealSetup)
        .Required("breedingRevealCat", &Nursery3DScreen::m_breedingRevealCat)
        .Optional("breedingRevealAnimatior", &Nursery3DScreen::m_breedingRevealAnimatior)
        .Optional("revealTransitionSeconds", &Nursery3DScreen::m_revealTransitionSeconds)
        .Method("SkipTimerOnClick", &Nursery3DScreen::SkipTimerOnClick)
        .Method("ViewButtonOnClick", &Nursery3DScreen::ViewButtonOnClick)
        .Method("SkipCatRevealAnimation", &Nursery3DScreen::SkipCatRevealAnimation)
        .Method("SwapRevealSetups", &Nursery3DScreen::SwapRevealSetups)
        .Method("TriggerBreedRevealAnim", &Nursery3DScreen::TriggerBreedRevealAnim)
        .Method("HideCatParents", &Nursery3DScreen::HideCatParents);
}

void Nursery3DScreen::OnCreate() {
    UIScreen::OnCreate();
    GameContext::Instance()->Nursery3D = this;
    m_isTransitioningToCatReveal = false;
    if (const auto& breeding = GameContext::Instance()->BreedingManager) {
        breeding->OnStallUpdated.Subscribe(this, &Nursery3DScreen::OnStallUpdated);
        breeding->OnBreedReadyToCollect.Subscribe(this, &Nursery3DScreen::OnBreedReadyToCollect);
    }
}

void Nursery3DScreen::SetBackdropActive(bool active) {
    SetNursery3DSceneActiveState(active);
}

void Nursery3DScreen::OnDestroy() {
    if (const auto& breeding = GameContext::Instance()->BreedingManager) {
        breeding->OnStallUpdated.Unsubscribe(this);
        breeding->OnBreedReadyToCollect.Unsubscribe(this);
    }
    UIScreen::OnDestroy();
}

void Nursery3DScreen::PlayNurseryIntro() {
    if (!m_animator) return;
    const int layer = m_animator->GetLayerIndex("Intro");
    if (layer >= 0) m_animator->Play("NurseryIntro", layer, 0.0f);
}

void Nursery3DScreen::ShowBreedInProgressCats(CatPtr mother, CatPtr father, const BreedingStallPtr& stall,
                                              bool isNewBreed, bool updatePose) {
    Show(m_breedingMotherCat, mother != nullptr);
    Show(m_breedingFatherCat, father != nullptr);
    // Clears whatever an earlier breed or reveal left visible before the new state is chosen. With
    // a parent or the stall missing, the overlay, the view button and the timer stay hidden and no
    // cat is given to an agent.
    Show(m_breedFinishedMotherCat, false);
    Show(m_breedFinishedFatherCat, false);
    Show(m_breedFinishedSetup, false);
    Show(m_breedingRevealSetup, false);
    Show(m_readyUI, false);
    m_breedReadyToCollect = false;
    const bool both = mother && father && stall;
    Show(m_breedInProgressUI, both);
    Show(m_viewButton, both && !stall->BreedReadyToCollect());
    if (!both) {
        ShowSkipTimerUI(false);
        return;
    }
    if (m_animator) {
        m_animator->SetBool("TransitionDone", true);
        m_animator->SetTrigger("NewCat");
    }
    // The finished pair gets its cats now as well, so that ShowBreedReady only has to switch the
    // agents and pose them.
    for (const auto& [agent, cat] : {std::pair{m_breedingMotherCat, mother},
                                     {m_breedingFatherCat, father},
                                     {m_breedFinishedMotherCat, mother},
                                     {m_breedFinishedFatherCat, father}}) {
        agent->Initialise(cat);
        agent->SetCanPet(true);
    }
    m_activeStallID = stall->ID();
    // A breed may have ended before the scene was set up, so the stall is asked here instead of
    // relying on the event alone.
    if (stall->BreedReadyToCollect()) {
        OnBreedReadyToCollect();
    } else {
        ShowSkipTimerUI(true);
        RefreshSkipTimerUI(*stall);
    }
    if (!updatePose) return;
    // One draw serves both parents, so they get the same variation: 0 for a new breed, otherwise 1
    // to 4, as the upper bound is not included.
    const int variation = isNewBreed ? 0 : Random::Shared().Range(1, 5);
    for (const auto& agent : {m_breedingMotherCat, m_breedingFatherCat}) {
        agent->PlayBreedingIdle(variation);
    }
}

void Nursery3DScreen::ShowSkipTimerUI(bool visible) {
    Show(m_skipTimerUIParent, visible);
    Show(m_reducedTimerDisplay, true);
    Show(m_standardTimerDisplay, false);
    if (!m_fasterBreedPercentText) return;
    // A multiplier of 0.75 gives (1 - 0.75) * 100, shown as 25; fractions are rounded down.
    const float multiplier = BalancingSettings::Current().Breeding.BreedingTimeMultiplier;
    m_fasterBreedPercentText->UpdateParameters(static_cast<int>(std::floor((1 - multiplier) * 100)));
}

void Nursery3DScreen::RefreshSkipTimerUI(const BreedingStall& stall) {
    for (const auto& timer : m_skipTimerUI) {
        // Tests the timer's own switch, so one whose parent is hidden is still set. OnStallUpdated
        // sets them whether active or not.
        if (timer && timer->Object().IsActiveSelf()) timer->SetTimer(stall.BreedEndTime(), m_activeStallID);
    }
}

void Nursery3DScreen::OnStallUpdated(const BreedingStallPtr& stall) {
    m_activeStallID = stall->ID();
    for (const auto& timer : m_skipTimerUI) {
        if (timer) timer->SetTimer(stall->BreedEndTime(), m_activeStallID);
    }
}

void Nursery3DScreen::OnBreedReadyToCollect() {
    CoroutineManager::Instance()->StartRoutine(ShowBreedReady());
}

Routine Nursery3DScreen::ShowBreedReady() {
    // The event can arrive while another view is open. The scene is then left alone, and a later
    // ShowBreedInProgressCats picks up the finished state from the stall. Nothing below waits, so
    // the whole switch happens in one go.
    if (FlowManager::Instance()->CurrentViewName() != "NurseryScreen") co_return;
    m_breedReadyToCollect = true;
    Show(m_breedInProgressUI, false);
    Show(m_viewButton, false);
    ShowSkipTimerUI(false);
    Show(m_breedingMotherCat, false);
    Show(m_breedingFatherCat, false);
    Show(m_breedFinishedMotherCat, true);
    Show(m_breedFinishedFatherCat, true);
    Show(m_breedFinishedSetup, true);
    Show(m_readyUI, true);
    for (const auto& agent : {m_breedFinishedMotherCat, m_breedFinishedFatherCat}) {
        if (agent->Data()) agent->PlaySanctuaryIdleByIndex(EnumValue(Sit));
    }
}

void Nursery3DScreen::SkipTimerOnClick() {
    for (const auto& timer : m_skipTimerUI) {
        // Only a timer that is active together with its parents reacts, and the first one found
        // takes the click.
        if (timer && timer->Object().IsActiveInHierarchy()) return timer->TrySkipTimer();
    }
}

void Nursery3DScreen::HideCatParents() {
    for (const auto& agent :
         {m_breedingMotherCat, m_breedingFatherCat, m_breedFinishedMotherCat, m_breedFinishedFatherCat}) {
        Show(agent, false);
    }
}

void Nursery3DScreen::ShowBreedingVisitors(bool show) {
    Show(m_visitorsBreedBegin, show);
}

void Nursery3DScreen::ShowVisitors(const std::vector<CatPtr>& visitors, const std::vector<int>& animations) {
    // With 3 visitors, 2 animations and 5 spots, the first two play their own animation, the third
    // sits, and the last two spots are hidden. Visitors beyond the number of spots are not shown.
    for (size_t spot = 0; spot < m_visitorLocators.size(); ++spot) {
        const Handle<CatAgent>& agent = m_visitorLocators[spot];
        Show(agent, spot < visitors.size());
        if (spot >= visitors.size()) continue;
        agent->Initialise(visitors[spot]);
        agent->SetCanPet(true);
        agent->PlaySanctuaryIdleByIndex(spot < animations.size() ? animations[spot] : EnumValue(Sit));
    }
}

void Nursery3DScreen::ShowSpecialVisitor(const CatPtr& specialGuest) {
    if (!m_specialVisitorLocator) return;
    Show(m_specialVisitorLocator, specialGuest != nullptr);
    if (!specialGuest) return;
    m_specialVisitorLocator->Initialise(specialGuest);
    m_specialVisitorLocator->SetCanPet(true);
    m_specialVisitorLocator->PlayAddedToSanctuaryAnim();
}

void Nursery3DScreen::ViewButtonOnClick() {
    if (FlowManager::Instance()->CurrentViewName() != "NurseryScreen") return;
    const auto& breeding = GameContext::Instance()->BreedingManager;
    const BreedingStallPtr stall = breeding ? breeding->GetFirstBreedingStall(false) : nullptr;
    const VOSKUser& user = *VOSKUser::Current();
    const CatPtr mother = stall ? user.GetCat(stall->MotherCatID()) : nullptr;
    const CatPtr father = stall ? user.GetCat(stall->FatherCatID()) : nullptr;
    // Both parents must be found among the user's cats; a missing stall leaves both null and ends
    // here too.
    if (!mother || !father) {
        Log::Error(LogID::BREEDING, "There is no breed in progress to view");
        return;
    }
    if (!m_onViewButtonClickedSFX.empty()) AudioManager::Instance()->PlayOneShot(m_onViewButtonClickedSFX);
    FlowManager::Instance()->Trigger(
        "GoToBreedingSuccess",
        std::make_shared<BreedingSuccessScreen::BreedingSuccessParams>(stall, mother, father, false));
}

void Nursery3DScreen::ShowBreedingSuccessSetup(const CatPtr& mother, const CatPtr& father) {
    if (m_breedingSuccessSetup) m_breedingSuccessSetup->Initialise(mother, father);
    HideOverlay();
    Show(m_breedingMotherCat, false);
    Show(m_breedingFatherCat, false);
    // The main camera goes off only when there is a success set-up to show in its place. Show
    // takes a handle, hence the wrapping.
    if (m_breedingSuccessSetup) Show(Handle<SceneObject>(&m_camera->Object()), false);
}

void Nursery3DScreen::HideBreedingSuccessSetup() {
    // Does nothing unless the set-up is showing, so a stray call cannot switch the main camera
    // back on during a reveal.
    if (!m_breedingSuccessSetup || !m_breedingSuccessSetup->Object().IsActiveSelf()) return;
    m_breedingSuccessSetup->Object().SetActive(false);
    Show(m_breedingMotherCat, true);
    Show(m_breedingFatherCat, true);
    RestoreOverlay();
    Show(Handle<SceneObject>(&m_camera->Object()), true);
}

void Nursery3DScreen::ShowInProgressViewSetup() {
    Show(m_inProgressAltViewSetup, true);
    HideOverlay();
    // PetOnClick holds a camera of its own, so the parents are pointed at the one that now draws
    // them. Without an alternative camera they keep the main one, which then stays on.
    PointParentsAt(m_inProgressAltViewCamera, m_inProgressAltViewCatTapVFX);
    if (m_inProgressAltViewCamera) Show(Handle<SceneObject>(&m_camera->Object()), false);
}

void Nursery3DScreen::HideInProgressViewSetup() {
    if (!m_inProgressAltViewSetup || !m_inProgressAltViewSetup->IsActiveSelf()) return;
    Show(m_inProgressAltViewSetup, false);
    RestoreOverlay();
    PointParentsAt(m_camera, m_catTapVFX);
    Show(Handle<SceneObject>(&m_camera->Object()), true);
}

void Nursery3DScreen::HideOverlay() {
    // The state is read before hiding. Calling this twice without RestoreOverlay in between would
    // record false, and the overlay would not come back.
    m_overlayHidden = m_breedInProgressUI && m_breedInProgressUI->IsActiveSelf();
    Show(m_breedInProgressUI, false);
}

void Nursery3DScreen::RestoreOverlay() {
    // The exchange uses the note up, so a second call does nothing. If the breed has been shown as
    // finished, the overlay stays hidden, since ShowBreedReady has put the ready state in its
    // place.
    if (std::exchange(m_overlayHidden, false) && !m_breedReadyToCollect) Show(m_breedInProgressUI, true);
}

void Nursery3DScreen::PointParentsAt(const Handle<Camera>& camera, const Handle<CatTapVFX>& effect) {
    // A missing camera leaves both the camera and the effect as they were; a missing effect leaves
    // only the effect.
    if (!camera) return;
    for (const auto& agent : {m_breedingMotherCat, m_breedingFatherCat}) {
        if (!agent) continue;
        if (const auto pet = agent->Object().GetComponent<PetOnClick>()) {
            pet->SetCamera(camera);
            if (effect) pet->SetCatTapVFX(effect);
        }
    }
}

void Nursery3DScreen::TransitionToCatReveal() {
    if (m_animator) m_animator->SetBool("TransitionDone", false);
    // RevealAfter reads this flag later to see whether the transition is still wanted;
    // HideBreedingRevealSetup clears it.
    m_isTransitioningToCatReveal = true;
    // The animator's move in on the basket ends by swapping the set-ups. The collection waits for that, so a set
    // whose animation does not run brings the kitten out all the same.
    StartRoutine(RevealAfter(m_revealTransitionSeconds));
}

Routine Nursery3DScreen::RevealAfter(float seconds) {
    co_await WaitSeconds(seconds);
    // By now the animation may have swapped the set-ups already, or the reveal may have been
    // closed; the skip runs only if neither has happened.
    if (m_isTransitioningToCatReveal && !BreedingRevealSetup()) SkipCatRevealAnimation();
}

void Nursery3DScreen::SkipCatRevealAnimation() {
    // Jumps to the idle state if the animator has it, then swaps directly without waiting for the
    // animation to do so.
    if (m_animator && m_animator->HasState(0, Animator::Hash("CatRevealEnvironmentIdle"))) {
        m_animator->Play("CatRevealEnvironmentIdle", 0);
    }
    SwapRevealSetups();
}

void Nursery3DScreen::SwapRevealSetups() {
    Show(m_readyUI, false);
    Show(m_breedingRevealSetup, true);
    // From its first state, whatever an earlier reveal left it in.
    if (m_breedingRevealAnimatior) m_breedingRevealAnimatior->Reset();
    Show(m_breedFinishedSetup, false);
    HideCatParents();
    Show(Handle<SceneObject>(&m_camera->Object()), false);
}

void Nursery3DScreen::InitialiseBreedingRevealSetup(CatPtr cat) {
    Show(m_breedingRevealCat, cat != nullptr);
    if (!cat) return;
    m_breedingRevealCat->Initialise(std::move(cat));
    m_breedingRevealCat->PlaySanctuaryIdleByIndex(EnumValue(Sit));
}

void Nursery3DScreen::HideBreedingRevealSetup() {
    // Brings the main camera back, but not the parents or the finished set-up that
    // SwapRevealSetups hid; ShowBreedInProgressCats shows the parents again. Clearing the flag
    // also keeps a RevealAfter that is still waiting from opening the reveal once more.
    Show(m_breedingRevealSetup, false);
    Show(Handle<SceneObject>(&m_camera->Object()), true);
    if (m_animator) m_animator->SetBool("TransitionDone", true);
    m_isTransitioningToCatReveal = false;
}

void Nursery3DScreen::TriggerBreedRevealAnim() {
    if (m_breedingRevealAnimatior) m_breedingRevealAnimatior->SetTrigger("MoveCamera");
}

bool Nursery3DScreen::BreedingRevealSetup() const {
    // Asks about the whole hierarchy, so the answer is false while a parent object is switched
    // off, even if the set-up's own switch is on.
    return m_breedingRevealSetup && m_breedingRevealSetup->IsActiveInHierarchy();
}
