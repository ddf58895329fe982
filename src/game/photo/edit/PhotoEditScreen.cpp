/*
 * Runs the photo from framing to submission as a state machine. In Capture the camera is live;
 * TakePhoto packs the scene, renders it and moves on to Confirm, where the picture can be
 * decorated, shared, boosted, submitted or cancelled back to Capture. SetCaptureObjectsState and
 * SetConfirmObjectsState show what belongs to each state, and both switch the main camera. The
 * packed photo and its texture belong to one shot and are dropped on entry and on cancel. The
 * requirement chosen on entry decides the displayed cost and the hints, while the energy check and
 * the boost go by the saga node in the params.
 */
#include "game/photo/edit/PhotoEditScreen.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/IConversations.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/RefillEnergyParams.h"
#include "game/balancing/CurrencyType.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/events/photo/PhotoEventViews.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/requests/Error.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/VOSKUser.h"
#include "game/photo/edit/PhotoEditFraming.h"
#include "game/photo/edit/PhotoEditZoomDisplay.h"
#include "game/photo/edit/poses/PhotoEditAnimationManager.h"
#include "game/photo/edit/stickers/PhotoCustomiseStickerPanel.h"
#include "game/photo/edit/stickers/PhotoStickerContainer.h"
#include "game/photo/record/PhotoCapture.h"
#include "game/photo/record/PhotoFeedGenerator.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/photo/social/PhotoSharing.h"
#include "game/photo/studio/PhotoCustomiseProgressBar.h"
#include "game/photo/studio/camera/NodeCamera.h"
#include "game/photo/studio/camera/PhotoCaptureCameraController.h"
#include "game/progression/FeatureManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/core/platform/Links.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

Resettable<Handle<PhotoEditScreen>> s_instance;

// These live outside the screen, so they can be set before one exists and outlast it.
struct Switches {
    bool blockCustomise = false;
    bool autoSubmitPhoto = true;
};
Resettable<Switches> s_switches;

/// The item that a photo event's entry costs.
constexpr int EventTicketItem = 4001;
constexpr std::string_view BoostSubCategory = "boost_photo";

}  // namespace

VELMORA_TYPE(PhotoEditScreen)

void PhotoEditScreen::Describe(Type<PhotoEditScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("cameraController", &PhotoEditScreen::m_cameraController)
        .Required("canvas", &PhotoEditScreen::m_canvas)
        .Required("apertureMask", &PhotoEditScreen::m_apertureMask)
        .Required("zoomDisplay", &PhotoEditScreen::m_zoomDisplay)
        .Required("takePhotoButton", &PhotoEditScreen::m_takePhotoButton)
        .Required("controls", &PhotoEditScreen::m_controls)
        .Required("photoHeader", &PhotoEditScreen::m_photoHeader)
        .Required("poseHint", &PhotoEditScreen::m_poseHint)
        .Optional("eventPrompt", &PhotoEditScreen::m_eventPrompt)
        .Required("cancelButton", &PhotoEditScreen::m_cancelButton)
        .Required("submitButton", &PhotoEditScreen::m_submitButton)
        .Optional("boostButtons", &PhotoEditScreen::m_boostButtons)
        .Required("boostedIndicator", &PhotoEditScreen::m_boostedIndicator)
        .Required("shareButton", &PhotoEditScreen::m_shareButton)
        .Required("snappedImage", &PhotoEditScreen::m_snappedImage)
        .Required("stickersButton", &PhotoEditScreen::m_stickersButton)
        .Required("customiseHeader", &PhotoEditScreen::m_customiseHeader)
        .Required("stickerControls", &PhotoEditScreen::m_stickerControls)
        .Required("energyCost", &PhotoEditScreen::m_energyCost)
        .Required("stickerPanel", &PhotoEditScreen::m_stickerPanel)
        .Required("stickerCollection", &PhotoEditScreen::m_stickerCollection)
        .Required("stickerContainer", &PhotoEditScreen::m_stickerContainer)
        .Required("animationManager", &PhotoEditScreen::m_animationManager)
        .Optional("confirmBackdrop", &PhotoEditScreen::m_confirmBackdrop)
        .Optional("stepBar", &PhotoEditScreen::m_stepBar)
        .Method("TakePhoto", &PhotoEditScreen::TakePhoto)
        .Method("SubmitPhoto", &PhotoEditScreen::SubmitPhoto)
        .Method("CancelPhoto", &PhotoEditScreen::CancelPhoto)
        .Method("BoostPhoto", &PhotoEditScreen::BoostPhoto)
        .Method("_OnShare", &PhotoEditScreen::_OnShare)
        .Method("ShowStickers", &PhotoEditScreen::ShowStickers);
}

