/*
 * Runs the map of the main saga: it deals the saga's rows out to the arcs of the scene, shows the
 * selected node in the info panel and scrolls the camera to it. On entry and on regained focus
 * TriggerExternalPopups looks for something pending, in the order story, level-up, unlock. Story
 * and unlock are held as node ids in PlayerProfile and stay pending until their routine deletes
 * them, so each step can find where the last one stopped. RefreshVisibility, run after every
 * camera scroll, decides which containers are on screen, and most refreshes and animations work on
 * that visible list.
 */
#include "game/progression/SagaMapScreen.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "engine/render/scene/Camera.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/IConversations.h"
#include "game/app/LogID.h"
#include "game/app/ObjectPoolScopeID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/SagaMapParams.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/model/IPhotoScore.h"
#include "game/progression/level/UserXPComponent.h"
#include "game/progression/map/CameraScrollComponent.h"
#include "game/progression/map/SagaMapArcs.h"
#include "game/progression/map/SagaNodeInfoPanel.h"
#include "game/progression/nodes/PhotoNodeSelectScreen.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/core/pooling/ObjectPoolManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(SagaMapScreen)

using Ombrel::Core::GameObjectPool::ObjectPoolManager;

// Static, so it is shared by all instances. PlayUnlockSequence sets it and
// OnUnlockUIAnimationEnded clears it, which is also what lets the sequence finish.
Resettable<bool> SagaMapScreen::s_unlockAnimationInProgress;

namespace {

/// Longer than any node's unlock animation: past it, the sequence stops waiting to be told that the animation ended.
constexpr float UnlockAnimationGiveUpSeconds = 4;

SagaMapManager& Saga() {
    return *GameContext::Instance()->SagaMapManager;
}

const SagaMapNodeBalancingData& Nodes() {
    return BalancingManager::Get<SagaMapNodeBalancingData>();
}

/// The main saga's rows in table order; event rows, with negative order ids, have no place on the map.
std::vector<SagaMapManager::NodeRow> MainSagaRows() {
    std::vector<SagaMapManager::NodeRow> rows;
    for (const auto& row : Nodes().Data()) {
        if (row->OrderID >= 0) rows.push_back(row);
    }
    return rows;
}

void SetSagaMapSceneActiveState(bool activeState) {
    const auto& screen = GameContext::Instance()->SagaMapScreen;
    // The backdrop may be switched while no map is registered; there is then nothing to do.
    if (!screen) return;
    // Its markers would otherwise come and go as the camera stops drawing.
    screen->WorldCamera()->SetEnabled(activeState);
    screen->SetPauseUIRefreshing(!activeState);
}

}  // namespace

void SagaMapScreen::Describe(Type<SagaMapScreen>& type) {
    // GoHome is bound to PerformCustomBackBehaviour, so a home button is refused during an unlock
    // sequence as well.
    type.Base<VOSKUIScreen>()
        .Required("photoNode3DTemplate", &SagaMapScreen::m_photoNode3DTemplate)
        .Required("storyNode3DTemplate", &SagaMapScreen::m_storyNode3DTemplate)
        .Required("photoNodeUITemplate", &SagaMapScreen::m_photoNodeUITemplate)
        .Required("storyNodeUITemplate", &SagaMapScreen::m_storyNodeUITemplate)
        .Required("uiContainer", &SagaMapScreen::m_uiContainer)
        .Required("worldCamera", &SagaMapScreen::m_worldCamera)
        .Required("sagaNodeInfoPanel", &SagaMapScreen::m_sagaNodeInfoPanel)
        .Required("cameraScrollComponent", &SagaMapScreen::m_cameraScrollComponent)
        .Required("container2D", &SagaMapScreen::m_2DContainer)
        .Required("container3D", &SagaMapScreen::m_3DContainer)
        .Optional("introAnimator", &SagaMapScreen::m_introAnimator)
        .Optional("introScreen", &SagaMapScreen::m_introScreen)
        .Optional("animationCurve", &SagaMapScreen::m_animationCurve)
        .Optional("scrollOnNodeTapTime", &SagaMapScreen::m_scrollOnNodeTapTime)
        .Optional("scrollTime", &SagaMapScreen::m_scrollTime)
        .Optional("scrollDistance", &SagaMapScreen::m_scrollDistance)
        .Optional("unlockAnimationTime", &SagaMapScreen::m_unlockAnimationTime)
        .Optional("unlockAnimationPreWait", &SagaMapScreen::m_unlockAnimationPreWait)
        .Method("OpenChapters", &SagaMapScreen::OpenChapters)
        .Method("GoHome", &SagaMapScreen::PerformCustomBackBehaviour);
}

void SagaMapScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    // A curve set in the scene is kept; only one without keys gets the default.
    if (m_animationCurve.Keys().empty()) m_animationCurve = Curve(Ease::InOutSine);
    GameContext::Instance()->SagaMapScreen = this;
    // Both scopes are popped again in OnDestroy, so the two calls there must match these.
    ObjectPoolManager::Instance()->PushScope(ObjectPoolScopeID::SagaMapPhotoNodeUI);
    ObjectPoolManager::Instance()->PushScope(ObjectPoolScopeID::SagaMapStoryNodeUI);
    // Only while the map exists: a node opened elsewhere plays no unlock here.
    Saga().OnNodeUnlocked.Subscribe(this, [](const std::string& nodeID) {
        PlayerProfile::SetString(SagaMapManager::UnlockAnimationPendingKey, nodeID);
        PlayerProfile::Save();
    });
}

void SagaMapScreen::SetBackdropActive(bool active) {
    SetSagaMapSceneActiveState(active);
}

void SagaMapScreen::OnEnable() {
    // Progress is followed only while the map is enabled. What changes in the meantime is caught
    // up by the refresh in OnViewEnter.
    Saga().OnNodeProgressChanged.Subscribe(
        this, [this](const SagaMapManager::NodeRecord& node) { RefreshNode(node ? node->NodeID : ""); });
    Saga().OnAllNodeProgressChanged.Subscribe(this, &SagaMapScreen::RefreshAllVisibleNodes);
    m_cameraScrollComponent->OnCameraScroll.Subscribe(this, &SagaMapScreen::OnCameraScrolled);
}

void SagaMapScreen::OnDisable() {
    // The manager and the scroll component may be gone before the map is, so both are tested
    // first.
    if (const auto& saga = GameContext::Instance()->SagaMapManager) {
        saga->OnNodeProgressChanged.Unsubscribe(this);
        saga->OnAllNodeProgressChanged.Unsubscribe(this);
    }
    if (m_cameraScrollComponent) m_cameraScrollComponent->OnCameraScroll.Unsubscribe(this);
    // A running scroll would otherwise go on moving the camera of a disabled map.
    m_scroll.Kill();
}

void SagaMapScreen::OnDestroy() {
    if (ObjectPoolManager::Exists()) {
        ObjectPoolManager::Instance()->PopScope(ObjectPoolScopeID::SagaMapPhotoNodeUI);
        ObjectPoolManager::Instance()->PopScope(ObjectPoolScopeID::SagaMapStoryNodeUI);
    }
    if (const auto& context = GameContext::Instance()) {
        if (context->SagaMapManager) context->SagaMapManager->OnNodeUnlocked.Unsubscribe(this);
        // Cleared only while it still points here, so that another map registered in the meantime
        // is not lost.
        if (context->SagaMapScreen.Get() == this) context->SagaMapScreen = nullptr;
    }
}

void SagaMapScreen::ActivateRoots(bool active) {
    m_3DContainer->SetActive(active);
    m_2DContainer->SetActive(active);
}

void SagaMapScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    Log::Info(LogID::UI, "[SagaMapScreen] OnViewEnter");
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    if (const auto photos = AsInterface<IPhotoScore>(GameContext::Instance()->PhotoManager)) {
        photos->SetPlayerStartedTakingPhoto(false);
    }
    // PhoneTransition switches the roots off on its way to the studio, so each return has to
    // switch them on again.
    ActivateRoots(true);
    if (m_introScreen) m_introScreen->SetActive(false);
    if (m_introAnimator) m_introAnimator->SetEnabled(false);

    InitialiseArcs();
    // Markers kept from the last visit show what the progress model says now.
    RefreshAllVisibleNodes();
    m_sagaNodeInfoPanel->FixContentSizeFitters();
    m_cameraScrollComponent->Measure();

    const auto params = std::dynamic_pointer_cast<const SagaMapParams>(viewEnterParams);
    // Chosen before TriggerExternalPopups, which may select another node and so change
    // m_previousFocusNode, on which this choice depends.
    const NodeRow focus = ChooseFocus(params);
    if (TriggerExternalPopups()) {
        // Whatever plays first plays over the map where the player stands, not over its far start, and beside the
        // card of that node rather than an empty one.
        if (!m_selectedData && focus) {
            SetSelected(focus, false, false);
            ScrollToNode(focus, true, 0, 0);
        }
        RefreshVisibility();
        return;
    }
    if (!focus) return;
    // Compared before the field is overwritten. Coming back to the same node jumps straight to it;
    // a different one, or the first visit, is scrolled to.
    const bool instant = m_previousFocusNode && m_previousFocusNode->Id == focus->Id;
    m_previousFocusNode = focus;
    RefreshArcs();
    SetSelected(focus, false, false);
    ScrollToNode(focus, instant, m_scrollTime, m_scrollDistance);
    RefreshVisibility();
}

void SagaMapScreen::InitialiseArcs() {
    // The arcs are set up once and kept for later visits.
    if (!m_arcList.empty()) return;
    m_arcList = m_3DContainer->GetComponentsInChildren<SagaMapArcUI>(Inactive::Include);
    // By their place from left to right; a stable sort keeps the scene's order for arcs that stand level.
    std::ranges::stable_sort(m_arcList, std::less<>(),
                             [](const Handle<SagaMapArcUI>& arc) { return arc->Object().Position().x; });
    const auto rows = MainSagaRows();
    // Runs on across the arcs: if the first arc lists 10 nodes, the second begins at row 10. The
    // order from left to right therefore decides which rows an arc gets, and its number, which
    // counts from 1.
    size_t start = 0;
    for (size_t i = 0; i < m_arcList.size(); ++i) {
        m_arcList[i]->Initialize(this, static_cast<int>(i) + 1, rows, start, m_allContainers);
        start += m_arcList[i]->NodeList().size();
    }
}

SagaMapScreen::NodeRow SagaMapScreen::ChooseFocus(const std::shared_ptr<const SagaMapParams>& params) const {
    // The caller's wish comes first, then the node last looked at, then the player's progress.
    if (params && params->FocusNode) return params->FocusNode;
    if (m_previousFocusNode) return m_previousFocusNode;
    const auto rows = MainSagaRows();
    if (rows.empty()) return nullptr;
    const auto highest = Saga().GetHighestCompletedNode();
    if (!highest || highest->OrderID < 0) return rows.front();
    // With order 4 as the highest completed, the row with order 5 is taken, locked or not. If no
    // row has that order, as at the end of the saga, the focus stays on the highest completed
    // node.
    const auto next = std::ranges::find(rows, highest->OrderID + 1, &Balancing::SagaMapNodeData::OrderID);
    return next != rows.end() ? *next : highest;
}

void SagaMapScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    if (const auto photos = AsInterface<IPhotoScore>(GameContext::Instance()->PhotoManager)) {
        photos->SetPlayerStartedTakingPhoto(false);
    }
    ActivateRoots(true);
    if (m_introScreen) m_introScreen->SetActive(false);
    // While something is pending the refresh is left out here. TriggerConversation calls this
    // method again when the story is over.
    if (!TriggerExternalPopups()) {
        RefreshArcs();
        RefreshAllVisibleNodes();
        if (m_selectedData) m_sagaNodeInfoPanel->UpdateView();
    }
}

