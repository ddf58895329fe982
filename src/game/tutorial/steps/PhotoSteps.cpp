/*
 * Tutorial steps that bring the player into the photo studio and adjust the photo screens, plus a
 * condition on the photo editor's state. Two coroutine steps reach the studio through the same
 * flow trigger: one repeats it until the studio is in front and then switches to photo taking, the
 * other sets up a saga map node, fires once and finishes. Several instant steps write static state
 * of a screen class, so they need no open screen, and the value stays after the step ends until
 * something writes it again. Two others act on the live studio and do nothing when it is absent.
 */
#include "game/tutorial/steps/PhotoSteps.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/PhotoStudioParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/photo/scoring/views/PhotoScoreViews.h"
#include "game/photo/studio/PhotoCustomiseCarousels.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/progression/SagaMapManager.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatIdleSpawnPoint.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

namespace Ombrel::Tutorial {

VELMORA_TYPE(SetupPhotoAction)
VELMORA_TYPE(IsInPhotoEditState)
VELMORA_TYPE(StartNUFKittenTimerAction)
VELMORA_TYPE(DeeplinkPhotoCustomiseAction)
VELMORA_TYPE(EnableFurnitureCustomiseAction)
VELMORA_TYPE(EnableIgnoreRequirementsAction)
VELMORA_TYPE(BlockPhotoCustomiseAction)
VELMORA_TYPE(ControlPhotoAutoSubmitAction)
VELMORA_TYPE(TogglePhotoSubmitAnimationDelayAction)
VELMORA_TYPE(OverridePhotoPostDialog)
VELMORA_TYPE(EnableShowNewGenes)
VELMORA_TYPE(ShowNUFEquippedFurnitureTags)
VELMORA_TYPE(TargetFurnitureSpotAction)

void SetupPhotoAction::Describe(Type<SetupPhotoAction>& type) {
    type.Base<ACoroutineAction>()
        .Optional("cameraID", &SetupPhotoAction::m_cameraID)
        .Optional("ignoreRequirements", &SetupPhotoAction::m_ignoreRequirements)
        .Optional("catOptions", &SetupPhotoAction::m_catOptions);
}

namespace {

/// The first seat of the photo that is a cat's idle seat and that the frame shows whole.
Handle<CatSpawnPoint> FrontSeat(const PhotoCustomiseCatManager& cats) {
    for (const auto& point : cats.SpawnPoints()) {
        // The null check comes first because the later tests use the point. With an empty entry, a
        // seat of another kind, an idle seat out of frame and an idle seat in frame, the fourth is
        // returned.
        if (point && point.As<CatIdleSpawnPoint>() && cats.IsOnScreen(*point)) return point;
    }
    // Null is an ordinary result: the caller then leaves the cats as the studio placed them.
    return nullptr;
}

}  // namespace

// Runs in three phases: get to the studio, wait until it is ready, then seat the kitten if asked
// and enter photo mode. When the studio is already in front, no trigger is fired and m_cameraID
// goes unused.
Routine SetupPhotoAction::PerformRoutine() {
    // Started again as the game starts, the step may come before the first screen, which takes no trigger yet.
    const auto settled = [] {
        const auto flow = FlowManager::Instance();
        // Both halves matter: before the first screen exists no transition need be running, so the
        // first test alone would pass too early.
        return !flow->IsTransitioning() && flow->CurrentScreen();
    };
    const auto inStudio = [] {
        const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
        // A studio can exist while another screen is in front, so existence alone is not enough.
        return studio && FlowManager::Instance()->CurrentScreen().Get() == studio.Get();
    };
    while (!inStudio()) {
        co_await WaitUntil(settled);
        co_await NextFrame();
        FlowManager::Instance()->Trigger("GotoPhotoCustomiseScreen",
                                         std::make_shared<PhotoStudioParams>(m_cameraID, nullptr, nullptr));
        // A trigger that the flow took starts a transition at once; one that it dropped is fired again.
        co_await NextFrame();
        // Without this wait the loop could test inStudio in the middle of the transition, find it
        // false and fire the trigger a second time.
        co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    }
    // Also until the studio is the screen in front, so that framing starts from it.
    co_await WaitWhile([] {
        const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
        const auto flow = FlowManager::Instance();
        // The null test must stay first, since the tests after it call into the studio. The handle
        // is read afresh at each check, so a studio that appears later is noticed.
        return !studio || studio->PhotoCustomisePropSpaceButtonCount() < 1 || !studio->InitialisationFinished() ||
               flow->IsTransitioning() || flow->CurrentScreen().Get() != studio.Get();
    });
    // Nothing below suspends, so what the wait has just established still holds. A co_await added
    // further down would let frames pass, and the studio would have to be checked again.
    const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
    if (m_catOptions == CatOptions::NUFKitten) {
        const int kittenID = PlayerProfile::GetInt(PlayerPrefKeys::NUF_CHOSEN_KITTEN, 0);
        const auto kitten = VOSKUser::Current() ? VOSKUser::Current()->GetCat(kittenID) : nullptr;
        const auto& cats = studio->CatManager();
        // A missing cat manager also gives a null seat, so the seat test below covers both, and
        // the later branch may use cats freely.
        const auto seat = cats ? FrontSeat(*cats) : nullptr;
        if (!kitten || !seat) {
            // The photo is still taken, with the cats that the studio placed.
            Log::Warning(LogID::NUF, "SetupPhotoAction: no first kitten ({0}) or no seat for it", kittenID);
        } else if (!cats->IsCatEquippedForPhoto(kittenID) || !seat->CurrentCat() ||
                   seat->CurrentCat()->Data() != kitten) {
            // Skipped only when the kitten is equipped and already sits in the front seat. If it
            // is equipped but another cat has that seat, the last test is true and the kitten is
            // equipped there.
            cats->EquipCat(kitten, seat, false);
        }
    }
    const bool ignored = PhotoCustomiseScreen::IgnoreRequirements();
    // The step can raise the flag but not lower it: with ignored true and m_ignoreRequirements
    // false it stays true. With false and true it is true for the SetMode call only.
    PhotoCustomiseScreen::IgnoreRequirements() = m_ignoreRequirements ? true : ignored;
    studio->SetMode(PhotoCustomiseScreen::Mode::PhotoTakeMode, false);
    // Puts back the value found, so a setting made by EnableIgnoreRequirementsAction survives this
    // step.
    PhotoCustomiseScreen::IgnoreRequirements() = ignored;
}

void DeeplinkPhotoCustomiseAction::Describe(Type<DeeplinkPhotoCustomiseAction>& type) {
    type.Base<ACoroutineAction>().Optional("nodeID", &DeeplinkPhotoCustomiseAction::m_nodeID);
}

// Fires the trigger once and ends without waiting for the studio to open, so a step that needs the
// studio must do its own waiting.
Routine DeeplinkPhotoCustomiseAction::PerformRoutine() {
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    // A task that does not exist is logged by the lookup, and the studio stays closed.
    const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(m_nodeID);
    // Leaves before anything is changed, so an unknown node keeps the current chapter, node and
    // requirement.
    if (!node) co_return;
    const GameContext& context = *GameContext::Instance();
    if (context.SagaMapManager) {
        // The chapter comes from the node's own ArcID, which keeps the two current values in step.
        // They and the requirement are set before the trigger, so they are in place when the
        // studio opens.
        context.SagaMapManager->CurrentChapter = BalancingManager::Get<ChapterBalancingData>().GetChapter(node->ArcID);
        context.SagaMapManager->CurrentNode = node;
    }
    if (context.PhotoRequirementManager) context.PhotoRequirementManager->SetMapNodeAsRequirement(node);
    auto params = std::make_shared<PhotoStudioParams>(node->PhotoSpotID, node, nullptr);
    params->ResetCats = true;
    FlowManager::Instance()->Trigger("GotoPhotoCustomiseScreen", std::move(params));
}

void StartNUFKittenTimerAction::Describe(Type<StartNUFKittenTimerAction>& type) {
    type.Base<ACoroutineAction>()
        .Optional("enableInput", &StartNUFKittenTimerAction::m_enableInput)
        .Optional("showSpinner", &StartNUFKittenTimerAction::m_showSpinner);
}

Routine StartNUFKittenTimerAction::PerformRoutine() {
    const auto operation = VOSK::Online::GetService<VOSK::Online::VOSKNUFService>()->StartKittenTimers();
    std::optional<EnableInputScope> block;
    // The scope lives in the coroutine's frame, so it lasts through the wait below and ends with
    // the routine. m_showSpinner has an effect only when input is disabled.
    if (!m_enableInput) block.emplace(false, "StartNUFKittenTimerAction", m_showSpinner, 0.5f);
    // A null operation counts as finished, so the tutorial moves on. Only completion is tested,
    // not the result.
    co_await WaitUntil([operation] { return !operation || operation->IsComplete(); });
}

void EnableFurnitureCustomiseAction::Describe(Type<EnableFurnitureCustomiseAction>& type) {
    type.Base<AInstantAction>().Optional("furnitureEnabled", &EnableFurnitureCustomiseAction::m_furnitureEnabled);
}

void EnableFurnitureCustomiseAction::PerformInstant() {
    PhotoCustomiseScreen::FurnitureEnabled() = m_furnitureEnabled;
}

void EnableIgnoreRequirementsAction::Describe(Type<EnableIgnoreRequirementsAction>& type) {
    type.Base<AInstantAction>().Optional("ignoreRequirements", &EnableIgnoreRequirementsAction::m_ignoreRequirements);
}

void EnableIgnoreRequirementsAction::PerformInstant() {
    // Unlike the brief change in SetupPhotoAction, this one lasts until the flag is written again.
    PhotoCustomiseScreen::IgnoreRequirements() = m_ignoreRequirements;
}

void BlockPhotoCustomiseAction::Describe(Type<BlockPhotoCustomiseAction>& type) {
    type.Base<AInstantAction>().Optional("shouldBlock", &BlockPhotoCustomiseAction::m_shouldBlock);
}

void BlockPhotoCustomiseAction::PerformInstant() {
    PhotoEditScreen::BlockCustomise() = m_shouldBlock;
}

void ControlPhotoAutoSubmitAction::Describe(Type<ControlPhotoAutoSubmitAction>& type) {
    type.Base<AInstantAction>().Optional("shouldAutoSubmit", &ControlPhotoAutoSubmitAction::m_shouldAutoSubmit);
}

void ControlPhotoAutoSubmitAction::PerformInstant() {
    PhotoEditScreen::AutoSubmitPhoto() = m_shouldAutoSubmit;
}

void TogglePhotoSubmitAnimationDelayAction::Describe(Type<TogglePhotoSubmitAnimationDelayAction>& type) {
    type.Base<AInstantAction>().Optional("pause", &TogglePhotoSubmitAnimationDelayAction::m_pause);
}

void TogglePhotoSubmitAnimationDelayAction::PerformInstant() {
    PhotoSubmitScreen::SetPauseForNuf(m_pause);
}

void OverridePhotoPostDialog::Describe(Type<OverridePhotoPostDialog>& type) {
    type.Base<AInstantAction>().Optional("overideStringID", &OverridePhotoPostDialog::m_overideStringID);
}

void OverridePhotoPostDialog::PerformInstant() {
    PhotoScoreCharacterFeedbackComponent::GuideLineOverride() = m_overideStringID;
}

void EnableShowNewGenes::Describe(Type<EnableShowNewGenes>& type) {
    type.Base<AInstantAction>().Optional("showGenesAllowed", &EnableShowNewGenes::m_showGenesAllowed);
}

void EnableShowNewGenes::PerformInstant() {
    CatRevealScreen::SetShowNewGenes(m_showGenesAllowed);
}

void ShowNUFEquippedFurnitureTags::Describe(Type<ShowNUFEquippedFurnitureTags>& type) {
    type.Base<AInstantAction>().Optional("show", &ShowNUFEquippedFurnitureTags::m_show);
}

void ShowNUFEquippedFurnitureTags::PerformInstant() {
    const auto flow = FlowManager::Instance();
    const auto studio = flow ? flow->GetUIScreen("PhotoCustomiseScreen").As<PhotoCustomiseScreen>() : nullptr;
    // Nothing is remembered when the studio or its carousel is missing, so the step has to run
    // while both exist.
    if (studio && studio->PropCarousel()) studio->PropCarousel()->EnableNUFUI(m_show);
}

void TargetFurnitureSpotAction::Describe(Type<TargetFurnitureSpotAction>& type) {
    type.Base<AInstantAction>().Required("furnitureSpotID", &TargetFurnitureSpotAction::m_furnitureSpotID);
}

void TargetFurnitureSpotAction::PerformInstant() {
    // Does not wait for the studio: without one the step finishes and no spot becomes a target.
    if (const auto& studio = GameContext::Instance()->PhotoCustomiseScreen) {
        studio->EnableTutorialTargetForPropSpace(m_furnitureSpotID);
    }
}

void IsInPhotoEditState::Describe(Type<IsInPhotoEditState>& type) {
    type.Base<ATutorialCondition>().Optional("desiredState", &IsInPhotoEditState::m_desiredState);
}

bool IsInPhotoEditState::IsConditionMet() const {
    const auto flow = FlowManager::Instance();
    const auto screen = flow ? flow->CurrentView().As<PhotoEditScreen>() : nullptr;
    // False whenever another view is current, whatever state the editor was left in.
    return screen && screen->CurrentScreenState() == m_desiredState;
}

}  // namespace Ombrel::Tutorial
