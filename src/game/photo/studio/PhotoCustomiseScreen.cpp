/*
 * Runs the photo studio as a sequence of steps: furnish the room, place cats, then hand the staged
 * scene to the photo handler. OnViewEnter settles the spot, the room and the starting step, and
 * EnterRoutine waits for a changed room before FinishInitialisation sets up the managers and the
 * interface. SetMode then moves between steps and brings panels, camera, outlines and the next
 * button into line. Prop and requirement events feed back into the outlines and the button.
 * OnViewExit releases the subscriptions, the camera and the curtain.
 */
#include "game/photo/studio/PhotoCustomiseScreen.h"

#include <limits>
#include <stdexcept>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/camera/CameraBrain.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/events/photo/PhotoEventViews.h"
#include "game/hud/TransitionPopup.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/photo/QAOverrides.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/studio/PhotoCustomiseCarousels.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseCatSkills.h"
#include "game/photo/studio/PhotoCustomiseDragManager.h"
#include "game/photo/studio/PhotoCustomiseMessages.h"
#include "game/photo/studio/PhotoCustomisePreview.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/PhotoCustomiseRequirementsManager.h"
#include "game/photo/studio/PhotoCustomiseTakePhotoHandler.h"
#include "game/photo/studio/camera/NodeCamera.h"
#include "game/photo/studio/camera/PhotoCaptureCameraController.h"
#include "game/photo/tags/TagPowerViews.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/nodes/SagaMapNodeViews.h"
#include "game/sanctuary/RenderTextureScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/rooms/RoomManager.h"

VELMORA_TYPE(PhotoCustomiseScreen)

namespace {

Resettable<bool> s_furnitureEnabled;
Resettable<bool> s_ignoreRequirements;
Resettable<bool> s_furnitureEnabledSet;

Handle<Camera> SanctuaryCamera() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    return sanctuary ? sanctuary->GetCamera() : nullptr;
}

}  // namespace

void PhotoCustomiseScreen::Describe(Type<PhotoCustomiseScreen>& type) {
    using Screen = PhotoCustomiseScreen;
    // Handles bound as Required are used below without a test, while Optional ones are tested
    // first. Turning an entry into an Optional one means adding those tests.
    type.Base<VOSKUIScreen>()
        .Required("cameraController", &Screen::m_cameraController)
        .Required("propManager", &Screen::m_propManager)
        .Required("catManager", &Screen::m_catManager)
        .Required("requirementsManager", &Screen::m_requirementsManager)
        .Required("takePhotoHandler", &Screen::m_takePhotoHandler)
        .Required("canvas", &Screen::m_canvas)
        .Optional("catCarousel", &Screen::m_catCarousel)
        .Optional("propCarousel", &Screen::m_propCarousel)
        .Optional("furnitureTab", &Screen::m_furnitureTab)
        .Required("floatingButtons", &Screen::m_floatingButtons)
        .Required("furnitureButtonTemplate", &Screen::m_furnitureButtonTemplate)
        .Optional("catDragContent", &Screen::m_catDragContent)
        .Optional("sagaNodeComposite", &Screen::m_sagaNodeComposite)
        .Optional("eventPromptComposite", &Screen::m_eventPromptComposite)
        .Optional("sagaNodeContent", &Screen::m_sagaNodeContent)
        .Optional("eventContent", &Screen::m_eventContent)
        .Required("cameraAperture", &Screen::m_cameraAperture)
        .Optional("bottomPanel", &Screen::m_bottomPanel)
        .Required("nextButton", &Screen::m_nextButton)
        .Optional("missingTagsNotice", &Screen::m_missingTagsNotice)
        .Optional("tagPower", &Screen::m_tagPower)
        .Optional("preview", &Screen::m_preview)
        .Optional("showTagsTooltip", &Screen::m_showTagsTooltip)
        .Optional("catSkillsPanel", &Screen::m_catSkillsPanel)
        .Optional("messages", &Screen::m_messages)
        .Method("Next", &Screen::Next)
        .Method("_SetCatCarouselMode", &Screen::_SetCatCarouselMode)
        .Method("BackOnClick", &Screen::BackOnClick)
        .Method("PerformCustomBackBehaviour", &Screen::PerformCustomBackBehaviour);
}

// Gives a reference that callers may overwrite. The first call sets it to true and records that in
// a separate flag; without the flag, a caller's false would be turned back to true by the next
// call.
bool& PhotoCustomiseScreen::FurnitureEnabled() {
    if (!*s_furnitureEnabledSet) {
        *s_furnitureEnabledSet = true;
        *s_furnitureEnabled = true;
    }
    return *s_furnitureEnabled;
}