void SagaMapScreen::OnPopupLaunchedOver(const Handle<UIPopup>& popup) {
    VOSKUIScreen::OnPopupLaunchedOver(popup);
    RefreshAllVisibleNodes();
}

void SagaMapScreen::PerformCustomBackBehaviour() {
    // Leaving in the middle of the sequence would break off its scroll and its animations.
    if (UnlockAnimationInProgress()) return;
    if (IConversations::InPersonOpen()) {
        VoskFlowManager::Instance()->ShowExitGameUI();
        return;
    }
    ResetPreviousFocusNode();
    Trigger("GoToSanctuary");
}

void SagaMapScreen::OpenChapters() {
    Trigger("ChapterSelect");
}

bool SagaMapScreen::TriggerExternalPopups() {
    // The story goes first, and its end leads back here through OnFocusRegained, so the level-up
    // and the unlock get their turn one after the other.
    if (CheckAndDisplayPostNodeFlowConversation()) return true;
    UserXPComponent::SetProgLevelPopupBlocked(false);
    if (UserXPComponent::LevelupFlowScheduled()) return true;

    const std::string pending = PlayerProfile::GetString(SagaMapManager::UnlockAnimationPendingKey);
    if (pending.empty()) return false;
    const auto row = Nodes().GetDataByName(pending);
    // Only the main saga's nodes have a node before them on the map.
    const auto previous = row && row->OrderID > 0 ? Nodes().GetDataByOrderID(row->OrderID - 1) : nullptr;
    // Starts from the node before the new one, so that the sequence can travel along the line to
    // it: for order 5 that is order 4. Order 0 has none before it.
    if (row && previous) SetSelected(previous, false, true);
    // Scheduled even for an id without a row, since the sequence is what deletes the pending key.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(PlayUnlockSequence());
    return true;
}

bool SagaMapScreen::CheckAndDisplayPostNodeFlowConversation() {
    const std::string pending = PlayerProfile::GetString(SagaMapManager::UnlockStoryPendingKey);
    if (pending.empty()) return false;
    const auto row = Nodes().GetDataByName(pending);
    // The completion is now in the hands of the pending key, so it must not count as the latest
    // one any longer.
    Saga().JustCompletedNode = nullptr;
    // Told already on the chapter's path.
    if (!row || row->AfterFlowConversationID.empty() ||
        PlayerProfile::HasKey(PhotoNodeSelectScreen::PostConversationSeenKey(row->Id))) {
        // Without this the same id would be looked at on every visit. Returning false lets the
        // caller go on to the next pending step.
        PlayerProfile::DeleteKey(SagaMapManager::UnlockStoryPendingKey);
        PlayerProfile::Save();
        return false;
    }
    // The key stays set until the conversation is over; PlayUnlockSequence watches it to know when
    // to go on.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(TriggerConversation(row->AfterFlowConversationID));
    return true;
}

Routine SagaMapScreen::TriggerConversation(std::string conversationID) {
    const EnableInputScope block(false, "SagaMapScreen - Conversation in progress");
    co_await IConversations::Trigger(std::move(conversationID));
    // The node id is read before the key is deleted, because it names the flag that keeps the
    // conversation from being told twice.
    const std::string told = PlayerProfile::GetString(SagaMapManager::UnlockStoryPendingKey);
    if (!told.empty()) PlayerProfile::SetBool(PhotoNodeSelectScreen::PostConversationSeenKey(told), true);
    PlayerProfile::DeleteKey(SagaMapManager::UnlockStoryPendingKey);
    PlayerProfile::Save();
    // The conversation may end on another view, where refreshing the map has no place.
    if (FlowManager::Instance()->CurrentViewName() == ScreenName) OnFocusRegained();
    co_await NextFrame();
}