// Null before a screen is created and after the current one is destroyed.
Handle<PhotoEditScreen> PhotoEditScreen::Instance() {
    return *s_instance;
}

// Returned by reference so that callers can set it. While it is true, going back from Capture does
// nothing.
bool& PhotoEditScreen::BlockCustomise() {
    return s_switches->blockCustomise;
}

// Read when a photo is submitted and copied into the submit screen's params, so a later change
// does not touch that submission.
bool& PhotoEditScreen::AutoSubmitPhoto() {
    return s_switches->autoSubmitPhoto;
}

void PhotoEditScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    *s_instance = this;
}

void PhotoEditScreen::OnDestroy() {
    // Cleared only while it still points here, so that a newer screen created before this one goes
    // keeps its place.
    if (s_instance->Get() == this) *s_instance = nullptr;
}

void PhotoEditScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    // The HUD and the live sanctuary behind this screen come from the base.
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    // Set before the rest because ShowEventPrompt reads it further down.
    m_state = ScreenState::Capture;
    Log::Info(LogID::PHOTO, "Framing the photo");
    m_params = ParamsAs<EnterParams>(viewEnterParams);
    // A boost is tried once a visit.
    m_hasBoosted = m_boostSucceeded = m_watchingVideo = false;
    m_packedPhoto = nullptr;
    m_photoTexture = nullptr;
    // Has to follow the reset of the boost flags, which CanBoost and the boosted indicator read.
    SetConfirmObjectsState(false);

    if (!m_mainCamera && GameContext::Instance()->Sanctuary3DScreen) {
        m_mainCamera = GameContext::Instance()->Sanctuary3DScreen->GetCamera();
    }
    m_photoSpotID = m_params ? m_params->FixedCameraID : std::string();
    // The submit screen sends the photo for the first of the current requirements, so it is framed for that one.
    const auto& requirements = GameContext::Instance()->PhotoRequirementManager;
    // Chosen before the capture objects are switched on and the cost is set, since both depend on
    // its source.
    m_requirement =
        requirements && !requirements->Requirements().empty() ? requirements->Requirements().front() : nullptr;
    // Unsubscribing first keeps one subscription even if the screen is entered twice without an
    // exit between.
    m_cameraController->OnZoomUpdated.Unsubscribe(this);
    m_cameraController->OnZoomUpdated.Subscribe(this, &PhotoEditScreen::OnZoomUpdated);
    m_cameraController->InitStoryPhoto(NodeCameraManager::GetCamera(m_photoSpotID), m_resetCamera);
    // Framing needs the camera that InitStoryPhoto has just set up, and the zoom shown below is
    // read after framing has moved it.
    if (m_resetCamera) FrameCats();
    m_zoomDisplay->SetCameraController(m_cameraController);
    m_zoomDisplay->UpdateZoom(m_cameraController->CalculateZoomPercent());

    // The event prompt still follows the last visit's flag here; ShowEventPrompt settles it at the
    // end.
    SetCaptureObjectsState(true);
    SetConfirmObjectsState(false);
    SetEnergyCost();

    m_stickerCollection->InitStickerCollection();
    m_animationManager->Initialize(m_params ? m_params->CapturedCats : std::vector<Handle<CatAgent>>{});
    if (m_stepBar) m_stepBar->OnModeChanged(PhotoCustomiseMode::PhotoTakeMode);
    ShowEventPrompt();
}