bool& PhotoCustomiseScreen::IgnoreRequirements() {
    return *s_ignoreRequirements;
}

void PhotoCustomiseScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    GameContext::Instance()->PhotoCustomiseScreen = this;
}

// Settles spot, room, camera and first step, then leaves the rest to EnterRoutine, as the room may
// need time. m_initialisationFinished stays false until FinishInitialisation is nearly done, which
// keeps the studio's messages quiet on the way in.
void PhotoCustomiseScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    m_initialisationFinished = false;
    // Left while a popup stood over it, the studio comes back with its interface shown.
    m_canvas->Object().SetActive(true);
    if (const auto transition = TransitionPopup::Instance()) transition->EnableTransition(true);
    const GameContext& context = *GameContext::Instance();
    if (context.Sanctuary3DScreen) context.Sanctuary3DScreen->EnableHighPostProcessVolume(true);
    m_enterParams = ParamsAs<EnterParams>(viewEnterParams);

    bool roomChanged = false;
    if (m_enterParams) {
        // In a QA run, the debug menu's camera page may take the node's photo at another spot.
        if (const auto spot = PhotoQAOverrides::CameraForNode(m_enterParams->SagaNode.get()))
            m_enterParams->FixedCameraID = *spot;
        roomChanged = EnterRoomOf(m_enterParams->FixedCameraID);
        m_photoSpotID = m_enterParams->FixedCameraID;
        m_nodeCamera = NodeCameraManager::GetCamera(m_photoSpotID);
        m_resetCats = m_enterParams->ResetCats;
        m_sagaNode = m_enterParams->SagaNode;
        m_eventPrompt = m_enterParams->EventPrompt;
    } else {
        // Entered bare, the studio plays the saga node that the player is working on, at its spot; a node that names
        // no spot keeps the last one.
        m_sagaNode = context.SagaMapManager ? context.SagaMapManager->CurrentNode : nullptr;
        if (m_sagaNode && !m_sagaNode->PhotoSpotID.empty()) m_photoSpotID = m_sagaNode->PhotoSpotID;
        m_nodeCamera = NodeCameraManager::GetCamera(m_photoSpotID);
        roomChanged = EnterRoomOf(m_photoSpotID);
        // Cats are cleared only when the room really changed; coming back to the same room keeps
        // them.
        m_resetCats = roomChanged;
    }

    m_requirementsManager->OnRequirementsStatusUpdated.Subscribe(this, &PhotoCustomiseScreen::OnRequirementsMetChanged);
    // A new prop is outlined as the others are.
    m_propManager->OnPropEquipped.Subscribe(this, &PhotoCustomiseScreen::OnPropEquipped);
    m_lastRequirementsMet.reset();
    if (m_resetCats) {
        if (context.CatSpawnManager) context.CatSpawnManager->SetAllCatsInSanctuaryInactive();
        m_resetCats = false;
        // Cleared in the parameters too, so that entering again with the same object does not send
        // the cats away a second time.
        if (m_enterParams) m_enterParams->ResetCats = false;
        // A cleared room starts at the furniture, if that step is enabled; a scene that keeps its
        // cats opens at the cat step.
        m_currentMode = FurnitureEnabled() ? Mode::FurnitureMode : Mode::CatMode;
    } else {
        m_currentMode = Mode::CatMode;
    }
    StartRoutine(EnterRoutine(roomChanged));
}

// Returns whether the room changed, which decides whether EnterRoutine waits. Without a room
// manager it is false, since no refresh would come to end the wait.
bool PhotoCustomiseScreen::EnterRoomOf(std::string_view photoSpotID) {
    const auto& rooms = GameContext::Instance()->RoomManager;
    if (!rooms) return false;
    // A room whose furniture is loaded already is refreshed before SetRoom returns, so the studio listens first.
    m_roomsRefreshed = false;
    rooms->OnRoomsRefreshed.Unsubscribe(this);
    rooms->OnRoomsRefreshed.Subscribe(this, &PhotoCustomiseScreen::OnRoomsRefreshed);
    return rooms->SetRoom(photoSpotID, true);
}

