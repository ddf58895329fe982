/*
 * Ties the studio's managers, carousels and camera controller together behind one view. The parts
 * are held as handles and given out through const getters, so a helper such as the take-photo
 * handler reads the spot, the saga node and the event prompt from here when it needs them. The
 * current mode is the state they share: SetMode is the public way to ask for another one, and
 * OnModeChanged carries a mode to the listeners. Parts of the entry are routines, so
 * InitialisationFinished exists for callers that must know whether the set-up is complete.
 */
#pragma once

#include "engine/base/Event.h"
#include "game/app/params/PhotoStudioParams.h"
#include "game/app/views/VOSKUIScreen.h"
#include "game/model/items/IStudioProps.h"
#include "game/photo/studio/PhotoCustomiseMode.h"

class NodeCamera;
class PhotoCaptureCameraController;
class PhotoCustomiseCatCarousel;
class PhotoCustomiseCatManager;
class PhotoCustomiseCatSkillsUI;
class ShowTagsTooltip;
class TagPowerComponent;
class PhotoCustomiseMessageDelivery;
class PhotoCustomisePropCarousel;
class PhotoCustomisePreview;
class PhotoCustomisePropManager;
class PhotoCustomisePropSpace;
class PhotoCustomiseRequirementsManager;
class PhotoCustomiseTakePhotoHandler;
class PhotoEventPromptComposite;
class RectTransform;
class SagaMapNodeDataComposite;
class SanctuaryPropSpace;
class VOSKButton;
namespace Balancing {
struct EventData;
struct ItemData;
struct SagaMapNodeData;
}  // namespace Balancing

/// The photo studio: the player stages a photo at one photo spot of the sanctuary. It opens the spot's room, hands the
/// view to the spot's camera, lets the player furnish the spot's furniture spots and place up to three cats, shows
/// whether the requirement is met, and hands the staged scene on to be framed and taken.
class PhotoCustomiseScreen : public VOSKUIScreen, public IStudioProps {
public:
    using Mode = PhotoCustomiseMode;
    using SagaNodePtr = std::shared_ptr<const Balancing::SagaMapNodeData>;
    /// A photo event's prompt.
    using PromptPtr = std::shared_ptr<const Balancing::EventData>;

    using EnterParams = PhotoStudioParams;

    static void Describe(Type<PhotoCustomiseScreen>& type);

    /// Changed by the tutorial only.
    static bool& FurnitureEnabled();
    // Returned by reference, so a caller writes the flag in place, and static, so it holds for
    // whichever studio screen is open. While it is true, the take-photo handler lets both of its
    // buttons through without asking the requirements manager.
    static bool& IgnoreRequirements();

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override;

    void SetMode(Mode mode, bool forceChange = false);
    void Next();
    // Gives SetMode a form without arguments, and leaves forceChange at false.
    void _SetCatCarouselMode() { SetMode(Mode::CatCarouselMode); }
    void BackOnClick();
    void PopulatePropsForSpot(int propSpaceID);
    void EnableTutorialTargetForPropSpace(int spaceID);
    // Const covers only this screen's own fields; what is reached through the handles can still
    // change.
    void DrawOutlines() const;
    void HideOutline() const;
    void SetCanvasVisible(bool value);
    void OnRequirementsMetChanged(bool requirementsMet);

