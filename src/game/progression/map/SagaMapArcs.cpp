/*
 * Runs the saga map's chapters: an arc deals node rows to its slots, each slot makes a 3D marker,
 * and a slot in view also borrows a pooled overlay marker. Everything starts from
 * SagaMapArcUI::Initialize, since a slot without a row makes no markers and counts as locked.
 * Later changes of selection, visibility or lock state pass from arc to slot to markers, and the
 * markers read the row and the unlock state when they refresh. Unlocks also reach the 3D markers
 * by event, which holds them in their locked look until PlayUnlockAnim releases them. The screen,
 * the saga manager and the camera are looked up through GameContext or passed in.
 */
#include "game/progression/map/SagaMapArcs.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/effects/LineRenderer.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Renderer.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/content/SagaTables.h"
#include "game/progression/SagaMapScreen.h"
#include "game/progression/map/CameraScrollComponent.h"
#include "game/progression/nodes/SagaMapNodeViews.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/storage/PlayerProfile.h"

VELMORA_TYPE(SagaMapArcUI)
VELMORA_TYPE(SagaMapNode3DContainer)
VELMORA_TYPE(SagaMapNode3D)
VELMORA_TYPE(SagaMapNodeUI)
VELMORA_TYPE(NodeUIAnimatorListener)

namespace {

// Built on first call rather than at program start, so it does not depend on the order in which
// other files' globals are constructed.
const ShaderProperty& Cutoff() {
    static const ShaderProperty property("_Cutoff");
    return property;
}

const ShaderProperty& Tint() {
    static const ShaderProperty property("_Colour");
    return property;
}

// Looked up on each call and null when there is no manager, so callers test the result. The
// GameContext itself must already exist.
SagaMapManager* Saga() {
    const auto& saga = GameContext::Instance()->SagaMapManager;
    return saga ? saga.Get() : nullptr;
}

// A line that was never given overrides reads as 0, which is a whole path.
float GetCutoff(const LineRenderer& line) {
    const PropertyBlock* block = line.Overrides(0);
    return block ? block->GetFloat(Cutoff()) : 0.0f;
}

void SetCutoff(LineRenderer& line, float cutoff) {
    // Starts from a copy of the present block, so other properties already overridden on slot 0
    // survive a change of the cutoff.
    PropertyBlock block = line.Overrides(0) ? *line.Overrides(0) : PropertyBlock{};
    block.SetFloat(Cutoff(), cutoff);
    line.SetOverrides(0, std::move(block));
}

}  // namespace

void SagaMapArcUI::Describe(Type<SagaMapArcUI>& type) {
    type.Optional("prevArcNodeConnector", &SagaMapArcUI::m_prevArcNodeConnector)
        .Optional("nodeConnectors", &SagaMapArcUI::m_nodeConnectors)
        .Optional("boundsSize", &SagaMapArcUI::m_boundsSize)
        .Optional("onLineFillEvent", &SagaMapArcUI::m_onLineFillEvent)
        .Names("sound");
}

void SagaMapArcUI::Initialize(const Handle<SagaMapScreen>& screen, int arcID, const std::vector<NodeRow>& rows,
                              size_t startingIndex, std::vector<Handle<SagaMapNode3DContainer>>& allContainers) {
    // The id doubles as the "already dealt" mark: it starts at -1, so arcID has to be 0 or more
    // for a second call to be turned away.
    if (m_id >= 0) return;
    m_screen = screen;
    m_id = arcID;
    m_nodeList = Object().GetComponentsInChildren<SagaMapNode3DContainer>(Inactive::Include);
    bool dealing = true;
    // Once dealing stops it stays stopped, so rows never skip a slot. With 10 rows, a
    // startingIndex of 8 and 5 slots, slots 0 and 1 get rows 8 and 9, and slots 2 to 4 get null.
    // Running past the end is silent; a null row inside the list is logged once.
    for (size_t i = 0; i < m_nodeList.size(); ++i) {
        const size_t index = startingIndex + i;
        if (dealing && index >= rows.size()) dealing = false;
        if (dealing && !rows[index]) {
            Log::Error(LogID::UI, "Could not popular Arc '{0}'. There's more nodes than balancing data!",
                       Object().Name());
            dealing = false;
        }
        // Slots without a row are still initialised and listed, so they know their arc and
        // allContainers holds the slots of this arc in order.
        m_nodeList[i]->Initialize(this, dealing ? rows[index] : nullptr);
        allContainers.push_back(m_nodeList[i]);
    }
}