// The flag may already be true when the refresh came inside SetRoom, and then the wait ends at
// once. An unchanged room skips the wait altogether.
Routine PhotoCustomiseScreen::EnterRoutine(bool roomChanged) {
    const auto& rooms = GameContext::Instance()->RoomManager;
    if (roomChanged && rooms) {
        co_await WaitUntil([this] { return m_roomsRefreshed; });
        rooms->SetActiveSceneToCurrentRoom();
    }
    FinishInitialisation();
    StartRoutine(SwitchTransitionOff());
}

void PhotoCustomiseScreen::OnRoomsRefreshed() {
    m_roomsRefreshed = true;
    if (const auto& rooms = GameContext::Instance()->RoomManager) rooms->OnRoomsRefreshed.Unsubscribe(this);
}

Routine PhotoCustomiseScreen::SwitchTransitionOff() {
    co_await WaitSeconds(2);
    if (const auto transition = TransitionPopup::Instance()) transition->EnableTransition(false);
}

// The order matters. The planning camera is switched on before the furniture buttons look for it,
// and the prop and cat managers are set up before the requirements manager, whose Init reads at
// once what they have placed.
void PhotoCustomiseScreen::FinishInitialisation() {
    if (const auto planning = NodeCameraManager::GetCurrentPlanningCamera()) planning->Object().SetActive(true);
    m_cameraController->InitStoryPhoto(m_nodeCamera, true);
    if (m_sagaNode && m_sagaNodeComposite) m_sagaNodeComposite->Show(m_sagaNode);
    if (m_eventPrompt && m_eventPromptComposite) {
        const auto& events = GameContext::Instance()->PhotoEventManager;
        if (const auto prompt = events ? events->GetPrompt(m_eventPrompt->PromptID) : nullptr) {
            m_eventPromptComposite->Show(prompt);
        }
    }

    m_propManager->Init(BalancingManager::Get<PhotoSpotBalancingData>().GetPhotoSpot(m_photoSpotID));
    m_catManager->Init(m_photoSpotID);
    m_takePhotoHandler->Init();
    m_requirementsManager->Object().SetActive(true);
    m_requirementsManager->Init();
    StartRoutine(BuildFurnitureButtons());
    if (m_preview) m_preview->Init();
    // Forced, because m_currentMode already holds the starting step and an unforced call would
    // leave panels, outlines and dragging untouched.
    SetMode(m_currentMode, true);
    if (m_sagaNodeContent) m_sagaNodeContent->SetActive(m_sagaNode != nullptr);
    if (m_eventContent) m_eventContent->SetActive(!m_sagaNode && m_eventPrompt);
    if (m_tagPower) m_tagPower->Init();
    // Introduces the furniture's tag labels, the first few times.
    if (m_showTagsTooltip) m_showTagsTooltip->Show(1.5f);
    m_initialisationFinished = true;
    if (m_catCarousel) m_catCarousel->Initialise();
}

// Puts a button over each furniture spot that has options. It lets a frame pass, by which time
// FinishInitialisation has shown or hidden the top panels, and then waits for the camera blend to
// end, since screen positions taken from a moving camera would soon be wrong.
Routine PhotoCustomiseScreen::BuildFurnitureButtons() {
    co_await NextFrame();
    co_await WaitWhile(Sanctuary3DScreen::CameraBlending);
    // Earlier entries' buttons are used again, so that coming back does not stack a second set.
    for (const auto& button : m_furnitureButtons) {
        if (button) button->Object().SetActive(false);
    }
    const auto camera = SanctuaryCamera();
    const auto planning = NodeCameraManager::GetCurrentPlanningCamera();
    // The panels along the frame's top stay clear of the buttons, which move down from under them.
    constexpr float OverlayGap = 12;
    std::vector<SceneObject*> overlays;
    for (SceneObject* overlay :
         {m_tagPower ? &m_tagPower->Object() : nullptr, m_sagaNodeContent.Get(), m_eventContent.Get()}) {
        if (overlay && overlay->IsActiveInHierarchy()) overlays.push_back(overlay);
    }
    size_t used = 0;
    for (const auto& space : m_propManager->FurnitureSpots()) {
        if (!space || !space->HasOptions() || !camera) continue;
        // With two buttons kept and three spots to fill, the first two are reused and the third is
        // made when used reaches 2. The vector must grow before the reference below is taken, as
        // push_back may move its elements.
        if (used == m_furnitureButtons.size()) {
            m_furnitureButtons.push_back(Instantiate(m_furnitureButtonTemplate, m_floatingButtons));
        }
        const auto& button = m_furnitureButtons[used++];
        // The space's own position stands unless an active planning camera writes its location for
        // this spot over it.
        Vec3 world = space->GetSpaceEditButtonPosition();
        if (planning && planning->Object().IsActiveInHierarchy()) {
            planning->TryGetFurnitureSpotLocation(space->ID(), camera.Get(), world);
        }
        const Vec3 screen = camera->WorldToScreenPoint(world);
        RectTransform& rect = RectTransform::Of(*button);
        if (const auto local = RectTransform::Of(*m_floatingButtons).ScreenToLocal(screen)) {
            rect.SetAnchoredPosition(*local);
        }
        Utils::FitInRect(rect, *m_cameraAperture);
        // Comes after the fit, since moving the button into the aperture could push it back under
        // a panel.
        for (SceneObject* overlay : overlays) Utils::KeepBelow(rect, RectTransform::Of(*overlay), OverlayGap);
        button->Object().SetActive(true);
        button->Object().SetName("PropSpace" + std::to_string(space->ID()));
        button->AssignSpace(space->ID());
    }
    m_furnitureButtons.resize(used);
    // The tags button's hint opens only where it hides no furniture button.
    if (m_showTagsTooltip) {
        std::vector<Rect> buttons;
        for (const auto& button : m_furnitureButtons) buttons.push_back(RectTransform::Of(*button).ScreenRect());
        m_showTagsTooltip->PlaceClearOf(buttons);
    }
}