    bool InitialisationFinished() const { return m_initialisationFinished; }
    const Handle<PhotoCustomisePropManager>& PropManager() const { return m_propManager; }
    // An empty answer differs from false. Test has_value() first and then read the value: used
    // directly as a condition, the optional is true even when it holds false.
    std::optional<bool> IsPropInPhoto(int itemID) const override;
    const Handle<PhotoCustomiseCatManager>& CatManager() const { return m_catManager; }
    const Handle<PhotoCustomisePreview>& Preview() const { return m_preview; }
    const Handle<PhotoCustomiseRequirementsManager>& RequirementsManager() const { return m_requirementsManager; }
    const Handle<PhotoCustomiseCatCarousel>& CatCarousel() const { return m_catCarousel; }
    const Handle<PhotoCustomisePropCarousel>& PropCarousel() const { return m_propCarousel; }
    const Handle<PhotoCaptureCameraController>& CameraController() const { return m_cameraController; }
    const Handle<PhotoCustomiseTakePhotoHandler>& TakePhotoHandler() const { return m_takePhotoHandler; }
    // Can be null, since the spot selection opens the studio without a node when the requirement
    // comes from elsewhere. The reference is to the field itself, so copy the pointer to keep the
    // node alive past a change of the field.
    const SagaNodePtr& SagaNode() const { return m_sagaNode; }
    const PromptPtr& EventPrompt() const { return m_eventPrompt; }
    // Only replaces the pointer; nothing is raised or redrawn from here. The take-photo handler
    // reads it when the photo is handed on, so the prompt set last is the one that travels.
    void SetEventPrompt(PromptPtr prompt) { m_eventPrompt = std::move(prompt); }
    const std::string& PhotoSpotID() const { return m_photoSpotID; }
    Mode CurrentMode() const { return m_currentMode; }
    // Reads the size of the button list, so it is 0 until buttons have been added.
    int PhotoCustomisePropSpaceButtonCount() const { return static_cast<int>(m_furnitureButtons.size()); }

    Event<Mode> OnModeChanged;

protected:
    void OnCreate() override;

private:
    /// Moves the sanctuary to the spot's room, and says whether that changed the room.
    bool EnterRoomOf(std::string_view photoSpotID);
    Routine EnterRoutine(bool roomChanged);
    void OnRoomsRefreshed();
    void OnPropEquipped(const Handle<SanctuaryPropSpace>& space,
                        const std::shared_ptr<const Balancing::ItemData>& item);
    void FinishInitialisation();
    Routine BuildFurnitureButtons();
    Routine SwitchTransitionOff();
    void FreezeBackground(bool freeze) const;
    // Names both carousel modes explicitly, so a further carousel mode has to be added here to
    // count as one.
    bool IsCarouselMode() const {
        return m_currentMode == Mode::FurnitureCarouselMode || m_currentMode == Mode::CatCarouselMode;
    }

    Handle<PhotoCaptureCameraController> m_cameraController;
    Handle<PhotoCustomisePropManager> m_propManager;
    Handle<PhotoCustomiseCatManager> m_catManager;
    Handle<PhotoCustomiseRequirementsManager> m_requirementsManager;
    Handle<PhotoCustomiseTakePhotoHandler> m_takePhotoHandler;
    Handle<RectTransform> m_canvas;
    Handle<PhotoCustomiseCatCarousel> m_catCarousel;
    Handle<PhotoCustomisePropCarousel> m_propCarousel;
    Handle<SceneObject> m_furnitureTab;
    Handle<SceneObject> m_floatingButtons;
    Handle<PhotoCustomisePropSpace> m_furnitureButtonTemplate;
    Handle<SceneObject> m_catDragContent;
    Handle<SagaMapNodeDataComposite> m_sagaNodeComposite;
    Handle<PhotoEventPromptComposite> m_eventPromptComposite;
    Handle<SceneObject> m_sagaNodeContent;
    Handle<SceneObject> m_eventContent;
    Handle<RectTransform> m_cameraAperture;
    Handle<SceneObject> m_bottomPanel;
    Handle<VOSKButton> m_nextButton;
    Handle<SceneObject> m_missingTagsNotice;
    Handle<TagPowerComponent> m_tagPower;
    Handle<PhotoCustomisePreview> m_preview;
    Handle<ShowTagsTooltip> m_showTagsTooltip;
    Handle<PhotoCustomiseCatSkillsUI> m_catSkillsPanel;
    Handle<PhotoCustomiseMessageDelivery> m_messages;
    // Starts empty, which equals neither true nor false, so the first status compared with it
    // counts as a change whichever way it falls.
    std::optional<bool> m_lastRequirementsMet;

    bool m_initialisationFinished = false;
    std::shared_ptr<EnterParams> m_enterParams;
    std::string m_photoSpotID;
    Handle<NodeCamera> m_nodeCamera;
    SagaNodePtr m_sagaNode;
    PromptPtr m_eventPrompt;
    // Valid before the first SetMode: CurrentMode gives FurnitureMode and IsCarouselMode gives
    // false.
    Mode m_currentMode = Mode::FurnitureMode;
    bool m_resetCats = true;
    bool m_roomsRefreshed = false;
    std::vector<Handle<PhotoCustomisePropSpace>> m_furnitureButtons;
};