Routine SagaMapScreen::PlayUnlockSequence() {
    const std::string nodeID = PlayerProfile::GetString(SagaMapManager::UnlockAnimationPendingKey);
    const auto row = Nodes().GetDataByName(nodeID);
    *s_unlockAnimationInProgress = true;
    // Held until the routine ends, so input is off through the story, the scroll and the marker's
    // animation.
    const EnableInputScope block(false, "waiting for unlock sequence in saga map");
    if (CheckAndDisplayPostNodeFlowConversation()) {
        // Ends when TriggerConversation deletes the key.
        co_await WaitWhile([] { return !PlayerProfile::GetString(SagaMapManager::UnlockStoryPendingKey).empty(); });
    }
    co_await WaitSeconds(m_unlockAnimationPreWait);

    Tween lineFill;
    for (const auto& arc : m_arcList) {
        // Each arc is asked, and one without a fill to play returns an inactive tween. If several
        // are active, the last one is waited for.
        if (const Tween fill = arc->PlayUnlockAnimation(nodeID); fill.IsActive()) lineFill = fill;
    }
    // Starts alongside the line's fill; both are waited for below, so the longer one sets the
    // pace.
    if (row) ScrollToNode(row, false, m_unlockAnimationTime, 0);
    co_await lineFill;
    co_await m_scroll;

    // The list of visible containers has to match the camera's final place before the node is
    // looked for in it.
    RefreshVisibility();
    const bool onScreen = std::ranges::any_of(m_visibleContainers, [&](const auto& container) {
        return container->NodeData() && container->NodeData()->Id == nodeID && container->CurrentUINode();
    });
    // Must come after the flag was set at the start, since a marker that reports while the flag is
    // false is ignored.
    PlayUnlockUIAnimation(nodeID);
    RefreshArcs();
    // The marker's animation ends the wait. A node that is not on screen after the scroll, or a marker that never
    // reports, would leave input off for good: the sequence then finishes by itself.
    if (!onScreen) OnUnlockUIAnimationEnded();
    float waited = 0;
    while (*s_unlockAnimationInProgress) {
        co_await NextFrame();
        waited += Clock::DeltaTime();
        // The call clears the flag and so ends the loop as well: a silent marker holds the
        // sequence for little more than 4 seconds.
        if (waited > UnlockAnimationGiveUpSeconds) OnUnlockUIAnimationEnded();
    }
    // Deleted last, because OnUnlockUIAnimationEnded reads the node from it. A sequence that was
    // cut short finds the key again on a later visit.
    PlayerProfile::DeleteKey(SagaMapManager::UnlockAnimationPendingKey);
    PlayerProfile::Save();
}

void SagaMapScreen::PlayUnlockUIAnimation(std::string_view nodeID) {
    const auto found = std::ranges::find_if(m_visibleContainers, [&](const auto& container) {
        return container->NodeData() && container->NodeData()->Id == nodeID;
    });
    // A node off screen plays neither animation nor sound.
    if (found == m_visibleContainers.end()) return;
    if (const auto& node = (*found)->Current3DNode()) node->PlayUnlockAnim();
    if (const auto& marker = (*found)->CurrentUINode()) marker->PlayUnlockAnim();
    AudioManager::Instance()->PlayOneShot("event:/MapScreen/NodeUnlock");
}

void SagaMapScreen::OnUnlockUIAnimationEnded() {
    // Both the marker and the sequence's own limit may end the animation; only the first call has
    // an effect.
    if (!*s_unlockAnimationInProgress) return;
    if (const auto row = Nodes().GetDataByName(PlayerProfile::GetString(SagaMapManager::UnlockAnimationPendingKey))) {
        // Searches all containers and not just the visible ones, since the node may be off screen
        // after the scroll.
        for (const auto& container : m_allContainers) {
            if (container->NodeData() && container->NodeData()->Id == row->Id && container->Current3DNode()) {
                container->Current3DNode()->ForceLockFlag = false;
            }
        }
        // Comes after the flag is cleared, so that the refresh no longer finds it set.
        RefreshNode(row->Id);
        // No scroll is asked for, as the sequence has already brought the camera here.
        SetSelected(row, true, false);
    }
    *s_unlockAnimationInProgress = false;
}

