#pragma once

#include "engine/async/Curve.h"
#include "engine/async/Routine.h"
#include "engine/async/Tween.h"
#include "engine/base/Statics.h"
#include "game/app/views/IBackdrop.h"
#include "game/app/views/VOSKUIScreen.h"
#include "game/progression/SagaMapManager.h"

class Camera;
class CameraScrollComponent;
class Canvas;
class SagaMapArcUI;
class SagaMapNode3D;
class SagaMapNode3DContainer;
class SagaMapNodeUI;
class SagaNodeInfoPanel;
class Animator;
struct SagaMapParams;

/// The 3D saga map: islands of chapters whose nodes are joined by paths, with a marker over every node on screen and
/// the panel of the chosen one. Reached by "GoToSagaMap", from the HUD and from wherever an item can be found. On entry
/// and whenever it is uncovered it plays what the progress model left pending, in this order: the story after a node
/// passed for the first time, a level-up, then the unlock of the node that has just opened (the path fills in, the
/// camera glides to the node and the node pops open). It is `GameContext`'s `SagaMapScreen`.
class SagaMapScreen : public VOSKUIScreen, public IBackdrop {
public:
    using NodeRow = SagaMapManager::NodeRow;
    static constexpr std::string_view ScreenName = "SagaMapScreen";

    static void Describe(Type<SagaMapScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnFocusRegained() override;
    void OnPopupLaunchedOver(const Handle<UIPopup>& popup) override;
    void PerformCustomBackBehaviour() override;
    /// The chapter list, over the map.
    void OpenChapters();

    /// Chooses a node: its panel, its markers' rings, and a short glide to it when asked. Choosing the chosen node
    /// again only shows its panel afresh.
    void SetSelected(const NodeRow& row, bool playAnimation, bool scrollToNode);
    /// From a marker: its sound, then `SetSelected` with a glide.
    void OnNodeTapped(const NodeRow& row);
    /// A starting offset glides over only that last stretch.
    void ScrollToNode(const NodeRow& row, bool instant, float scrollTime, float startingOffset);
    void RefreshNode(std::string_view nodeID);
    void RefreshAllVisibleNodes();
    /// Every arc's paths, as the progress model has them.
    void RefreshArcs();
    void ChangeVisibility(const Handle<SagaMapNode3DContainer>& container, bool visible);
    Handle<SagaMapNode3D> GetNewNode3D(const NodeRow& row, SceneObject& parent);
    Handle<SagaMapNodeUI> GetNewNodeUI(const NodeRow& row);
    void PoolUI(const Handle<SagaMapNodeUI>& marker);
    void PlayUnlockUIAnimation(std::string_view nodeID);
    /// Called by a marker's unlock animation as it ends; it lets the unlock sequence finish.
    void OnUnlockUIAnimationEnded();
    /// Plays the transition out, then opens the studio.
    Routine PhoneTransition(std::shared_ptr<ViewEnterParams> studioParams);
    void UpdateNodeInfoPanel(const NodeRow& row);
    void ResetPreviousFocusNode() { m_previousFocusNode = nullptr; }
    /// Lets a level-up popup show once the flow has settled.
    Routine ReenableXP();

    static bool UnlockAnimationInProgress() { return *s_unlockAnimationInProgress; }
    /// While set, markers ignore coming into view and leaving it: the map is switched off behind another view.
    bool PauseUIRefreshing() const { return m_pauseUIRefreshing; }
    void SetPauseUIRefreshing(bool paused) { m_pauseUIRefreshing = paused; }

    const Handle<Camera>& WorldCamera() const { return m_worldCamera; }
    /// The camera that draws the map and its markers together.
    const Handle<Camera>& UICamera() const { return m_worldCamera; }
    Handle<Camera> BackdropCamera() const override { return m_worldCamera; }
    /// The map's nodes are on its interface canvas, and belong in the picture.
    Handle<Camera> StillCamera() const override { return UICamera(); }
    void SetBackdropActive(bool active) override;
    const Handle<SceneObject>& UIContainer() const { return m_uiContainer; }
    const Handle<CameraScrollComponent>& CameraScroll() const { return m_cameraScrollComponent; }
    const std::vector<Handle<SagaMapArcUI>>& Arcs() const { return m_arcList; }
    const std::vector<Handle<SagaMapNode3DContainer>>& AllContainers() const { return m_allContainers; }
    const std::vector<Handle<SagaMapNode3DContainer>>& VisibleContainers() const { return m_visibleContainers; }
    const Curve& AnimationCurve() const { return m_animationCurve; }
    float UnlockAnimationTime() const { return m_unlockAnimationTime; }
    const NodeRow& SelectedNode() const { return m_selectedData; }
    const Handle<SagaNodeInfoPanel>& InfoPanel() const { return m_sagaNodeInfoPanel; }

private:
    static Resettable<bool> s_unlockAnimationInProgress;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitialiseArcs();
    /// The pending story, a level-up, then a pending unlock. True when one of them started.
    bool TriggerExternalPopups();
    /// Plays the story after a node passed for the first time, when it has one; false otherwise.
    bool CheckAndDisplayPostNodeFlowConversation();
    Routine TriggerConversation(std::string conversationID);
    Routine PlayUnlockSequence();
    NodeRow ChooseFocus(const std::shared_ptr<const SagaMapParams>& params) const;
    void OnCameraScrolled();
    void RefreshVisibility();
    void ActivateRoots(bool active);

    Handle<SagaMapNode3D> m_photoNode3DTemplate, m_storyNode3DTemplate;
    Handle<SagaMapNodeUI> m_photoNodeUITemplate, m_storyNodeUITemplate;
    Handle<SceneObject> m_uiContainer, m_2DContainer, m_3DContainer, m_introScreen;
    Handle<Camera> m_worldCamera;
    Handle<SagaNodeInfoPanel> m_sagaNodeInfoPanel;
    Handle<CameraScrollComponent> m_cameraScrollComponent;
    Handle<Animator> m_introAnimator;
    Curve m_animationCurve;
    std::string m_nodeTapSound;

    float m_scrollOnNodeTapTime = 0.25f;
    float m_scrollTime = 2;
    float m_scrollDistance = 200;
    float m_unlockAnimationTime = 2;
    float m_unlockAnimationPreWait = 1;

    std::vector<Handle<SagaMapArcUI>> m_arcList;
    std::vector<Handle<SagaMapNode3DContainer>> m_allContainers;
    std::vector<Handle<SagaMapNode3DContainer>> m_visibleContainers;
    NodeRow m_selectedData;
    NodeRow m_previousFocusNode;
    Tween m_scroll;
    bool m_pauseUIRefreshing = false;
};