// The still is requested while the camera is enabled, and on the way back the camera is enabled
// before the still is cleared, so that neither switch leaves the background without a source.
// Without a sanctuary camera it does nothing.
void PhotoCustomiseScreen::FreezeBackground(bool freeze) const {
    const auto camera = SanctuaryCamera();
    if (!camera) return;
    if (freeze) {
        RenderTextureScreen::FreezeBackground(camera);
        camera->SetEnabled(false);
    } else {
        camera->SetEnabled(true);
        RenderTextureScreen::Clear();
    }
}

// An unchanged step is skipped unless forceChange is set, yet the button state is refreshed and
// OnModeChanged raised either way, so listeners may hear the same step twice. A value out of range
// throws before anything changes; the test relies on FurnitureMode being the first step and
// PhotoTakeMode the last.
void PhotoCustomiseScreen::SetMode(Mode mode, bool forceChange) {
    if (mode < Mode::FurnitureMode || mode > Mode::PhotoTakeMode) throw std::out_of_range("mode");
    if (mode != m_currentMode || forceChange) {
        // Set before the work below, because DrawOutlines and OnRequirementsMetChanged read the
        // member and not the argument.
        m_currentMode = mode;
        Log::Info(LogID::PHOTO, "Studio step {0}", static_cast<int>(mode));
        const auto show = [](const auto& target, bool active) {
            if (target) target->Object().SetActive(active);
        };
        const auto showObject = [](const Handle<SceneObject>& target, bool active) {
            if (target) target->SetActive(active);
        };
        switch (mode) {
            case Mode::FurnitureMode:
            case Mode::CatMode: {
                // The two open steps differ here only in the tab and the cat drag content. Both
                // release the camera, which brings the live room back after a carousel.
                const bool furniture = mode == Mode::FurnitureMode;
                showObject(m_furnitureTab, furniture);
                show(m_propCarousel, false);
                show(m_catCarousel, false);
                showObject(m_catDragContent, !furniture);
                showObject(m_bottomPanel, true);
                FreezeBackground(false);
                break;
            }
            case Mode::FurnitureCarouselMode:
                showObject(m_furnitureTab, true);
                show(m_propCarousel, true);
                showObject(m_catDragContent, false);
                showObject(m_bottomPanel, false);
                FreezeBackground(true);
                break;
            case Mode::CatCarouselMode:
                showObject(m_furnitureTab, false);
                show(m_catCarousel, true);
                showObject(m_catDragContent, true);
                showObject(m_bottomPanel, false);
                FreezeBackground(true);
                break;
            case Mode::PhotoTakeMode:
                m_takePhotoHandler->NextButtonOnClick();
                FreezeBackground(false);
                break;
        }
        if (m_catSkillsPanel && mode != Mode::PhotoTakeMode) m_catSkillsPanel->SetPosition(!IsCarouselMode());
        // The room stands still behind a strip, so the still of the shot shows what the strip changes.
        if (m_preview && mode != Mode::PhotoTakeMode) {
            m_preview->Object().SetActive(IsCarouselMode());
            if (IsCarouselMode()) m_preview->RefreshPhoto();
        }
        if (const auto& drag = m_catManager->DragManager(); drag && mode != Mode::PhotoTakeMode) {
            // Cats can be dragged only in the open cat step; behind the carousel the picture is
            // frozen and would not follow them.
            drag->EnableDragging(mode == Mode::CatMode);
        }
        if (mode != Mode::PhotoTakeMode) {
            if (mode == Mode::FurnitureMode || mode == Mode::FurnitureCarouselMode) {
                DrawOutlines();
            } else {
                HideOutline();
            }
        }
    }
    // The button and the notice depend on the step as well as on the tags, so they are worked out
    // again even when no tag changed.
    OnRequirementsMetChanged(m_requirementsManager->RequirementsMet());
    OnModeChanged.Raise(mode);
}