void SagaMapScreen::SetSelected(const NodeRow& row, bool playAnimation, bool scrollToNode) {
    if (!row) return;
    // Selecting the same node again only refills the panel; the arcs are left alone and
    // scrollToNode is ignored. Ids are compared, so a different pointer to the same row counts as
    // the same node.
    if (m_selectedData && m_selectedData->Id == row->Id) {
        m_sagaNodeInfoPanel->Init(this, row, playAnimation);
        return;
    }
    m_selectedData = row;
    m_sagaNodeInfoPanel->Init(this, row, playAnimation);
    for (const auto& arc : m_arcList) arc->SetSelected(row);
    if (scrollToNode) ScrollToNode(row, false, m_scrollOnNodeTapTime, 0);
    // Remembered as the place to return to: ChooseFocus prefers it to the player's progress.
    m_previousFocusNode = row;
}

void SagaMapScreen::OnNodeTapped(const NodeRow& row) {
    // A node without a marker on screen is still selected, only without a sound.
    if (const auto found = std::ranges::find_if(
            m_visibleContainers, [&](const auto& c) { return c->NodeData() == row && c->CurrentUINode(); });
        found != m_visibleContainers.end()) {
        AudioManager::Instance()->PlayOneShot((*found)->CurrentUINode()->TapSound());
    }
    SetSelected(row, true, true);
}

void SagaMapScreen::UpdateNodeInfoPanel(const NodeRow& row) {
    // Changes the panel and the remembered focus as SetSelected does, but neither tells the arcs
    // nor moves the camera, and does nothing for the node already shown.
    if (!row || (m_selectedData && m_selectedData->Id == row->Id)) return;
    m_selectedData = row;
    m_sagaNodeInfoPanel->Init(this, row, true);
    m_previousFocusNode = row;
}

void SagaMapScreen::ScrollToNode(const NodeRow& row, bool instant, float scrollTime, float startingOffset) {
    // Stops the running scroll even when the row is null or has no container, so the camera then
    // rests where it is.
    m_scroll.Kill();
    if (!row) return;
    const auto found = std::ranges::find_if(m_allContainers, [&](const auto& container) {
        return container->NodeData() && container->NodeData()->Id == row->Id;
    });
    if (found == m_allContainers.end()) return;
    const Vec3 position = (*found)->Object().Position();
    // A starting offset of 0, as after a tap, scrolls from where the camera stands; only an entry
    // that is not instant may use the fixed distance.
    m_scroll = instant || startingOffset == 0
                   ? m_cameraScrollComponent->ScrollToPoint(position, instant, scrollTime)
                   : m_cameraScrollComponent->ScrollFixedDistance(position, scrollTime, startingOffset);
}

void SagaMapScreen::RefreshNode(std::string_view nodeID) {
    for (const auto& container : m_visibleContainers) {
        if (container->NodeData() && container->NodeData()->Id == nodeID) container->Refresh();
    }
}

void SagaMapScreen::RefreshAllVisibleNodes() {
    // Walks a copy: ChangeVisibility adds to and erases from this list, which would upset a loop
    // over the list itself if a refresh led there.
    for (const auto& container : std::vector(m_visibleContainers)) container->Refresh();
}

void SagaMapScreen::RefreshArcs() {
    for (const auto& arc : m_arcList) arc->RefreshLineFills();
}

void SagaMapScreen::OnCameraScrolled() {
    RefreshVisibility();
}

