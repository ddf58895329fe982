#pragma once

#include "engine/async/Routine.h"
#include "engine/async/Tween.h"
#include "engine/scene/Component.h"
#include "game/progression/SagaMapManager.h"

class CanvasGroup;
class CostContainerComposite;
class SagaMapNodeDataComposite;
class SagaMapScreen;
class ScrollView;
class VOSKButton;

/// The map's panel about the chosen node: its title, grade, tags, rewards, best photo and story character, what a
/// photo costs, "go now", which starts the node's photo in the studio, and "simulate", which pays a top-graded node's
/// rewards again for the energy of a photo. The screen shows a node on it whenever the choice changes.
class SagaNodeInfoPanel : public Component {
public:
    using NodeRow = SagaMapManager::NodeRow;

    static void Describe(Type<SagaNodeInfoPanel>& type);

    /// With an animation, the panel fades out and back in with the new node.
    void Init(const Handle<SagaMapScreen>& screen, NodeRow row, bool playAnimation);
    void UpdateView();
    void ResetRequirementsScroll();
    void FixContentSizeFitters();
    void _OnGoNowClicked();
    void _OnSimulateClicked();

    const NodeRow& NodeData() const { return m_nodeData; }
    bool CanGoNow() const;
    bool CanSimulate() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnProgressChanged(const SagaMapManager::NodeRecord& node);

    Routine Swap(NodeRow row);
    Routine StartPhotoFlow(NodeRow row);
    Routine GetPhotoNodeSimulationReward(NodeRow row);

    Handle<SagaMapNodeDataComposite> m_nodeDataComposite;
    Handle<CostContainerComposite> m_costComposite;
    Handle<VOSKButton> m_goNowButton, m_simulateButton;
    Handle<SceneObject> m_lockedErrorUI, m_requiredBlueprint;
    Handle<ScrollView> m_requirementsScrollRect;
    std::vector<Handle<SceneObject>> m_rectsForContentSizeFitterFixing;
    Handle<CanvasGroup> m_canvasGroup;
    float m_animationTime = 0.3f;

    NodeRow m_nodeData;
    Handle<SagaMapScreen> m_sagaMapScreen;
    RoutineHandle m_panelRoutine;
};