// Paths are numbered by the node they lead into: 0 is the bridge from the previous arc, and 3 is
// m_nodeConnectors[2]. Testing 0 first also keeps the unsigned index - 1 from wrapping round. A
// null result is normal, and callers skip it.
Handle<LineRenderer> SagaMapArcUI::LineInto(size_t index) const {
    if (index == 0) return m_prevArcNodeConnector;
    return index - 1 < m_nodeConnectors.size() ? m_nodeConnectors[index - 1] : nullptr;
}

void SagaMapArcUI::RefreshLineFills() {
    for (size_t i = 0; i < m_nodeList.size(); ++i) {
        const auto line = LineInto(i);
        if (!line) continue;
        line->Object().SetActive(m_nodeList[i]->NodeData() && m_nodeList[i]->IsUnlocked());
        SetCutoff(*line, 0);
    }
}

void SagaMapArcUI::SetSelected(const NodeRow& row) {
    for (const auto& container : m_nodeList) {
        // A null row matches no slot, so passing one clears the selection on the whole arc.
        container->SetNodeSelected(row && container->NodeData() && container->NodeData()->Id == row->Id);
    }
}

Tween SagaMapArcUI::PlayUnlockAnimation(std::string_view nodeID) {
    const auto found = std::ranges::find_if(m_nodeList, [&](const auto& container) {
        return container->NodeData() && container->NodeData()->Id == nodeID;
    });
    if (found == m_nodeList.end()) {
        // The node belongs to another arc, so this one just settles into its ordinary state.
        RefreshLineFills();
        return {};
    }
    const auto unlocked = static_cast<size_t>(found - m_nodeList.begin());
    for (size_t i = 0; i < m_nodeList.size(); ++i) {
        const auto line = LineInto(i);
        if (!line) continue;
        if (i == unlocked) SetCutoff(*line, 1);
        line->Object().SetActive(i <= unlocked);
    }
    const auto line = LineInto(unlocked);
    // A node without a path into it, such as a chapter's first one with no bridge, has nothing to fill.
    if (!line) return {};

    // The loop starts only after the early returns, because the tween's completion is what stops
    // it.
    const auto sound = AudioManager::Instance()->PlayLoop(m_onLineFillEvent);
    const float time = m_screen ? m_screen->UnlockAnimationTime() : 2.0f;
    const Curve ease = m_screen ? m_screen->AnimationCurve() : Curve(Ease::InOutSine);
    return Tween::To(
               this, [line] { return GetCutoff(*line); }, [line](float cutoff) { SetCutoff(*line, cutoff); }, 0.0f,
               time)
        .SetEase(ease)
        .OnComplete([line, sound] {
            sound.Stop();
            if (line) SetCutoff(*line, 0);
        });
}

Bounds SagaMapArcUI::WorldBounds() const {
    // The box is centred on the arc's own position, so m_boundsSize is the full extent that has to
    // cover the island for the arc not to vanish at the screen's edge.
    return Bounds::Around(Object().Position(), m_boundsSize);
}

bool SagaMapArcUI::IsVisible(const Camera& camera) const {
    return WorldBounds().MayBeSeenThrough(camera.ViewProjection());
}