void SagaMapScreen::RefreshVisibility() {
    // While refreshing is paused the visible list keeps its last state.
    if (m_pauseUIRefreshing || !m_worldCamera) return;
    const Camera& camera = *m_worldCamera;
    for (const auto& arc : m_arcList) {
        // Comes before the test of the arc's activity, which may depend on it: nodes of an arc
        // that is not shown count as hidden wherever they lie.
        arc->RefreshVisible(camera);
        const bool arcShown = arc->Object().IsActiveInHierarchy();
        for (const auto& container : arc->NodeList()) {
            // The viewport runs from 0 to 1 in x and y, and z is positive in front of the camera.
            // With the margin, x = -0.03 is still visible and x = 1.05 is not.
            const Vec3 seen = camera.WorldToViewportPoint(container->Object().Position());
            // A marker half off the edge still shows, so that a node sliding in is tappable at once.
            const bool visible = arcShown && container->NodeData() && seen.z > 0 && seen.x > -0.04f && seen.x < 1.04f &&
                                 seen.y > -0.04f && seen.y < 1.04f;
            // Only a change is passed on, so a scroll does not rebuild markers that stay on
            // screen.
            if (visible != container->IsVisible()) container->OnVisibilityChanged(visible);
        }
    }
}

void SagaMapScreen::ChangeVisibility(const Handle<SagaMapNode3DContainer>& container, bool visible) {
    // Looked up first, so repeated calls neither enter a container twice nor fail on one that is
    // already out.
    const auto found = std::ranges::find(m_visibleContainers, container);
    if (visible && found == m_visibleContainers.end()) m_visibleContainers.push_back(container);
    if (!visible && found != m_visibleContainers.end()) m_visibleContainers.erase(found);
}

Handle<SagaMapNode3D> SagaMapScreen::GetNewNode3D(const NodeRow& row, SceneObject& parent) {
    const bool story = row->HasConversations();
    // Built new for each call, unlike the UI marker, which comes from the pool and goes back to it
    // through PoolUI.
    const auto node = Instantiate(story ? m_storyNode3DTemplate : m_photoNode3DTemplate, &parent);
    node->Object().SetName(fmt::format("{}{}", story ? "StoryNode3D: " : "PhotoNode3D: ", row->Id));
    node->Object().SetLocalPosition(Vec3(0));
    // Makes the copy active even where its template is kept inactive.
    node->Object().SetActive(true);
    return node;
}

Handle<SagaMapNodeUI> SagaMapScreen::GetNewNodeUI(const NodeRow& row) {
    const bool story = row->HasConversations();
    const auto marker = ObjectPoolManager::Instance()->SpawnPoolable(
        story ? m_storyNodeUITemplate : m_photoNodeUITemplate, *m_uiContainer);
    // The pool may return no marker, so the caller has to be ready for null.
    if (marker) marker->Object().SetName(fmt::format("{}{}", story ? "StoryNodeUI: " : "PhotoNodeUI: ", row->Id));
    return marker;
}

void SagaMapScreen::PoolUI(const Handle<SagaMapNodeUI>& marker) {
    // Accepts null, and does nothing when the pool no longer exists, as may happen at shutdown.
    if (marker && ObjectPoolManager::Exists()) ObjectPoolManager::Instance()->DespawnPoolable(marker);
}

Routine SagaMapScreen::PhoneTransition(std::shared_ptr<ViewEnterParams> studioParams) {
    if (m_introAnimator && m_introScreen) {
        m_introScreen->SetActive(true);
        m_introAnimator->SetEnabled(true);
        m_introAnimator->Play("TransitionOpen", 0, 0.0f);
        // The animator takes up the new state only after a while. Without this first wait, the one
        // below could end before the animation had begun.
        co_await WaitUntil([this] { return m_introAnimator->CurrentState(0).IsName("TransitionOpen"); });
        co_await WaitWhile([this] { return m_introAnimator->CurrentState(0).IsName("TransitionOpen"); });
    }
    // Only now, so that the map stays in place under the transition until it has played. Without
    // an intro screen or animator this comes at once.
    ActivateRoots(false);
    Trigger("GotoPhotoCustomiseScreen", std::move(studioParams));
}

Routine SagaMapScreen::ReenableXP() {
    // The level-up popup stays blocked until the flow has settled, so that it does not open in the
    // middle of a change of views.
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    UserXPComponent::SetProgLevelPopupBlocked(false);
}