// Each carousel leads back to its own open step, and only the cat step goes on to the photo.
// IgnoreRequirements waives the tags and the cat there, but not CanHandOn. A refusal leaves the
// step as it is.
void PhotoCustomiseScreen::Next() {
    switch (m_currentMode) {
        case Mode::FurnitureMode:
        case Mode::CatCarouselMode: return SetMode(Mode::CatMode);
        case Mode::FurnitureCarouselMode: return SetMode(Mode::FurnitureMode);
        case Mode::CatMode:
            if ((m_requirementsManager->RequirementsMet() || IgnoreRequirements()) && m_takePhotoHandler->CanHandOn())
                SetMode(Mode::PhotoTakeMode);
            return;
        case Mode::PhotoTakeMode: return;
    }
    throw std::out_of_range("mode");
}

// Outlines are drawn anew for every spot, not just the changed one. A null item means that the
// space was emptied, and only that case has a message.
void PhotoCustomiseScreen::OnPropEquipped(const Handle<SanctuaryPropSpace>&,
                                          const std::shared_ptr<const Balancing::ItemData>& item) {
    DrawOutlines();
    if (!item && m_messages && m_initialisationFinished) m_messages->ShowItemRemovedMessage();
}

// Runs on the requirements manager's event and at the end of each SetMode call, so the same value
// may come repeatedly. The message needs a recorded false followed by true: false, true, true
// announces once, and a drop back to false allows another. After entry m_lastRequirementsMet is
// empty, which does not equal false, so a first true is only recorded.
void PhotoCustomiseScreen::OnRequirementsMetChanged(bool requirementsMet) {
    // Told once the photo comes to meet the requirement, not on the way in.
    if (m_messages && m_initialisationFinished && m_lastRequirementsMet == false && requirementsMet &&
        PhotoRequirementManager::ActiveRequirement()) {
        m_messages->ShowRequirementMetMessage();
    }
    if (m_initialisationFinished) m_lastRequirementsMet = requirementsMet;
    // Outside the cat steps the button merely leads to another studio step, so it is shown and
    // usable whatever the tags say.
    const bool catStep = m_currentMode == Mode::CatMode || m_currentMode == Mode::CatCarouselMode;
    // Hidden while there is nowhere to hand the photo on to.
    m_nextButton->Object().SetActive(!catStep || m_takePhotoHandler->CanHandOn());
    m_nextButton->SetInteractable(!catStep || requirementsMet || IgnoreRequirements());
    if (m_missingTagsNotice)
        m_missingTagsNotice->SetActive(catStep && !requirementsMet && !TutorialGate::IsTutorialRunning());
}

// Goes one step back inside the studio, or leaves it when there is none. With furniture disabled
// the cat step is the first, so back leaves from there. Once the photo is being taken, the press
// does nothing.
void PhotoCustomiseScreen::PerformCustomBackBehaviour() {
    switch (m_currentMode) {
        case Mode::FurnitureCarouselMode:
        case Mode::CatMode:
            if (FurnitureEnabled()) return SetMode(Mode::FurnitureMode);
            return BackOnClick();
        case Mode::CatCarouselMode: return SetMode(Mode::CatMode);
        case Mode::FurnitureMode: return BackOnClick();
        case Mode::PhotoTakeMode: return;
    }
}