void SagaMapArcUI::RefreshVisible(const Camera& camera) {
    const bool visible = IsVisible(camera);
    // Touches the object only when the answer changes, as this can be called for each camera move.
    // The arc switches itself off here, so the call that brings it back has to come from outside.
    if (visible != Object().IsActiveSelf()) Object().SetActive(visible);
}

void SagaMapNode3DContainer::Describe(Type<SagaMapNode3DContainer>& type) {
    type.Optional("isSelected", &SagaMapNode3DContainer::m_isSelected);
}

void SagaMapNode3DContainer::Initialize(const Handle<SagaMapArcUI>& arc, NodeRow row) {
    m_arcUI = arc;
    // The row is stored before the marker is made, because SagaMapNode3D::Initialize reads it back
    // through this slot.
    m_nodeData = std::move(row);
    const auto& screen = GameContext::Instance()->SagaMapScreen;
    if (m_nodeData && !m_current3DNode && screen) {
        m_current3DNode = screen->GetNewNode3D(m_nodeData, Object());
        if (m_current3DNode) m_current3DNode->Initialize(this);
    }
}

void SagaMapNode3DContainer::SetNodeSelected(bool selected) {
    // A repeated call with the same value stops here, so only the slots whose state changes do any
    // work.
    if (selected == m_isSelected) return;
    m_isSelected = selected;
    if (m_current3DNode) m_current3DNode->SetNodeSelected(selected);
    if (m_currentUINode) {
        m_currentUINode->SetNodeSelected(selected);
        // The overlay marker's SetNodeSelected only stores the flag, so it needs this Refresh to
        // show it. The 3D marker applies its own change.
        m_currentUINode->Refresh();
    }
}

bool SagaMapNode3DContainer::IsUnlocked() const {
    return m_nodeData && Saga() && Saga()->IsNodeUnlocked(*m_nodeData);
}

void SagaMapNode3DContainer::Refresh() {
    if (m_current3DNode) m_current3DNode->Refresh();
    if (m_currentUINode) m_currentUINode->Refresh();
}

void SagaMapNode3DContainer::OnVisibilityChanged(bool visible) {
    const auto& screen = GameContext::Instance()->SagaMapScreen;
    // While the screen pauses refreshing, the change is dropped altogether, and m_isVisible keeps
    // its old value too.
    if (!screen || screen->PauseUIRefreshing()) return;
    m_isVisible = visible;
    if (visible && m_nodeData) {
        if (!m_currentUINode) {
            m_currentUINode = screen->GetNewNodeUI(m_nodeData);
            // Initialize must come before Refresh and AlignUITo3DNode, which do nothing without a
            // row and a slot respectively. A marker enabled before this point could not place
            // itself, hence the explicit alignment below.
            if (m_currentUINode) m_currentUINode->Initialize(m_nodeData, this, m_isSelected);
        }
        if (m_currentUINode) {
            m_currentUINode->Refresh();
            m_currentUINode->AlignUITo3DNode();
        }
        if (m_current3DNode) m_current3DNode->Refresh();
    } else if (m_currentUINode) {
        screen->PoolUI(m_currentUINode);
        // The pool may hand the marker to another slot, so this one must let go of it or it would
        // go on driving a stranger's marker.
        m_currentUINode = nullptr;
    }
    // A slot without a row is reported as not visible even when it is on screen.
    screen->ChangeVisibility(this, visible && m_nodeData);
}

void SagaMapNode3D::Describe(Type<SagaMapNode3D>& type) {
    type.Optional("lockedStateUI", &SagaMapNode3D::m_lockedStateUI)
        .Optional("unlockedStateUI", &SagaMapNode3D::m_unlockedStateUI)
        .Required("meshRenderer", &SagaMapNode3D::m_meshRenderer)
        .Optional("lockedMaterial3DTemplate", &SagaMapNode3D::m_lockedMaterial3DTemplate)
        .Optional("unlockedMaterial3DTemplate", &SagaMapNode3D::m_unlockedMaterial3DTemplate)
        .Optional("unlockedSelectedMaterial3DTemplate", &SagaMapNode3D::m_unlockedSelectedMaterial3DTemplate)
        .Optional("selectedState", &SagaMapNode3D::m_selectedState)
        .Optional("gradedContainer", &SagaMapNode3D::m_gradedContainer)
        .Optional("ungradedContainer", &SagaMapNode3D::m_ungradedContainer)
        .Optional("nodeComposite", &SagaMapNode3D::m_nodeComposite)
        .Optional("unlockAnimator", &SagaMapNode3D::m_unlockAnimator);
}

