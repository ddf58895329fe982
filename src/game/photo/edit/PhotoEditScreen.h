#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/app/views/VOSKUIScreen.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/ItemPtr.h"
#include "game/model/photos/PackedPhotoData.h"
#include "game/photo/edit/PhotoEditFraming.h"

class Camera;
class PhotoCustomiseProgressBar;
class PhotoEventPromptComposite;
class CatAgent;
class CostContainerComposite;
class PhotoCaptureCameraController;
class PhotoCustomiseStickerPanel;
class PhotoEditAnimationManager;
class PhotoEditZoomDisplay;
class PhotoStickerContainer;
class RawImage;
class RectTransform;
class Selectable;
class Texture;

namespace Balancing {
struct EventData;
struct SagaMapNodeData;
}  // namespace Balancing

/// The screen between staging a photo and submitting it: the player frames the shot with the spot's camera, poses the
/// cats and takes the photo, which is packed, rendered and shown for confirmation. Then stickers, sharing, a boost
/// through a rewarded video, or the hand-over to the submit screen. The studio opens it with "GoToPhotoEdit".
class PhotoEditScreen : public VOSKUIScreen {
public:
    struct EnterParams : ViewEnterParams {
        /// `photoTags` is the studio's own list of found tags, which its later refreshes change. The prompt is not
        /// kept: the screen finds it again from the active requirement.
        EnterParams(std::vector<CatPtr> photoCats, std::vector<Handle<CatAgent>> capturedCats,
                    std::vector<ItemPtr> items, std::shared_ptr<std::vector<int>> photoTags, std::string cameraID,
                    std::shared_ptr<const Balancing::SagaMapNodeData> sagaNode,
                    const std::shared_ptr<const Balancing::EventData>& photoPrompt = nullptr)
            : UserCats(std::move(photoCats)),
              CapturedCats(std::move(capturedCats)),
              UserItems(std::move(items)),
              PhotoTags(photoTags ? std::move(photoTags) : std::make_shared<std::vector<int>>()),
              FixedCameraID(std::move(cameraID)),
              SagaNode(std::move(sagaNode)) {
            (void)photoPrompt;
        }

        /// The cats placed in the photo, and their agents in the sanctuary.
        std::vector<CatPtr> UserCats;
        std::vector<Handle<CatAgent>> CapturedCats;
        /// The placed props' item rows.
        std::vector<ItemPtr> UserItems;
        /// The tag ids that the staged scene shows. Never null.
        std::shared_ptr<std::vector<int>> PhotoTags;
        /// The photo spot's id.
        std::string FixedCameraID;
        /// The node the photo is taken for, or null.
        std::shared_ptr<const Balancing::SagaMapNodeData> SagaNode;
    };

    enum class ScreenState { Capture = 0, Confirm = 1, PlaceSticker = 2 };

    static void Describe(Type<PhotoEditScreen>& type);
    static Handle<PhotoEditScreen> Instance();

    /// Set by the tutorial: the back key in framing does nothing while it is set.
    static bool& BlockCustomise();
    /// Set by the tutorial: whether the submit screen submits at once.
    static bool& AutoSubmitPhoto();
    /// The placement of the rewarded video that boosts a saga node's next photo.
    static constexpr std::string_view BoostPlacement = "ivi_boost_photo";

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void PerformCustomBackBehaviour() override;

    void TakePhoto();
    void SubmitPhoto();
    void CancelPhoto();
    void BoostPhoto();
    void _OnShare();
    void ShowStickers(bool enabled);

    /// The agent in the sanctuary most directly in front of the camera, photographed or not; null for none.
    CatPtr FindHeroCat();
    std::shared_ptr<PackedPhotoData> GetPackedPhotoData() const;
    void RegisterStringReplacements() const;

    ScreenState CurrentScreenState() const { return m_state; }
    const std::shared_ptr<PackedPhotoData>& PackedPhoto() const { return m_packedPhoto; }
    const std::shared_ptr<Texture>& PhotoTexture() const { return m_photoTexture; }
    const CatPtr& HeroCat() const { return m_heroCat; }
    bool HasBoosted() const { return m_hasBoosted; }
    bool BoostSucceeded() const { return m_boostSucceeded; }
    const Handle<PhotoStickerContainer>& StickerContainer() const { return m_stickerContainer; }
    const Handle<PhotoEditAnimationManager>& PoseManager() const { return m_animationManager; }
    /// How the staged cats show in the photo as it is framed now.
    std::vector<PhotoEditFraming::CatInPhoto> StagedCatsInPhoto() const;
    /// Where the photo's frame stands, in the screen's pixels.
    Rect PhotoOnScreen() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    /// The staged cats awake and facing the camera, and the camera turned and zoomed onto them.
    void FrameCats();
    void SetCaptureObjectsState(bool enabled) const;
    void SetConfirmObjectsState(bool enabled) const;
    bool CanBoost() const;
    void SetEnergyCost() const;
    /// The prompt of a photo event's entry; hidden for any other photo.
    void ShowEventPrompt();
    bool HasSubmitScreen() const;
    Routine TakePhotoRoutine();
    Routine ShareRoutine();
    Routine RedeemBoost();
    void OnBoostVideoEnded(bool watched);
    void OnZoomUpdated(float percent) const;

    Handle<PhotoCaptureCameraController> m_cameraController;
    Handle<RectTransform> m_canvas;
    Handle<RectTransform> m_apertureMask;
    Handle<PhotoEditZoomDisplay> m_zoomDisplay;
    Handle<Selectable> m_takePhotoButton;
    Handle<SceneObject> m_controls, m_photoHeader, m_poseHint;
    Handle<PhotoEventPromptComposite> m_eventPrompt;
    Handle<PhotoCustomiseProgressBar> m_stepBar;
    bool m_promptShown = false;
    Handle<SceneObject> m_cancelButton, m_submitButton;
    std::vector<Handle<SceneObject>> m_boostButtons;
    Handle<SceneObject> m_boostedIndicator;
    Handle<SceneObject> m_shareButton;
    Handle<RawImage> m_snappedImage;
    Handle<SceneObject> m_stickersButton;
    Handle<SceneObject> m_customiseHeader;
    Handle<SceneObject> m_stickerControls;
    Handle<CostContainerComposite> m_energyCost;
    Handle<SceneObject> m_stickerPanel;
    Handle<PhotoCustomiseStickerPanel> m_stickerCollection;
    Handle<PhotoStickerContainer> m_stickerContainer;
    Handle<PhotoEditAnimationManager> m_animationManager;
    Handle<SceneObject> m_confirmBackdrop;

    std::shared_ptr<EnterParams> m_params;
    ScreenState m_state = ScreenState::Capture;
    Handle<Camera> m_mainCamera;
    std::string m_photoSpotID;
    bool m_resetCamera = true;
    /// The guide's bubble that the photo was last framed clear of.
    std::optional<Rect> m_framedAround;
    /// Where the photo stood on the screen then: a new shape of window frames the cats again.
    Rect m_framedIn;
    std::shared_ptr<PackedPhotoData> m_packedPhoto;
    std::shared_ptr<Texture> m_photoTexture;
    std::shared_ptr<const PhotoRequirement> m_requirement;
    CatPtr m_heroCat;
    bool m_watchingVideo = false;
    bool m_hasBoosted = false;
    bool m_boostSucceeded = false;
};
VELMORA_ENUM(PhotoEditScreen::ScreenState, Capture, Confirm, PlaceSticker)
