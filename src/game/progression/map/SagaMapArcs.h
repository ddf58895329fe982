#pragma once

#include "engine/async/Tween.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "game/progression/SagaMapManager.h"
#include "lib/core/pooling/Poolable.h"

class Animator;
class Camera;
class LineRenderer;
class Renderer;
class SagaMapNode3D;
class SagaMapNode3DContainer;
class SagaMapNodeUI;
class SagaMapNodeDataComposite;
class SagaMapScreen;

/// One chapter of the map: its island, its node slots in order and the paths between them. The screen deals it the
/// node rows of its arc when it is first entered. A path is a line whose "_Cutoff" runs from 1 (hidden) to 0 (whole).
class SagaMapArcUI : public Component {
public:
    using NodeRow = SagaMapManager::NodeRow;

    static void Describe(Type<SagaMapArcUI>& type);

    /// Gives container i the row at `startingIndex + i`; a container beyond the rows gets none. Runs once.
    void Initialize(const Handle<SagaMapScreen>& screen, int arcID, const std::vector<NodeRow>& rows,
                    size_t startingIndex, std::vector<Handle<SagaMapNode3DContainer>>& allContainers);
    /// Shows the path into each node that is open, whole.
    void RefreshLineFills();
    void SetSelected(const NodeRow& row);
    /// For a node of this arc: hides the paths beyond it and fills the one into it, with its sound. No tween for a node
    /// of another arc, or one without a path into it.
    Tween PlayUnlockAnimation(std::string_view nodeID);
    /// The arc is active exactly while its island may be seen.
    void RefreshVisible(const Camera& camera);
    bool IsVisible(const Camera& camera) const;

    const std::vector<Handle<SagaMapNode3DContainer>>& NodeList() const { return m_nodeList; }
    int ID() const { return m_id; }
    /// The path into the container at that index, or none.
    Handle<LineRenderer> LineInto(size_t index) const;

private:
    Bounds WorldBounds() const;

    Handle<LineRenderer> m_prevArcNodeConnector;
    std::vector<Handle<LineRenderer>> m_nodeConnectors;
    Vec3 m_boundsSize{90, 30, 50};
    std::string m_onLineFillEvent = "event:/MapScreen/LineFill";

    std::vector<Handle<SagaMapNode3DContainer>> m_nodeList;
    Handle<SagaMapScreen> m_screen;
    int m_id = -1;
};

/// A node's slot on an arc. It makes the node's 3D marker, and while that is on screen, its overlay marker.
class SagaMapNode3DContainer : public Component {
public:
    using NodeRow = SagaMapManager::NodeRow;

    static void Describe(Type<SagaMapNode3DContainer>& type);

    void Initialize(const Handle<SagaMapArcUI>& arc, NodeRow row);
    void SetNodeSelected(bool selected);
    bool IsUnlocked() const;
    void Refresh();
    void OnVisibilityChanged(bool visible);

    const NodeRow& NodeData() const { return m_nodeData; }
    const Handle<SagaMapNode3D>& Current3DNode() const { return m_current3DNode; }
    const Handle<SagaMapNodeUI>& CurrentUINode() const { return m_currentUINode; }
    const Handle<SagaMapArcUI>& ArcUI() const { return m_arcUI; }
    bool IsSelected() const { return m_isSelected; }
    bool IsVisible() const { return m_isVisible; }

private:
    NodeRow m_nodeData;
    Handle<SagaMapNode3D> m_current3DNode;
    Handle<SagaMapNodeUI> m_currentUINode;
    Handle<SagaMapArcUI> m_arcUI;
    bool m_isSelected = false;
    bool m_isVisible = false;
};

/// A node's 3D marker: a stone with a cap tinted for its state. A node whose unlock is still to be played looks
/// locked (`ForceLockFlag`) until the sequence pops it open.
class SagaMapNode3D : public Component {
public:
    static void Describe(Type<SagaMapNode3D>& type);

    void Initialize(const Handle<SagaMapNode3DContainer>& container);
    void SetNodeSelected(bool selected);
    void Refresh();
    void RefreshMaterial();
    void PlayUnlockAnim();
    bool IsShownUnlocked() const;

    bool ForceLockFlag = false;

private:
    void OnCreate() override;
    void OnNodeUnlocked(const std::string& nodeID);

    Handle<SceneObject> m_lockedStateUI, m_unlockedStateUI, m_selectedState, m_gradedContainer, m_ungradedContainer;
    Handle<Renderer> m_meshRenderer;
    Colour m_lockedMaterial3DTemplate = *Colour::FromHex("#C9C3CF");
    Colour m_unlockedMaterial3DTemplate = *Colour::FromHex("#FFD27A");
    Colour m_unlockedSelectedMaterial3DTemplate = *Colour::FromHex("#FFB53F");
    Handle<SagaMapNodeDataComposite> m_nodeComposite;
    Handle<Animator> m_unlockAnimator;
    Handle<SagaMapNode3DContainer> m_container;
    bool m_isSelected = false;
};

/// The marker over a node on screen: its number, its grade or its lock, a ring while chosen. Pooled.
class SagaMapNodeUI : public Ombrel::Core::GameObjectPool::Poolable {
public:
    using NodeRow = SagaMapManager::NodeRow;

    static void Describe(Type<SagaMapNodeUI>& type);

    void Initialize(NodeRow row, const Handle<SagaMapNode3DContainer>& container, bool selected);
    void SetNodeSelected(bool selected);
    void Refresh();
    void AlignUITo3DNode();
    void PlayUnlockAnim();
    void _OnNodeClicked();

    const NodeRow& NodeData() const { return m_nodeData; }
    const std::string& TapSound() const { return m_onNodeTapped; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDespawn() override;

    Handle<SceneObject> m_lockedState, m_unlockedState, m_selectedUI;
    Handle<SagaMapNodeDataComposite> m_composite;
    Handle<Animator> m_unlockAnimator;
    std::string m_onNodeTapped = "event:/MapScreen/NodeTap";
    NodeRow m_nodeData;
    Handle<SagaMapNode3DContainer> m_container;
    bool m_isSelected = false;
};

/// Reached by an event at the end of a marker's unlock animation; ends the screen's unlock sequence.
class NodeUIAnimatorListener : public Component {
public:
    static void Describe(Type<NodeUIAnimatorListener>& type);

    void OnAnimationEnded();
};