void SagaMapNode3D::OnCreate() {
    if (auto* saga = Saga()) saga->OnNodeUnlocked.Subscribe(this, &SagaMapNode3D::OnNodeUnlocked);
}

void SagaMapNode3D::OnNodeUnlocked(const std::string& nodeID) {
    // Only raises the flag; the locked look is drawn by the next Refresh, and PlayUnlockAnim takes
    // the flag down again.
    if (m_container && m_container->NodeData() && m_container->NodeData()->Id == nodeID) ForceLockFlag = true;
}

void SagaMapNode3D::Initialize(const Handle<SagaMapNode3DContainer>& container) {
    m_container = container;
    m_isSelected = container->IsSelected();
    // A marker made after its node was unlocked has missed the event, so the id of the pending
    // animation in the profile decides instead. This must precede Refresh, which reads the flag.
    ForceLockFlag = container->NodeData() &&
                    PlayerProfile::GetString(SagaMapManager::UnlockAnimationPendingKey) == container->NodeData()->Id;
    Refresh();
}

bool SagaMapNode3D::IsShownUnlocked() const {
    return !ForceLockFlag && m_container && m_container->IsUnlocked();
}

void SagaMapNode3D::Refresh() {
    if (!m_container) return;
    const bool unlocked = IsShownUnlocked();
    if (m_lockedStateUI) m_lockedStateUI->SetActive(!unlocked);
    if (m_unlockedStateUI) m_unlockedStateUI->SetActive(unlocked);
    RefreshMaterial();
    const auto& row = m_container->NodeData();
    // A grade of 0 is a real grade, so 0 shows the graded container, while a negative value or a
    // missing row shows the ungraded one.
    const bool graded = row && SagaNodeRules::BestGrade(*row) >= 0;
    if (m_gradedContainer) m_gradedContainer->SetActive(graded);
    if (m_ungradedContainer) m_ungradedContainer->SetActive(!graded);
    if (m_nodeComposite) m_nodeComposite->Show(row);
}

void SagaMapNode3D::RefreshMaterial() {
    const bool unlocked = IsShownUnlocked();
    // Locked wins over selected: a chosen node that is shown locked keeps the locked colour.
    const Colour tint = !unlocked      ? m_lockedMaterial3DTemplate
                        : m_isSelected ? m_unlockedSelectedMaterial3DTemplate
                                       : m_unlockedMaterial3DTemplate;
    PropertyBlock block;
    block.SetColour(Tint(), tint);
    m_meshRenderer->SetOverrides(0, std::move(block));
}

void SagaMapNode3D::SetNodeSelected(bool selected) {
    m_isSelected = selected;
    if (m_selectedState) m_selectedState->SetActive(selected);
    RefreshMaterial();
}

void SagaMapNode3D::PlayUnlockAnim() {
    if (m_unlockAnimator) m_unlockAnimator->SetTrigger("UnlockNode");
    // The flag falls before Refresh, since IsShownUnlocked would otherwise still answer no and the
    // marker would stay in its locked look.
    ForceLockFlag = false;
    Refresh();
}