// The exit follows from what the studio was entered for, and a saga node wins over an event prompt
// when both are set. Only the saga case reports the attempt as quit.
void PhotoCustomiseScreen::BackOnClick() {
    if (m_sagaNode) {
        ANXTracking::SendSagaMapEndedEvent(*m_sagaNode, ANXTracking::LevelEndResult::PlayerQuit,
                                           std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
        const auto& saga = GameContext::Instance()->SagaMapManager;
        Trigger(saga ? saga->PhotoTaskReturnTrigger : "GoToPhotoNodeSelect");
    } else if (m_eventPrompt) {
        Trigger("GoToPvPHub");
    } else {
        // Entered from the spot selection, which is where the player goes back to.
        Trigger("PhotoSpotSelectScreen");
    }
}

// An ID without a row leaves the step unchanged. The step is switched first, so the carousel is
// already active when Populate fills it.
void PhotoCustomiseScreen::PopulatePropsForSpot(int propSpaceID) {
    if (!m_propCarousel) return;
    for (const auto& row : BalancingManager::Get<FurnitureSpotsBalancingData>().Data()) {
        if (row->ID != propSpaceID) continue;
        SetMode(Mode::FurnitureCarouselMode);
        m_propCarousel->Populate(row);
        return;
    }
}

void PhotoCustomiseScreen::EnableTutorialTargetForPropSpace(int spaceID) {
    for (const auto& button : m_furnitureButtons) {
        if (button && button->PropSpaceID == spaceID) button->SetTutorialTargetActive();
    }
}

// The step is tested here because OnPropEquipped calls this too, and a placement's answer may
// arrive after the player has moved on to the cats.
void PhotoCustomiseScreen::DrawOutlines() const {
    if (m_currentMode != Mode::FurnitureMode && m_currentMode != Mode::FurnitureCarouselMode) return;
    for (const auto& space : m_propManager->FurnitureSpots()) {
        if (space) space->ShowOutline(-1, 1, Ease::InCirc);
    }
}

void PhotoCustomiseScreen::HideOutline() const {
    for (const auto& space : m_propManager->FurnitureSpots()) {
        if (space) space->HideOutline();
    }
}

// Only the canvas is hidden; the current step and a frozen background stay as they are.
void PhotoCustomiseScreen::OnPopupLaunchedOver(const Handle<UIPopup>& popup) {
    VOSKUIScreen::OnPopupLaunchedOver(popup);
    SetCanvasVisible(false);
}

// Props and cats are read again, since what the player owns may have changed while the popup stood
// open. Each manager is set up before the carousel that goes with it refreshes its list.
void PhotoCustomiseScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    SetCanvasVisible(true);
    m_propManager->Init(BalancingManager::Get<PhotoSpotBalancingData>().GetPhotoSpot(m_photoSpotID));
    if (m_propCarousel) m_propCarousel->GetOwnedItems(m_propCarousel->Object().IsActiveSelf());
    m_catManager->Init(m_photoSpotID);
    if (m_catCarousel) m_catCarousel->GetOwnedCats(m_catCarousel->Object().IsActiveSelf());
}

void PhotoCustomiseScreen::SetCanvasVisible(bool value) {
    m_canvas->Object().SetActive(value);
    // A carousel step expects a still room behind it, so the freeze is requested again whenever
    // the canvas comes back. Hiding the canvas leaves the background alone.
    if (value && IsCarouselMode()) FreezeBackground(true);
}

// The camera must be released here, because leaving from a carousel step would otherwise keep the
// sanctuary camera disabled for the next screen. Unsubscribing from OnPropEquipped keeps a
// placement that finishes late from drawing the outlines again after they were hidden.
void PhotoCustomiseScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    if (const auto planning = NodeCameraManager::GetCurrentPlanningCamera()) planning->Object().SetActive(false);
    const GameContext& context = *GameContext::Instance();
    if (context.Sanctuary3DScreen) context.Sanctuary3DScreen->EnableHighPostProcessVolume(false);
    m_requirementsManager->OnRequirementsStatusUpdated.Unsubscribe(this);
    m_propManager->OnPropEquipped.Unsubscribe(this);
    FreezeBackground(false);
    HideOutline();
    if (m_messages) m_messages->CleanUp();
    m_cameraController->CloseCamera();
    // Left before its curtain was lifted, the studio lifts it now: the next screen must not stay behind it.
    if (const auto transition = TransitionPopup::Instance()) transition->EnableTransition(false);
}

// An empty result means that there is no prop manager to ask, which differs from false, where the
// item is simply not in the photo.
std::optional<bool> PhotoCustomiseScreen::IsPropInPhoto(int itemID) const {
    if (!m_propManager) return std::nullopt;
    return m_propManager->IsPropEquippedForPhoto(itemID);
}