void PhotoEditScreen::FrameCats() {
    const auto& cats = m_params ? m_params->CapturedCats : std::vector<Handle<CatAgent>>{};
    const SceneObject* view = m_cameraController->GetCurrentCameraTransform();
    // Both are stored before any early return. OnUpdate compares against them, so without this it
    // would call again on each frame when there is nothing to frame.
    m_framedAround = IConversations::BubbleOnScreen();
    m_framedIn = PhotoOnScreen();
    if (!view || cats.empty() || !m_mainCamera) return;
    // Posed before the outline is taken, as a new idle, place or turn changes the corners.
    PhotoEditFraming::PoseForCamera(cats, view->Position());
    // The photo is the aperture's part of the view, as the renderer crops it, less what the guide's bubble covers.
    const Vec2 size = m_mainCamera->Size().ToVec2();
    if (size.x <= 0 || size.y <= 0) return;
    const std::vector<Vec3> outline = PhotoEditFraming::Outline(cats);
    // Kept in screen units, like the bubble, until the shares are worked out for FrameOn.
    Rect photo = PhotoOnScreen();
    if (m_framedAround) {
        Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
        for (const Vec3& point : outline) {
            // The viewport point is a share of the view; times the view's size it is in the same
            // units as the photo and the bubble.
            const Vec2 seen = Vec2(m_mainCamera->WorldToViewportPoint(point)) * size;
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
        // How wide the cats look against their height from the present view: 600 by 400 gives 1.5.
        // A single point or a flat line has no usable height and counts as square.
        const float shape = high.y > low.y ? (high.x - low.x) / (high.y - low.y) : 1;
        // With a little room between the bubble and the cats.
        const float gap = photo.width * 0.03f;
        const Rect cover = *m_framedAround;
        // The gap is added on both sides: in a photo 1000 wide it is 30, so the cover grows by 60
        // in width and in height.
        photo = PhotoEditFraming::Uncovered(
            photo, {cover.x - gap, cover.y - gap, cover.width + 2 * gap, cover.height + 2 * gap}, shape);
    }
    // Back to shares of the view: from 200 to 800 in a view 1000 wide becomes 0.2 to 0.8.
    m_cameraController->FrameOn(outline, Rect::FromMinMax(photo.Min() / size, photo.Max() / size), size.x / size.y,
                                PhotoEditFraming::Fill);
}

void PhotoEditScreen::OnUpdate() {
    // The guide's bubble may open or move over the photo, and the window change its shape: the cats are framed clear
    // of the bubble, until the player frames the photo by hand.
    if (m_state != ScreenState::Capture || !m_resetCamera ||
        PhotoCaptureCameraController::HasCameraPannedOrZoomedOrRotated())
        return;
    // A bubble that closes counts as a change too, so the cats are then framed in the whole photo
    // again. FrameCats stores the new values, which stops the next frame from repeating it.
    if (IConversations::BubbleOnScreen() != m_framedAround || PhotoOnScreen() != m_framedIn) FrameCats();
}

// In the same units as the main camera's size, by which the callers divide it.
Rect PhotoEditScreen::PhotoOnScreen() const {
    return m_apertureMask->ScreenRect();
}

// Empty without params or a main camera, or while the view has no size. It measures the cats and
// the camera as they are at the call, not as they were when the photo was taken.
std::vector<PhotoEditFraming::CatInPhoto> PhotoEditScreen::StagedCatsInPhoto() const {
    if (!m_params || !m_mainCamera) return {};
    const Rect aperture = PhotoOnScreen();
    const Vec2 size = m_mainCamera->Size().ToVec2();
    if (size.x <= 0 || size.y <= 0) return {};
    const Rect photo = Rect::FromMinMax(aperture.Min() / size, aperture.Max() / size);
    return PhotoEditFraming::Measure(m_params->CapturedCats, *m_mainCamera, photo);
}

void PhotoEditScreen::ShowEventPrompt() {
    // Reset first, so that a scene without a prompt object also ends with the flag down.
    m_promptShown = false;
    if (!m_eventPrompt) return;
    const auto& events = GameContext::Instance()->PhotoEventManager;
    const bool eventPhoto = m_requirement && m_requirement->Source == PhotoRequirement::RequirementSource::PhotoEvent;
    // Only a requirement from a photo event is looked up, so the requirement is known to be set
    // where it is read.
    const PhotoEventPromptPtr prompt = eventPhoto && events ? events->GetPrompt(m_requirement->SubmissionID) : nullptr;
    m_promptShown = prompt != nullptr;
    // Shown while framing, as the pose hint is for other photos.
    m_eventPrompt->Object().SetActive(m_promptShown && m_state == ScreenState::Capture);
    if (prompt) m_eventPrompt->Show(prompt);
}

void PhotoEditScreen::OnZoomUpdated(float percent) const {
    m_zoomDisplay->UpdateZoom(percent);
}

void PhotoEditScreen::OnViewExit() {
    // Pairs with the subscription made on entry.
    m_cameraController->OnZoomUpdated.Unsubscribe(this);
    ShowStickers(false);
    VOSKUIScreen::OnViewExit();
}

// Callers pass the opposite value to SetConfirmObjectsState, or leave that one out while nothing
// of Confirm but the picture is showing.
void PhotoEditScreen::SetCaptureObjectsState(bool enabled) const {
    m_cameraController->ControlEnabled = enabled;
    m_takePhotoButton->SetInteractable(enabled);
    m_zoomDisplay->Object().SetActive(enabled);
    m_controls->SetActive(enabled);
    m_photoHeader->SetActive(enabled);
    m_animationManager->Object().SetActive(enabled);
    const bool eventPhoto = m_requirement && m_requirement->Source == PhotoRequirement::RequirementSource::PhotoEvent;
    // A photo without a requirement gets neither the pose hint nor the event prompt; an event
    // photo gets at most the prompt.
    m_poseHint->SetActive(enabled && m_requirement && !eventPhoto);
    if (m_eventPrompt) m_eventPrompt->Object().SetActive(enabled && m_promptShown);
    if (m_mainCamera) m_mainCamera->SetEnabled(enabled);
}

void PhotoEditScreen::SetConfirmObjectsState(bool enabled) const {
    if (m_confirmBackdrop) m_confirmBackdrop->SetActive(enabled);
    m_cancelButton->SetActive(enabled);
    m_submitButton->SetActive(enabled && HasSubmitScreen());
    m_shareButton->SetActive(enabled);
    m_snappedImage->Object().SetActive(enabled);
    m_customiseHeader->SetActive(enabled);
    m_stickersButton->SetActive(enabled);
    m_stickerControls->SetActive(enabled);
    // The live view is not drawn behind the snapped picture, so it must come back on when Confirm
    // ends.
    if (m_mainCamera) m_mainCamera->SetEnabled(!enabled);

    const bool boostable = CanBoost();
    for (const auto& button : m_boostButtons) button->SetActive(boostable);
    // Both flags are needed: the first says that a boost was tried, the second that the server
    // took it.
    m_boostedIndicator->SetActive(m_hasBoosted && m_boostSucceeded);
}

// Where the scene does not exist, the submit button stays hidden and SubmitPhoto stops before it
// triggers the next screen.
bool PhotoEditScreen::HasSubmitScreen() const {
    return Scenes::Exists("PhotoSubmitScreen");
}

bool PhotoEditScreen::CanBoost() const {
    const auto& features = GameContext::Instance()->FeatureManager;
    // The flag goes up with the first try, even a failed one, so the offer does not return in the
    // same visit.
    return m_params && m_params->SagaNode && !m_hasBoosted && features &&
           features->IsUnlocked(Features::PhotoScoreBoostIVI) && AdvertisingManager::IsVideoAvailable(BoostPlacement);
}

// No requirement shows an energy cost of 0, an event shows tickets and a photo node shows energy.
// Another source leaves the display as it was.
void PhotoEditScreen::SetEnergyCost() const {
    using Source = PhotoRequirement::RequirementSource;
    const auto& settings = BalancingSettings::Current();
    if (!m_requirement) {
        m_energyCost->SetCostDataExclusive(CurrencyType::PhotoEnergy, 0);
    } else if (m_requirement->Source == Source::PhotoEvent) {
        m_energyCost->SetItemCostData(EventTicketItem, settings.EventSettings.EventTicketCost);
    } else if (m_requirement->Source == Source::PhotoNode) {
        m_energyCost->SetCostDataExclusive(CurrencyType::PhotoEnergy, settings.PhotoSettings.SubmitEnergyCost);
    }
}

void PhotoEditScreen::TakePhoto() {
    // The state stays Capture while the picture renders, so this test alone would not stop a
    // second tap; the routine also blocks input and turns the button off.
    if (m_state != ScreenState::Capture) return;
    StartRoutine(TakePhotoRoutine());
}

Routine PhotoEditScreen::TakePhotoRoutine() {
    // The hero comes first because the packing takes it along, and both come before the main
    // camera is switched off.
    m_heroCat = FindHeroCat();
    m_packedPhoto = GetPackedPhotoData();
    std::shared_ptr<Texture> picture;
    {
        // The block ends with these braces, so input is back before either outcome is handled.
        const EnableInputScope blockInput(false, "PhotoEditScreeen: TakePhotoRoutine");
        AudioManager::Instance()->PlayOneShot("event:/UIGame/PhotoScreen/PhotoTake");
        m_snappedImage->Object().SetActive(true);
        SetCaptureObjectsState(false);
        PhotoFeedGenerator* renderer = PhotoFeedGenerator::Instance();
        // Without a renderer or a packed photo the picture stays null and takes the same way out
        // as a failed render.
        if (renderer && m_packedPhoto) picture = co_await renderer->RenderPhoto(m_packedPhoto, true);
    }
    if (!picture) {
        Log::Error(LogID::PHOTO, "Failed to generate photo");
        // Framing again is the way on: with the controls hidden and customising blocked, back would lead nowhere.
        m_snappedImage->Object().SetActive(false);
        m_packedPhoto = nullptr;
        SetCaptureObjectsState(true);
        m_state = ScreenState::Capture;
        co_return;
    }
    m_photoTexture = std::move(picture);
    m_snappedImage->SetTexture(m_photoTexture);
    SetConfirmObjectsState(true);
    // SubmitPhoto and _OnShare return early in other states, and ShowStickers opens nothing until
    // this one is set.
    m_state = ScreenState::Confirm;
    Log::Info(LogID::PHOTO, "Photo taken, ready to decorate");
    ANXTracking::SendPhotoTakenEvent(
        EnumName(m_requirement ? m_requirement->Source : PhotoRequirement::RequirementSource::None), "PhotoEditScreen");
}

// Picks the active cat closest to the middle of the view by angle, not by distance: one 10 degrees
// off scores about 0.98, one 60 degrees off 0.5. It looks at all the spawner's active cats, not
// just the staged ones.
CatPtr PhotoEditScreen::FindHeroCat() {
    const GameContext& context = *GameContext::Instance();
    // The spot's camera when it has one, else the room's.
    const SceneObject* spotView = m_cameraController->GetCurrentCameraTransform();
    const SceneObject* view = spotView ? spotView : m_mainCamera ? &m_mainCamera->Object() : nullptr;
    const Handle<CatSpawnManager> spawner =
        context.Sanctuary3DScreen ? context.Sanctuary3DScreen->GetCatSpawnManager() : nullptr;
    CatSpawnManager::Agents agents;
    if (spawner) spawner->GetActiveCats(agents);

    Handle<CatAgent> hero;
    float best = 0;
    if (view) {
        const Vec3 forward = view->Forward();
        const Vec3 from = spotView ? m_cameraController->GetCurrentCameraWorldPos() : view->Position();
        for (const Handle<CatAgent>& agent : agents) {
            if (!agent || !agent->Data()) continue;
            const Vec3 towards = agent->Object().Position() - from;
            const float length = glm::length(towards);
            // A cat exactly at the camera has no direction; it counts as dead ahead instead of
            // dividing by zero.
            const float facing = length > 0 ? glm::dot(forward, towards / length) : 1.0f;
            // The first cat is taken whatever its score, so even one behind the camera, with a
            // negative score, beats having none. A tie keeps the earlier cat.
            if (!hero || facing > best) {
                hero = agent;
                best = facing;
            }
        }
    }
    if (!hero) {
        Log::Info(LogID::PHOTO, "No hero cat found, something is worng");
        return nullptr;
    }
    Log::Info(LogID::PHOTO, "Found {0} as the hero cat", hero->Data()->Name());
    return hero->Data();
}

std::shared_ptr<PackedPhotoData> PhotoEditScreen::GetPackedPhotoData() const {
    if (!m_mainCamera) return nullptr;
    const Rect aperture = m_apertureMask->GetRect();
    const Vec2 canvas = m_canvas->Size();
    // The size stays in canvas units while the position becomes a share of the canvas. An aperture
    // of 800 by 800 at 100, 500 on a canvas of 1000 by 2000 gives 800, 800, 0.1, 0.25.
    const Vec4 mask{aperture.width, aperture.height, aperture.x / canvas.x, aperture.y / canvas.y};
    return PhotoCapture::Pack(*m_mainCamera, mask, m_params ? m_params->CapturedCats : std::vector<Handle<CatAgent>>{},
                              m_heroCat);
}

// Back to framing without the shot. The boost flags are left alone, so a boost carries over to the
// next photo of the visit and cannot be tried again.
void PhotoEditScreen::CancelPhoto() {
    ShowStickers(false);
    SetCaptureObjectsState(true);
    SetConfirmObjectsState(false);
    m_state = ScreenState::Capture;
    // The image lets go of the texture as well, so the old picture is not shown when the object
    // next comes on.
    m_snappedImage->SetTexture(nullptr);
    m_packedPhoto = nullptr;
    m_photoTexture = nullptr;
}

void PhotoEditScreen::PerformCustomBackBehaviour() {
    // Back is swallowed while a sticker is being placed, drops the photo in Confirm, and leaves
    // the screen from Capture unless that is blocked.
    switch (m_state) {
        case ScreenState::PlaceSticker: return;
        case ScreenState::Confirm: return CancelPhoto();
        case ScreenState::Capture:
            if (!BlockCustomise()) ReturnToPreviousScreen();
            return;
    }
}

void PhotoEditScreen::ShowStickers(bool enabled) {
    // Opening works only in Confirm, while closing works in any state, so exit and cancel can call
    // this freely.
    m_stickerPanel->SetActive(enabled && m_state == ScreenState::Confirm);
}

void PhotoEditScreen::SubmitPhoto() {
    if (m_state != ScreenState::Confirm || !m_packedPhoto) return;
    // Only photos for a saga node are checked for energy here.
    if (m_params && m_params->SagaNode) {
        UserEnergy& energy = VOSKUser::Current()->Energy();
        // Refreshed first, so that the amount compared below is not an old one.
        energy.RefreshEnergy();
        const auto photo = energy.GetEnergyState(EnergyType::Photo);
        // An unknown energy state counts as too little. With a cost of 5, an amount of 4 opens the
        // refill and 5 goes on. The return keeps the photo and the state, so the player can submit
        // again after refilling.
        if (!photo || photo->Amount < BalancingSettings::Current().PhotoSettings.SubmitEnergyCost) {
            Trigger("RefillEnergy", std::make_shared<RefillEnergyParams>(EnergyType::Photo));
            return;
        }
    }
    // Done now, not when the photo is taken, because the player decorates in between.
    m_stickerContainer->AddStickerDataToPhoto(*m_packedPhoto);
    RegisterStringReplacements();
    if (m_mainCamera) m_mainCamera->SetEnabled(true);
    if (!HasSubmitScreen()) return;
    auto submit = std::make_shared<PhotoSubmitScreen::EnterParams>();
    if (m_params) {
        submit->UserCats = m_params->UserCats;
        submit->UserItems = m_params->UserItems;
        submit->PhotoTags = *m_params->PhotoTags;
    }
    submit->PhotoTexture = m_photoTexture;
    submit->PhotoData = m_packedPhoto;
    submit->CentredPhoto = false;
    // Measured from the main camera, which must still stand where the photo was taken; its
    // controls have been off since then.
    for (const auto& cat : StagedCatsInPhoto()) submit->CatsInPhoto.push_back(cat.Box);
    submit->AutoSubmit = AutoSubmitPhoto();
    submit->AnimCustomisedCats = m_animationManager->CustomisedCatsCount();
    Trigger("GoToPhotoSubmit", submit);
}

void PhotoEditScreen::RegisterStringReplacements() const {
    const auto tokens = StringReplacementManager::Get();
    // Without a hero the tokens keep what they held before.
    if (!m_heroCat || !tokens) return;
    // Makes a text key from the sixth gene id, so the cat must have at least six; an id of 12
    // gives items.type_12.
    const std::string personality = fmt::format("items.type_{0}", m_heroCat->GetGeneIds()[5]);
    tokens->RegisterStringReplacements({{StringReplacementManager::HERO_CAT_NAME, m_heroCat->Name()},
                                        {StringReplacementManager::HERO_CAT_PERSONALITY, personality}});
}

void PhotoEditScreen::_OnShare() {
    if (m_state != ScreenState::Confirm || !m_packedPhoto) return;
    StartRoutine(ShareRoutine());
}

Routine PhotoEditScreen::ShareRoutine() {
    m_stickerContainer->AddStickerDataToPhoto(*m_packedPhoto);
    std::shared_ptr<Texture> picture;
    {
        const EnableInputScope blockInput(false, "PhotoEditScreeen: TakePhotoRoutine");
        if (PhotoFeedGenerator* renderer = PhotoFeedGenerator::Instance()) {
            // Rendered anew because m_photoTexture was made before the stickers were added.
            picture = co_await renderer->RenderPhoto(m_packedPhoto, true);
        }
    }
    // A failed render ends here, with the screen still in Confirm and the photo kept.
    if (!picture) co_return;

    co_await PhotoSharing::ShareAndReport(std::move(picture));
}

void PhotoEditScreen::BoostPhoto() {
    if (m_watchingVideo || !m_params || !m_params->SagaNode) return;
    // Raised before the launch, so it already holds if the callback comes at once.
    // OnBoostVideoEnded lowers it on failure, RedeemBoost after the server's answer.
    m_watchingVideo = true;
    ANXTracking::SendCTAEvent(ANXTracking::CTAType::Click, ANXTracking::CTACategory::IVI, BoostSubCategory);
    // The screen may be destroyed while the video plays; the handle then tests false and the
    // result is dropped.
    const Handle<PhotoEditScreen> self = this;
    const bool started = AdvertisingManager::LaunchIVI(BoostPlacement, [self](bool watched) {
        if (self) self->OnBoostVideoEnded(watched);
    });
    for (const auto& button : m_boostButtons) button->SetActive(false);
    // Keeps CanBoost false, so a later SetConfirmObjectsState does not bring the hidden buttons
    // back.
    m_hasBoosted = true;
    // A video that did not start is handled as one that was not watched, with the same error
    // popup.
    if (!started) OnBoostVideoEnded(false);
}

void PhotoEditScreen::OnBoostVideoEnded(bool watched) {
    if (!watched) {
        Utils::LaunchErrorPopup(VOSK::Online::Error::UnsuccessfulIVIPlay);
        m_boostSucceeded = false;
        m_watchingVideo = false;
        return;
    }
    StartRoutine(RedeemBoost());
}

Routine PhotoEditScreen::RedeemBoost() {
    bool boosted = false;
    {
        const EnableInputScope blockInput(false, "PhotoEditScreen: Boosting next photo score");
        // BoostPhoto has tested the params and the saga node before the video, so they are read
        // here without another test.
        boosted =
            co_await VOSK::Online::GetService<VOSK::Online::VOSKPhotoService>()->BoostPhoto(m_params->SagaNode->Id);
    }
    // Only a boost that the server took shows as done; the video counts as watched either way.
    m_boostSucceeded = boosted;
    m_watchingVideo = false;
    // Redraws Confirm to show the indicator. If the player has gone back to framing meanwhile,
    // this would switch the live camera off and cover the view, so it is left out.
    if (m_state == ScreenState::Confirm) SetConfirmObjectsState(true);
    ANXTracking::SendCTAEvent(ANXTracking::CTAType::Conversion, ANXTracking::CTACategory::IVI, BoostSubCategory);
}