void SagaMapNodeUI::Describe(Type<SagaMapNodeUI>& type) {
    type.Base<Poolable>()
        .Required("lockedState", &SagaMapNodeUI::m_lockedState)
        .Required("unlockedState", &SagaMapNodeUI::m_unlockedState)
        .Required("selectedUI", &SagaMapNodeUI::m_selectedUI)
        .Optional("composite", &SagaMapNodeUI::m_composite)
        .Optional("unlockAnimator", &SagaMapNodeUI::m_unlockAnimator)
        .Optional("onNodeTapped", &SagaMapNodeUI::m_onNodeTapped)
        .Names("sound")
        .Method("_OnNodeClicked", &SagaMapNodeUI::_OnNodeClicked);
}

void SagaMapNodeUI::Initialize(NodeRow row, const Handle<SagaMapNode3DContainer>& container, bool selected) {
    m_nodeData = std::move(row);
    m_container = container;
    m_isSelected = selected;
}

void SagaMapNodeUI::SetNodeSelected(bool selected) {
    m_isSelected = selected;
}

void SagaMapNodeUI::Refresh() {
    if (!m_nodeData) return;
    // Asks the manager directly, so the 3D marker's ForceLockFlag has no say here.
    const bool unlocked = Saga() && Saga()->IsNodeUnlocked(*m_nodeData);
    m_lockedState->SetActive(!unlocked);
    m_unlockedState->SetActive(unlocked);
    m_selectedUI->SetActive(m_isSelected);
    if (m_composite) m_composite->Show(m_nodeData);
}

// Goes from world to screen to the parent's local space. When a step has no answer, the marker
// stays where it was.
void SagaMapNodeUI::AlignUITo3DNode() {
    const auto& screen = GameContext::Instance()->SagaMapScreen;
    if (!screen || !m_container || !screen->WorldCamera()) return;
    const Vec3 onScreen = screen->WorldCamera()->WorldToScreenPoint(m_container->Object().Position());
    const auto& parent = Object().Parent();
    if (!parent) return;
    // The camera has just moved, and its canvas follows it only at the frame's layout: a point found on the canvas
    // where it stood would lag a scroll's step behind the node.
    if (Canvas* canvas = Canvas::RootOf(*parent)) canvas->FitToScreen();
    if (const auto local = RectTransform::Of(*parent).ScreenToLocal(Vec2(onScreen))) {
        RectTransform::Of(*this).SetAnchoredPosition(*local);
    }
}

// The scroll subscription lasts only while the marker is enabled, so a disabled one costs nothing.
// Aligning at once makes up for scrolls it did not hear.
void SagaMapNodeUI::OnEnable() {
    if (const auto& screen = GameContext::Instance()->SagaMapScreen; screen && screen->CameraScroll()) {
        screen->CameraScroll()->OnCameraScroll.Subscribe(this, &SagaMapNodeUI::AlignUITo3DNode);
    }
    AlignUITo3DNode();
}

void SagaMapNodeUI::OnDisable() {
    if (const auto& screen = GameContext::Instance()->SagaMapScreen; screen && screen->CameraScroll()) {
        screen->CameraScroll()->OnCameraScroll.Unsubscribe(this);
    }
}

// Drops the previous node's state before reuse; until the next Initialize, refreshes, alignment
// and taps find nothing to act on.
void SagaMapNodeUI::OnDespawn() {
    m_nodeData = nullptr;
    m_container = nullptr;
    m_isSelected = false;
}

void SagaMapNodeUI::PlayUnlockAnim() {
    if (m_unlockAnimator) m_unlockAnimator->SetTrigger("UnlockNode");
}

void SagaMapNodeUI::_OnNodeClicked() {
    const auto& screen = GameContext::Instance()->SagaMapScreen;
    if (screen && m_nodeData) screen->OnNodeTapped(m_nodeData);
}

void NodeUIAnimatorListener::Describe(Type<NodeUIAnimatorListener>& type) {
    type.Method("OnAnimationEnded", &NodeUIAnimatorListener::OnAnimationEnded);
}

void NodeUIAnimatorListener::OnAnimationEnded() {
    if (const auto& screen = GameContext::Instance()->SagaMapScreen) screen->OnUnlockUIAnimationEnded();
}
