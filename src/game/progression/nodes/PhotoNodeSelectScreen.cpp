/*
 * Draws one chapter of the photo saga as a path of nodes and lets the player play or simulate the
 * chosen one. OnViewEnter picks the chapter and the node to focus, fills a reused pool of node
 * views, lays them out and starts PostEnter. That routine plays pending animations and any due
 * conversation before it sets the ready flag, without which play, next and exit do nothing. The
 * screen owns the selection; node views and the info panel pass their clicks back to it. The saga
 * manager and player profile carry the state that outlasts a visit.
 */
#include "game/progression/nodes/PhotoNodeSelectScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/LayoutGroups.h"
#include "game/app/GameContext.h"
#include "game/app/IConversations.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/PhotoStudioParams.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/hud/TransitionPopup.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/energy/EnergyTimerUI.h"
#include "game/hud/features/EventThemeViews.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/IEventSchedule.h"
#include "game/model/IPhotoScore.h"
#include "game/model/IRunningEvents.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/items/ItemViews.h"
#include "game/progression/nodes/SagaNodeDetailViews.h"
#include "game/rewards/RewardManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(PhotoNodeFlavourVisualsComponent)
VELMORA_TYPE(PhotoNodeUIComponent)
VELMORA_TYPE(PhotoNodeLevelTitleComponent)
VELMORA_TYPE(PhotoNodeSelectInfoPanelUI)
VELMORA_TYPE(PhotoNodeSelectCameraScroll)
VELMORA_TYPE(PhotoNodeSelectScreen)

namespace {

// Dereferenced without a test, so the saga manager must exist before any node view or this screen
// is used.
SagaMapManager& Saga() {
    return *GameContext::Instance()->SagaMapManager;
}

/// "A" for the top grade, then "B", "C" and "D"; empty for a node never passed.
std::string GradeLetter(int grade) {
    // Lower is better: 0 gives "A" and 2 gives "C", while 3 and anything above it are capped to
    // "D".
    return grade < 0 ? "" : std::string(1, static_cast<char>('A' + std::min(grade, 3)));
}

// Gives -1 both for no node and for a node without a record. Callers treat 0 and up as graded, and
// exactly 0, the top grade, as the condition for simulating.
int GradeOf(const SagaMapManager::NodeRow& node) {
    const auto record = node ? Saga().GetNode(node->Id) : nullptr;
    return record ? record->BestSubmittedPhotoGrade : -1;
}

}  // namespace

void PhotoNodeFlavourVisualsComponent::Describe(Type<PhotoNodeFlavourVisualsComponent>& type) {
    type.Optional("nodeCompletedFlavourUI", &PhotoNodeFlavourVisualsComponent::m_nodeCompletedFlavourUI)
        .Optional("pathParent", &PhotoNodeFlavourVisualsComponent::m_pathParent)
        .Optional("pathToThisNode", &PhotoNodeFlavourVisualsComponent::m_pathToThisNode)
        .Optional("pathToThisNodeAnimator", &PhotoNodeFlavourVisualsComponent::m_pathToThisNodeAnimator);
}

// With an unlock animation pending, the node is drawn as still shut even if the saga already
// counts it as open. PostEnter then brings in the path and the flourish at their moments in the
// sequence.
void PhotoNodeFlavourVisualsComponent::Show(const SagaMapManager::NodeRow& node, bool unlocking) {
    if (!node) return;
    const bool unlocked = !unlocking && Saga().IsNodeUnlocked(*node);
    // The first node of an arc has none before it, so it gets no path.
    if (m_pathParent) m_pathParent->SetActive(node->ArcNodeID > 1);
    if (node->ArcNodeID > 1) EnablePath(unlocked, false);
    EnableFlavour(unlocked, false);
}

void PhotoNodeFlavourVisualsComponent::SetNodeFlavour(Handle<Animator> flavour) {
    // Entering the screen again hands over the same flourish, and returning here keeps it from
    // being switched off.
    if (m_nodeCompletedFlavourUI == flavour) return;
    // The flourish given up goes with it, so that a node never shows two.
    if (m_nodeCompletedFlavourUI) m_nodeCompletedFlavourUI->Object().SetActive(false);
    m_nodeCompletedFlavourUI = std::move(flavour);
}

bool PhotoNodeFlavourVisualsComponent::FlavourShown() const {
    return m_nodeCompletedFlavourUI && m_nodeCompletedFlavourUI->Object().IsActiveSelf();
}

// Show asks for the idle state, so a path opened on an earlier visit does not fill again;
// PostEnter asks for the animated one. EnableFlavour makes the same choice for the flourish.
void PhotoNodeFlavourVisualsComponent::EnablePath(bool enable, bool animateIn) {
    if (!m_pathToThisNode || !m_pathToThisNodeAnimator) return;
    m_pathToThisNode->SetActive(enable);
    if (enable) m_pathToThisNodeAnimator->Play(animateIn ? "PhotoNodePathFill" : "PhotoNodePathFillIdle", 0, 0.0f);
}

void PhotoNodeFlavourVisualsComponent::EnableFlavour(bool enable, bool animateIn) {
    if (!m_nodeCompletedFlavourUI) return;
    m_nodeCompletedFlavourUI->Object().SetActive(enable);
    if (enable) m_nodeCompletedFlavourUI->Play(animateIn ? "FlavourReveal" : "FlavourRevealIdle", 0, 0.0f);
}

void PhotoNodeUIComponent::Describe(Type<PhotoNodeUIComponent>& type) {
    type.Required("number", &PhotoNodeUIComponent::m_number)
        .Required("lockedUI", &PhotoNodeUIComponent::m_lockedUI)
        .Required("unlockedUI", &PhotoNodeUIComponent::m_unlockedUI)
        .Required("selectedNodeUI", &PhotoNodeUIComponent::m_selectedNodeUI)
        .Required("gradedUI", &PhotoNodeUIComponent::m_gradedUI)
        .Required("gradeText", &PhotoNodeUIComponent::m_gradeText)
        .Optional("animator", &PhotoNodeUIComponent::m_animator)
        .Optional("flavourVisuals", &PhotoNodeUIComponent::m_flavourVisuals)
        .Optional("sagaMapNodeDataComposite", &PhotoNodeUIComponent::m_sagaMapNodeDataComposite)
        .Optional("heroItemComposite", &PhotoNodeUIComponent::m_heroItemComposite)
        .Optional("heroItemUI", &PhotoNodeUIComponent::m_heroItemUI)
        .Optional("blockedNodeUI", &PhotoNodeUIComponent::m_blockedNodeUI)
        .Optional("conversationUI", &PhotoNodeUIComponent::m_conversationUI)
        .Optional("heroUnlockUI", &PhotoNodeUIComponent::m_heroUnlockUI)
        .Optional("finalReward", &PhotoNodeUIComponent::m_finalReward)
        .Method("ButtonOnClick", &PhotoNodeUIComponent::ButtonOnClick);
}

// Views are reused from chapter to chapter, so each part is set both ways here, on or off, and
// nothing of the node shown before is left behind.
void PhotoNodeUIComponent::Init(const Handle<PhotoNodeSelectScreen>& screen, SagaMapManager::NodeRow node,
                                bool completeAnimPending, bool unlockAnimPending) {
    m_photoNodeSelectScreen = screen;
    m_sagaNode = std::move(node);
    m_number->UpdateParameters(m_sagaNode->ArcNodeID);
    // 0 is shut, 1 is open and 2 is passed. A pending animation holds the node in the state it
    // starts from: 1 before PlayCompleteAnimation moves it to 2, and 0 before PlayUnlockAnimation
    // moves it to 1. If both are pending for one node, completion wins.
    int state = 0;
    if (completeAnimPending) {
        state = 1;
    } else if (!unlockAnimPending) {
        // With nothing pending the saga decides: a stored record gives 2, an unlocked node without
        // one gives 1, and the rest give 0.
        state = Saga().GetNode(m_sagaNode->Id) ? 2 : Saga().IsNodeUnlocked(*m_sagaNode) ? 1 : 0;
    }
    ShowState(state);
    if (m_animator) {
        // Raised for an open node that has no record and awaits no animation. For one that is
        // still to unlock, PlayUnlockAnimation raises it later.
        m_animator->SetBool("CTA", state == 1 && !completeAnimPending && !unlockAnimPending);
        m_animator->Play(state == 0 ? "Shut" : "Open", 0, 0.0f);
    }
    if (m_flavourVisuals) m_flavourVisuals->Show(m_sagaNode, unlockAnimPending);
    // Selection starts cleared on each view; NodeOnClick sets it once the whole path is filled.
    SetSelected(false);

    InitHeroProp();
    // These ask the saga and not the state drawn above, so a node awaiting its unlock animation
    // can already be without its blocked sign.
    const bool open = Saga().IsNodeUnlocked(*m_sagaNode);
    const bool completed = Saga().IsNodeCompleted(m_sagaNode->Id);
    const bool gated = m_sagaNode->RequiredMaxedNodes > 0;
    // The blocked sign is for nodes held back by RequiredMaxedNodes; a node that is merely shut
    // shows its locked look alone.
    if (m_blockedNodeUI) m_blockedNodeUI->SetActive(!open && gated);
    if (m_heroUnlockUI) {
        const auto photoNode = BalancingManager::Get<PhotoNodeBalancingData>().GetDataByName(m_sagaNode->Id);
        const auto arc = Saga().GetArcNodes(m_sagaNode->ArcID);
        // Takes GetArcNodes to list the arc in path order: in an arc of 10 nodes only the one
        // numbered 10 can show the final reward, and then only if it is gated, not yet completed
        // and has a one-off reward.
        const bool last = !arc.empty() && arc.back()->ArcNodeID == m_sagaNode->ArcNodeID;
        const bool shown = !completed && gated && photoNode && !photoNode->OneOffReward.empty() && last;
        m_heroUnlockUI->SetActive(shown);
        if (shown && m_finalReward) m_finalReward->Show(m_sagaNode);
    }
    if (m_conversationUI) m_conversationUI->SetActive(!completed && m_sagaNode->HasConversations());
    if (m_sagaMapNodeDataComposite) m_sagaMapNodeDataComposite->Show(m_sagaNode);
}

// The first blueprint or prop among the possible rewards decides. Given another kind of item, then
// a blueprint, then a prop, the result is what the blueprint builds, and the prop is never looked
// at. Unknown ids are skipped, and a node without a balancing row has no hero item.
ItemPtr PhotoNodeUIComponent::FindHeroItem(const Balancing::SagaMapNodeData& node) {
    const auto photoNode = BalancingManager::Get<PhotoNodeBalancingData>().GetDataByName(node.Id);
    if (!photoNode) return nullptr;
    const auto& items = BalancingManager::Get<ItemBalancingData>();
    const auto& types = BalancingManager::Get<ItemTypeBalancingData>();
    for (const auto& [id, quantity] : SagaMapNodeRewardComponent::GetPossibleRewards(*photoNode).Items) {
        const auto item = items.GetItemFromID(id);
        if (!item) continue;
        if (item->CheckItemIsOfType(ItemTypeID::Blueprint, types)) {
            // A blueprint stands for what it builds, and ends the search either way.
            const auto blueprint = item->GetBlueprintData();
            return blueprint ? items.GetItemFromID(blueprint->PropID) : nullptr;
        }
        if (item->CheckItemIsOfType(ItemTypeID::Prop, types)) return item;
    }
    return nullptr;
}

// Looked up afresh on each Init, so a view that moves to a node without a hero item hides the old
// one.
void PhotoNodeUIComponent::InitHeroProp() {
    m_heroItem = m_sagaNode ? FindHeroItem(*m_sagaNode) : nullptr;
    if (m_heroItemUI) m_heroItemUI->SetActive(m_heroItem != nullptr);
    if (m_heroItem && m_heroItemComposite) m_heroItemComposite->Show(m_heroItem);
}

// The grade is read in state 2 alone. A node still waiting for its completion animation therefore
// does not give its new grade away, though the record may already hold it.
void PhotoNodeUIComponent::ShowState(int state) {
    m_introState = state;
    if (m_animator) m_animator->SetInteger("IntroState", state);
    m_lockedUI->SetActive(state == 0);
    m_unlockedUI->SetActive(state > 0);
    const int grade = state == 2 ? GradeOf(m_sagaNode) : -1;
    m_gradedUI->SetActive(grade >= 0);
    m_gradeText->SetText(GradeLetter(grade));
}

void PhotoNodeUIComponent::ResetAnimation() {
    if (m_animator) m_animator->SetTrigger("Reset");
}

// The state changes before the trigger fires, so the grade is already in place when the animation
// starts.
void PhotoNodeUIComponent::PlayCompleteAnimation() {
    ShowState(2);
    if (m_animator) m_animator->SetTrigger("Complete");
}

void PhotoNodeUIComponent::PlayUnlockAnimation() {
    ShowState(1);
    if (!m_animator) return;
    m_animator->SetTrigger("Unlock");
    m_animator->SetBool("CTA", true);
}

void PhotoNodeUIComponent::SetSelected(bool selected) {
    m_selectedNodeUI->SetActive(selected);
}

// PostEnter calls this too after an unlock, so the new node is selected just as if the player had
// tapped it.
void PhotoNodeUIComponent::ButtonOnClick() {
    if (m_photoNodeSelectScreen && m_sagaNode) m_photoNodeSelectScreen->NodeOnClick(m_sagaNode);
}

void PhotoNodeLevelTitleComponent::Describe(Type<PhotoNodeLevelTitleComponent>& type) {
    type.Required("chapterText", &PhotoNodeLevelTitleComponent::m_chapterText)
        .Required("levelText", &PhotoNodeLevelTitleComponent::m_levelText);
}

void PhotoNodeLevelTitleComponent::Show(const SagaMapManager::NodeRow& node) {
    if (!node) return;
    // Chapters with a negative arc have a title of their own, looked up by the arc. The others
    // share one numbered text, so arc 2, node 5 fills in 2 for the chapter and 5 for the level.
    if (node->ArcID < 0) {
        const auto chapter = BalancingManager::Get<ChapterBalancingData>().GetChapter(node->ArcID);
        m_chapterText->SetKey(chapter ? chapter->TitleStringKey : "");
    } else {
        m_chapterText->SetText("photo_node.chapter_title", node->ArcID);
    }
    m_levelText->SetText("photo_node.level_title", node->ArcNodeID);
}

void PhotoNodeSelectInfoPanelUI::Describe(Type<PhotoNodeSelectInfoPanelUI>& type) {
    type.Required("nodeDataComposite", &PhotoNodeSelectInfoPanelUI::m_nodeDataComposite)
        .Optional("simulateCostComposite", &PhotoNodeSelectInfoPanelUI::m_simulateCostComposite)
        .Required("simulateButton", &PhotoNodeSelectInfoPanelUI::m_simulateButton)
        .Optional("animation", &PhotoNodeSelectInfoPanelUI::m_animation)
        .Method("PlayOnClick", &PhotoNodeSelectInfoPanelUI::PlayOnClick)
        .Method("SimulateOnClick", &PhotoNodeSelectInfoPanelUI::SimulateOnClick);
}

// The cost shown is the energy price of submitting a photo, the same for each node, so it is set
// once here and not in Show.
void PhotoNodeSelectInfoPanelUI::OnCreate() {
    if (m_simulateCostComposite) {
        m_simulateCostComposite->SetCostData(
            Utils::MakeCostContainer(EnergyType::Photo, BalancingSettings::Current().PhotoSettings.SubmitEnergyCost));
    }
    m_visible = false;
}

// Takes one of three ways: a closed panel is filled and appears, an open one showing another node
// swaps, and an open one showing the same node is only refreshed, without animation.
void PhotoNodeSelectInfoPanelUI::Show(const Handle<PhotoNodeSelectScreen>& screen,
                                      const SagaMapManager::NodeRow& node) {
    m_photoNodeSelectScreen = screen;
    Object().SetActive(true);
    // Has to be worked out before the next line overwrites the node it compares with. Ids are
    // compared, not pointers, and a missing node on either side counts as a change.
    const bool other = !m_nodeData || !node || m_nodeData->Id != node->Id;
    m_nodeData = node;
    if (!m_visible) {
        PopulateAndShowPanel();
        m_visible = true;
    } else if (other) {
        StartRoutine(SwapSelectedNode());
    } else {
        // The same node again: only what may have changed, such as its grade after a replay.
        m_nodeDataComposite->Show(m_nodeData);
        m_simulateButton->SetInteractable(GradeOf(m_nodeData) == 0);
    }
}

// The node is not passed in: the panel is filled from m_nodeData after the old content has gone,
// so it shows whichever node was set last. The input scope lives until the routine ends and so
// covers the filling too.
Routine PhotoNodeSelectInfoPanelUI::SwapSelectedNode() {
    const EnableInputScope block(false, "Photo node select swap selected node", false, 0.5f);
    if (m_animation) {
        m_animation->Play("InfoPanelDisappear", 0, 0.0f);
        // The wait below ends as soon as the current state is not the disappearing one. Reading
        // the state in the same frame as the Play call could catch the old state and end the wait
        // before the motion began.
        co_await NextFrame();
        // Ends when the animator leaves the state by itself, so the controller needs a way out of
        // it.
        co_await WaitWhile([this] { return m_animation->CurrentState(0).IsName("InfoPanelDisappear"); });
    }
    PopulateAndShowPanel();
}

void PhotoNodeSelectInfoPanelUI::PopulateAndShowPanel() {
    if (m_animation) m_animation->Play("InfoPanelAppear", 0, 0.0f);
    m_nodeDataComposite->Show(m_nodeData);
    m_simulateButton->SetInteractable(GradeOf(m_nodeData) == 0);
}

bool PhotoNodeSelectInfoPanelUI::CanSimulate() const {
    return m_simulateButton->Interactable();
}

// The next Show takes the appearing path, even for the same node, because visibility is tested
// there before the node is compared.
void PhotoNodeSelectInfoPanelUI::Hide() {
    // Gone at once, so that nothing of a node stays readable once none is chosen.
    Object().SetActive(false);
    m_visible = false;
}

void PhotoNodeSelectInfoPanelUI::PlayOnClick() {
    if (m_photoNodeSelectScreen) m_photoNodeSelectScreen->PlayOnClick();
}

void PhotoNodeSelectInfoPanelUI::SimulateOnClick() {
    if (m_photoNodeSelectScreen) m_photoNodeSelectScreen->SimulateNode();
}

void PhotoNodeSelectCameraScroll::Describe(Type<PhotoNodeSelectCameraScroll>& type) {
    type.Required("contentRect", &PhotoNodeSelectCameraScroll::m_contentRect)
        .Optional("targetNodeXOffset", &PhotoNodeSelectCameraScroll::m_targetNodeXOffset);
}

// Distance from the path's start to scroll by, kept between 0 and what the content has beyond the
// view. With content 2000 wide, a view of 800 and an offset of -400, the travel is 1200: a node at
// 300 gives 0, one at 1000 gives 600 and one at 1900 is capped to 1200. Content narrower than the
// view does not scroll.
float PhotoNodeSelectCameraScroll::TargetFor(float nodeX) const {
    // Never past the path's far end either, where the scroll view would only spring back.
    const auto* view = m_contentRect->ParentRect();
    const float travel = view ? std::max(m_contentRect->Size().x - view->Size().x, 0.0f) : 0.0f;
    return std::min(std::max(nodeX + m_targetNodeXOffset, 0.0f), travel);
}

void PhotoNodeSelectCameraScroll::ScrollToNode(const Handle<PhotoNodeUIComponent>& node) {
    if (!node) return;
    // LayoutNodes gives nodes negative positions in right-to-left languages; the absolute value
    // turns both cases into a distance from the path's start.
    const float along = std::abs(RectTransform::Of(*node).AnchoredPosition().x);
    const float x = TargetFor(along);
    // The content moves against the direction of reading: to the left by x normally, to the right
    // by x when mirrored.
    m_contentRect->SetAnchoredPosition({GridLayout::RightToLeft() ? x : -x, 0});
    // Otherwise a scroll still in motion would carry the content away from the node.
    if (const auto scroll = m_contentRect->ParentRect()->GetComponent<ScrollView>()) scroll->StopMovement();
}

void PhotoNodeSelectScreen::Describe(Type<PhotoNodeSelectScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("chapterComposite", &PhotoNodeSelectScreen::m_chapterComposite)
        .Optional("themeComposite", &PhotoNodeSelectScreen::m_themeComposite)
        .Optional("eventComposite", &PhotoNodeSelectScreen::m_eventComposite)
        .Required("nodeTemplate", &PhotoNodeSelectScreen::m_nodeTemplate)
        .Required("nodeParent", &PhotoNodeSelectScreen::m_nodeParent)
        .Optional("cameraScroll", &PhotoNodeSelectScreen::m_cameraScroll)
        .Optional("nodeOffsets", &PhotoNodeSelectScreen::m_nodeOffsets)
        .Optional("nodeFlavourVariants", &PhotoNodeSelectScreen::m_nodeFlavourVariants)
        .Optional("nodeDistance", &PhotoNodeSelectScreen::m_nodeDistance)
        .Required("photoNodeSelectInfoPanelUI", &PhotoNodeSelectScreen::m_photoNodeSelectInfoPanelUI)
        .Required("emptyState", &PhotoNodeSelectScreen::m_emptyState)
        .Required("lockedText", &PhotoNodeSelectScreen::m_lockedText)
        .Required("gradeText", &PhotoNodeSelectScreen::m_gradeText)
        .Required("playButton", &PhotoNodeSelectScreen::m_playButton)
        .Optional("incomingCallOverlay", &PhotoNodeSelectScreen::m_IncomingCallOverlay)
        .Optional("nextChapterButton", &PhotoNodeSelectScreen::m_nextChapterButton)
        .Optional("loadingOverlay", &PhotoNodeSelectScreen::m_loadingOverlay)
        .Optional("timeTillStart", &PhotoNodeSelectScreen::m_timeTillStart)
        .Optional("timeTillChapterUnlock", &PhotoNodeSelectScreen::m_timeTillChapterUnlock)
        .Optional("timeTillPath", &PhotoNodeSelectScreen::m_timeTillPath)
        .Optional("timeTillUnlock", &PhotoNodeSelectScreen::m_timeTillUnlock)
        .Optional("timeTillFlavour", &PhotoNodeSelectScreen::m_timeTillFlavour)
        .Method("PlayOnClick", &PhotoNodeSelectScreen::PlayOnClick)
        .Method("AcceptCall", &PhotoNodeSelectScreen::AcceptCall)
        .Method("SimulateNode", &PhotoNodeSelectScreen::SimulateNode)
        .Method("ExitOnClick", &PhotoNodeSelectScreen::ExitOnClick)
        .Method("NextOnClick", &PhotoNodeSelectScreen::NextOnClick)
        .Method("CloseInfoPanelOnClick", &PhotoNodeSelectScreen::CloseInfoPanelOnClick);
}

void PhotoNodeSelectScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    GameContext::Instance()->PhotoNodeSelectScreen = this;
    // Held from creation to destruction, not just while the screen is shown, since a new language
    // can turn the direction of the path.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &PhotoNodeSelectScreen::LayoutNodes);
}

// The map event is followed only while the screen is enabled. OnDisable drops the subscription, so
// a change in between does not pull the player away from another screen.
void PhotoNodeSelectScreen::OnEnable() {
    VOSKUIScreen::OnEnable();
    if (const auto schedule = AsInterface<IEventSchedule>(GameContext::Instance()->ScheduledEventManager)) {
        schedule->MapEventChangedEvent().Subscribe(this, &PhotoNodeSelectScreen::OnSagaMapEventChanged);
    }
}

void PhotoNodeSelectScreen::OnDisable() {
    if (const auto schedule = AsInterface<IEventSchedule>(GameContext::Instance()->ScheduledEventManager)) {
        schedule->MapEventChangedEvent().Unsubscribe(this);
    }
    VOSKUIScreen::OnDisable();
}

void PhotoNodeSelectScreen::OnDestroy() {
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this);
    VOSKUIScreen::OnDestroy();
}

// Only the end of the chapter on show matters: a change that concerns another chapter leaves the
// player here.
void PhotoNodeSelectScreen::OnSagaMapEventChanged(const std::string& oldChapterID, const std::string&) {
    // The event chapter on show has ended or changed.
    if (Saga().CurrentChapter && oldChapterID == Saga().CurrentChapter->ID) Trigger("GoToSanctuary");
}

// Tries the saved selection, then the saga's current chapter, then the chapter of the furthest
// playable node. The rest of the screen uses m_chapter without a test, so the last of these has to
// find one.
void PhotoNodeSelectScreen::ShowChapter() {
    const auto& chapters = BalancingManager::Get<ChapterBalancingData>();
    m_chapter = chapters.GetChapter(PlayerProfile::GetString(SagaMapManager::SelectedChapterKey));
    if (!m_chapter) m_chapter = Saga().CurrentChapter;
    if (!m_chapter) m_chapter = chapters.GetChapter(Saga().GetHighestPlayableNode()->ArcID);
    // Written back so that OnSagaMapEventChanged compares against the chapter actually shown,
    // whichever way it was found.
    Saga().CurrentChapter = m_chapter;
    m_chapterComposite->Show(m_chapter);
    if (m_nextChapterButton) m_nextChapterButton->SetActive(m_chapter->SagaArcID >= 0 && NextChapter() != nullptr);
}

// The offsets repeat along the path: with 4 of them, the fifth node uses the first again. Counting
// from index + 1 leaves one space before the first node, so with a distance of 300 and an x offset
// of 20, node 0 lies at 320 and node 2 at 920.
Vec2 PhotoNodeSelectScreen::NodePosition(size_t index) const {
    const Vec3 offset = m_nodeOffsets.empty() ? Vec3(0) : m_nodeOffsets[index % m_nodeOffsets.size()];
    return {offset.x + m_nodeDistance * static_cast<float>(index + 1), offset.y};
}

// Runs on entry and again on a language change, so positions are worked out from the indexes and
// not from where things lie now. Needs m_shownNodes and the selection to be set already.
void PhotoNodeSelectScreen::LayoutNodes() {
    // The path reads from the right in right-to-left languages: every position, turn and the scroll are mirrored.
    const bool mirrored = GridLayout::RightToLeft();
    const float side = mirrored ? -1.0f : 1.0f;
    const Vec2 anchor(mirrored ? 1.0f : 0.0f, 0.5f);
    Vec2 previous(0);
    for (size_t i = 0; i < m_shownNodes && i < m_photoNodes.size(); ++i) {
        auto& rect = RectTransform::Of(*m_photoNodes[i]);
        const Vec2 position = NodePosition(i);
        // Anchors come first, because the anchored position is measured from them.
        rect.SetAnchors(anchor, anchor);
        rect.SetAnchoredPosition({side * position.x, position.y});
        if (i < m_nodeFlavourVariants.size() && m_nodeFlavourVariants[i]) {
            auto& flavour = RectTransform::Of(*m_nodeFlavourVariants[i]);
            flavour.SetAnchors(anchor, anchor);
            // The flourish sits 70 further along the path than its node and 90 above it; the 70 is
            // mirrored with the path.
            flavour.SetAnchoredPosition({side * (position.x + 70), position.y + 90});
        }
        // The angle is taken from unmirrored positions and only its sign is turned afterwards.
        // From (300, 0) to (600, -100) it is about -18.4 degrees, applied as 18.4 when mirrored;
        // the downhill flip is the same in both directions.
        if (const auto& visuals = m_photoNodes[i]->FlavourVisuals(); visuals && visuals->PathToNode()) {
            // The trail points back at the node before, and flips when it runs downhill.
            const float angle = glm::degrees(std::atan2(position.y - previous.y, position.x - previous.x));
            SceneObject* path = visuals->PathToNode();
            path->SetLocalEulerAngles({0, 0, side * angle});
            Vec3 scale = path->LocalScale();
            // Starts from the absolute value, so laying out twice does not flip the trail back.
            scale.y = angle < 0 ? -std::abs(scale.y) : std::abs(scale.y);
            path->SetLocalScale(scale);
        }
        previous = position;
    }
    // The path is as long as its nodes, with the space of one more at its end.
    auto& content = RectTransform::Of(*m_nodeParent);
    content.SetAnchors({anchor.x, 0}, {anchor.x, 1});
    content.SetPivot(anchor);
    // Five nodes at a distance of 300 make 1800. This has to precede the scroll below, since
    // TargetFor limits the scroll by the content's size.
    content.SetSize(Horizontal, m_nodeDistance * static_cast<float>(m_shownNodes + 1));
    if (m_cameraScroll) {
        // Hidden views still hold a node from a longer chapter, so only active ones may match.
        const auto focus = std::ranges::find_if(m_photoNodes, [&](const auto& node) {
            return node->Object().IsActiveSelf() && node->SagaNode() && m_currentlySelectedNode &&
                   node->SagaNode()->Id == m_currentlySelectedNode->Id;
        });
        if (focus != m_photoNodes.end()) {
            m_cameraScroll->ScrollToNode(*focus);
        } else {
            // With nothing selected the path is shown from its start.
            content.SetAnchoredPosition({0, 0});
        }
    }
}

// Besides the normal entry, NextOnClick calls this directly to change chapter without leaving the
// screen, so it has to reset whatever the previous chapter set.
void PhotoNodeSelectScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    // Stays false until PostEnter has played its sequence and any conversation; until then play,
    // next and exit are ignored.
    m_isReady = false;
    if (m_loadingOverlay) m_loadingOverlay->SetActive(true);
    ShowChapter();

    // The node to focus: the one just played, if it is in this chapter, or the furthest one open.
    const auto& nodes = BalancingManager::Get<SagaMapNodeBalancingData>();
    const std::string pendingComplete = PlayerProfile::GetString(SagaMapManager::PendingNodeCompleteKey);
    const std::string pendingUnlock = PlayerProfile::GetString(SagaMapManager::PendingNodeUnlockKey);
    // A node about to unlock takes precedence over the one saved by PlayOnClick, so that the view
    // is on it when its animation plays.
    auto focus = nodes.GetDataByName(!pendingUnlock.empty() ? pendingUnlock
                                                            : PlayerProfile::GetString(SagaMapManager::NodeToFocusKey));
    // A focus outside this chapter is dropped. A negative arc then uses its own furthest node,
    // while the others use the furthest node overall, which may belong to another arc.
    if (!focus || focus->ArcID != m_chapter->SagaArcID) {
        focus = m_chapter->SagaArcID < 0 ? Saga().GetHighestPlayableNodeForArc(m_chapter->SagaArcID)
                                         : Saga().GetHighestPlayableNode();
    }

    const auto rows = Saga().GetArcNodes(m_chapter->SagaArcID);
    SagaMapManager::NodeRow selected;
    Handle<PhotoNodeUIComponent> completed, unlocked;
    for (size_t i = 0; i < rows.size(); ++i) {
        // The template is itself the first node of the path; clones are made only from the second
        // on and are kept for later chapters.
        if (i == m_photoNodes.size()) {
            m_photoNodes.push_back(i == 0 ? m_nodeTemplate : Instantiate(m_nodeTemplate, m_nodeParent));
        }
        m_photoNodes[i]->Object().SetActive(true);
        // Has to come before Init, which shows or hides the flourish the view holds at that time.
        if (const auto& visuals = m_photoNodes[i]->FlavourVisuals(); visuals && i < m_nodeFlavourVariants.size()) {
            visuals->SetNodeFlavour(m_nodeFlavourVariants[i]);
        }
        const auto& row = rows[i];
        const bool completing = row->Id == pendingComplete, unlocking = row->Id == pendingUnlock;
        m_photoNodes[i]->Init(this, row, completing, unlocking);
        if (completing) completed = m_photoNodes[i];
        if (unlocking) unlocked = m_photoNodes[i];
        // The last row at or before the focus is selected. In a chapter of arc 2, a focus on node
        // 4 of that arc picks node 4; a focus in arc 3 lies after each row, so the chapter's last
        // node is picked; one in arc 1 lies before them, and nothing is.
        if (focus &&
            (row->ArcID < focus->ArcID || (row->ArcID == focus->ArcID && row->ArcNodeID <= focus->ArcNodeID))) {
            selected = row;
        }
    }
    for (size_t i = rows.size(); i < m_photoNodes.size(); ++i) m_photoNodes[i]->Object().SetActive(false);
    // Flourishes are placed separately from the nodes, so those without a node are switched off
    // separately too.
    for (size_t i = rows.size(); i < m_nodeFlavourVariants.size(); ++i) {
        if (m_nodeFlavourVariants[i]) m_nodeFlavourVariants[i]->Object().SetActive(false);
    }
    m_shownNodes = rows.size();

    // A running chapter event dresses its own chapter in the season's theme.
    const auto running = AsInterface<IRunningEvents>(GameContext::Instance()->ScheduledEventManager);
    const auto mapEvent = running ? running->MapEvent() : nullptr;
    const auto season = running ? running->Season() : nullptr;
    const bool eventChapter = mapEvent && mapEvent->EventID() == m_chapter->ID;
    // Takes both a season and a map event whose id is this chapter's; otherwise the default theme
    // replaces one left from the chapter shown before.
    m_currentTheme = eventChapter && season ? season->Theme() : EventTheme::Default;
    // Asked to look again, as the nodes made for a longer chapter take the theme too.
    if (m_themeComposite) m_themeComposite->Show(m_currentTheme, true);
    if (m_eventComposite) m_eventComposite->Show(eventChapter ? SagaMapEventPtr(mapEvent) : nullptr);

    // A chapter with nothing to choose says so, rather than showing an empty panel.
    m_emptyState->SetActive(!selected);
    m_currentlySelectedNode = nullptr;
    // A node that is still to open gets its panel once it has.
    if (selected && !completed && !unlocked) {
        NodeOnClick(selected);
    } else {
        m_photoNodeSelectInfoPanelUI->Hide();
        // Chosen without opening the panel: LayoutNodes needs the node to scroll to, and the
        // conversation check in PostEnter needs its arc.
        m_currentlySelectedNode = selected;
    }
    // After the selection, because the layout ends by scrolling to the selected node.
    LayoutNodes();
    StartRoutine(PostEnter(completed, unlocked));
    if (const auto& frame = GameContext::Instance()->Frame) frame->SetIntroAnimPlaying(false);
}

// Either handle may be null. With both, the passed node plays first, then the path grows to the
// next one, that node opens, its flourish appears and it is selected. With neither, the routine
// goes straight to the conversation check.
Routine PhotoNodeSelectScreen::PostEnter(Handle<PhotoNodeUIComponent> completed,
                                         Handle<PhotoNodeUIComponent> unlocked) {
    if (completed || unlocked) {
        const char* name = completed && unlocked ? "Photo node completed and unlocked sequence"
                           : completed           ? "Photo node completed sequence"
                                                 : "Photo node unlocked sequence";
        // Held up to the end of this block and no further, as the conversation that follows may
        // need the player to accept a call.
        const EnableInputScope block(false, name, false, 0.5f);
        co_await WaitSeconds(m_timeTillStart);
        if (completed) {
            completed->PlayCompleteAnimation();
            if (unlocked) co_await WaitSeconds(m_timeTillPath);
        }
        if (unlocked) {
            if (const auto& flavour = unlocked->FlavourVisuals()) flavour->EnablePath(true, true);
            co_await WaitSeconds(m_timeTillUnlock);
            unlocked->PlayUnlockAnimation();
            co_await WaitSeconds(m_timeTillFlavour);
            if (const auto& flavour = unlocked->FlavourVisuals()) flavour->EnableFlavour(true, true);
            unlocked->ButtonOnClick();
        }
        // A pass that opened nothing here leaves the panel closed: the player picks the next task.
        // Cleared only now: a sequence cut short by closing the game plays again on the next visit.
        if (completed) PlayerProfile::SetString(SagaMapManager::PendingNodeCompleteKey, "");
        if (unlocked) PlayerProfile::SetString(SagaMapManager::PendingNodeUnlockKey, "");
        PlayerProfile::Save();
    }
    co_await CheckAndDisplayConversations(completed || unlocked ? 2.0f : m_timeTillStart);
    // Has to be set before the next call, which may leave through ExitOnClick, and that does
    // nothing while the screen is not ready.
    m_isReady = true;
    co_await GoToChapterUnlockIfNeeded();
}

Routine PhotoNodeSelectScreen::GoToChapterUnlockIfNeeded() {
    // A chapter that opened plays its opening on the chapter list, which this screen leads back to.
    if (PlayerProfile::GetInt(SagaMapManager::PendingChapterUnlockKey, 0) <= 0) co_return;
    co_await WaitSeconds(m_timeTillChapterUnlock);
    // The player may have gone elsewhere during the wait, and then there is nothing to leave.
    if (FlowManager::Instance()->CurrentViewName() == ScreenName) ExitOnClick();
}

// Kept per node and not per conversation, so one conversation used by two nodes is told at each.
// The counterpart below keeps a separate mark for the story after the node.
std::string PhotoNodeSelectScreen::PreConversationSeenKey(std::string_view nodeID) {
    return Format("vosk:photo_node:pre_convo_seen:{0}", nodeID);
}

std::string PhotoNodeSelectScreen::PostConversationSeenKey(std::string_view nodeID) {
    return Format("vosk:photo_node:post_convo_seen:{0}", nodeID);
}

// Picks at most one conversation: the one after the furthest completed node or, if that does not
// apply, the one before the furthest playable node. A pick that was already told ends the check.
Routine PhotoNodeSelectScreen::CheckAndDisplayConversations(float delay) {
    const auto selected = m_currentlySelectedNode;
    const auto passed = Saga().GetHighestCompletedNode();
    std::string conversation, key;
    // The story after a node may be told on any chapter with a non-negative arc as long as the
    // node's own arc is also non-negative; a negative arc tells its story only on its own chapter.
    // The story before a node, further down, always needs the same arc.
    if (passed && !passed->AfterFlowConversationID.empty() && selected &&
        ((passed->ArcID >= 0 && selected->ArcID >= 0) || passed->ArcID == selected->ArcID)) {
        // A story after a node, once told, also stands for the story before the next one.
        if (PlayerProfile::HasKey(PostConversationSeenKey(passed->Id))) co_return;
        conversation = passed->AfterFlowConversationID;
        key = PostConversationSeenKey(passed->Id);
    } else {
        const auto next = Saga().GetHighestPlayableNode();
        if (!next || next->BeforeFlowConversationID.empty() || !selected || next->ArcID != selected->ArcID) co_return;
        if (PlayerProfile::HasKey(PreConversationSeenKey(next->Id))) co_return;
        conversation = next->BeforeFlowConversationID;
        key = PreConversationSeenKey(next->Id);
    }
    {
        // Closed before the conversation starts, so that the accept button of the call overlay can
        // be pressed.
        const EnableInputScope block(false, "Wait for photo node conversation", false, 0.5f);
        co_await WaitSeconds(delay);
    }
    co_await TriggerConversation(conversation);
    // Marked after the conversation has run, so one cut short by closing the game is told again.
    PlayerProfile::SetBool(key, true);
    // The map tells the same story after the node; it is told now.
    if (passed && key == PostConversationSeenKey(passed->Id) &&
        PlayerProfile::GetString(SagaMapManager::UnlockStoryPendingKey) == passed->Id) {
        PlayerProfile::DeleteKey(SagaMapManager::UnlockStoryPendingKey);
    }
    PlayerProfile::Save();
}

Routine PhotoNodeSelectScreen::TriggerConversation(std::string conversationID) {
    if (ShouldShowCallOverlay(conversationID) && m_IncomingCallOverlay) {
        m_IncomingCallOverlay->SetActive(true);
        // Cleared before the wait, so that an earlier call's acceptance does not answer this one.
        // Input is not blocked here; the scope below begins once the call is accepted.
        m_callAccepted = false;
        while (!m_callAccepted) co_await NextFrame();
        m_IncomingCallOverlay->SetActive(false);
    }
    const EnableInputScope block(false, "PhotoNodeSelect - Conversation in progress", false, 0.5f);
    co_await IConversations::Trigger(std::move(conversationID));
    // Refreshes the chapter and an open panel as if focus had come back, but only if this screen
    // is still the current one.
    if (FlowManager::Instance()->CurrentViewName() == ScreenName) OnFocusRegained();
    co_await NextFrame();
}

// The opening step alone decides, so a conversation that character 3 joins later gets no overlay.
// Floating-head steps are consulted only when there are no in-person ones.
bool PhotoNodeSelectScreen::ShouldShowCallOverlay(std::string_view conversationID) {
    constexpr int Caller = 3;
    const auto steps = BalancingManager::Get<ConvoInPersonBalancingData>().GetDataFromConversationID(conversationID);
    if (!steps.empty()) return steps.front()->LeftCharacterID == Caller || steps.front()->RightCharacterID == Caller;
    const auto heads =
        BalancingManager::Get<ConvoFloatingHeadBalancingData>().GetDataFromConversationID(conversationID);
    return !heads.empty() && heads.front()->CharacterID == Caller;
}

void PhotoNodeSelectScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    if (m_chapter) m_chapterComposite->Show(m_chapter);
    // A panel the player has closed stays closed, even though a node is still selected.
    if (m_currentlySelectedNode && m_photoNodeSelectInfoPanelUI->Visible()) ShowInfoPanel();
}

// Only the mark and the panel go. The selection itself is kept, so a new layout after a language
// change still scrolls to the node.
void PhotoNodeSelectScreen::CloseInfoPanelOnClick() {
    for (const auto& ui : m_photoNodes) {
        if (ui->SagaNode() && m_currentlySelectedNode && ui->SagaNode()->Id == m_currentlySelectedNode->Id) {
            ui->SetSelected(false);
        }
    }
    m_photoNodeSelectInfoPanelUI->Hide();
}

// Locked nodes can be chosen too: the panel then shows the locked text and the play button is off.
// Tapping the selected node again just refreshes the panel.
void PhotoNodeSelectScreen::NodeOnClick(const SagaMapManager::NodeRow& node) {
    m_currentlySelectedNode = node;
    for (const auto& ui : m_photoNodes) {
        if (ui->Object().IsActiveSelf()) ui->SetSelected(ui->SagaNode() && node && ui->SagaNode()->Id == node->Id);
    }
    ShowInfoPanel();
}

void PhotoNodeSelectScreen::ShowInfoPanel() {
    const auto& node = m_currentlySelectedNode;
    if (!node) {
        m_photoNodeSelectInfoPanelUI->Hide();
        return;
    }
    m_photoNodeSelectInfoPanelUI->Show(this, node);
    const bool unlocked = Saga().IsNodeUnlocked(*node);
    // The lock text, grade and play button are set at once by the screen, even while the panel is
    // still fading out the old node's data.
    m_lockedText->Object().SetActive(!unlocked);
    const int grade = GradeOf(node);
    // The parent is switched, so that whatever surrounds the letter disappears with it.
    m_gradeText->Object().Parent()->SetActive(grade >= 0);
    m_gradeText->SetText(GradeLetter(grade));
    m_playButton->SetInteractable(unlocked);
}

// What the next screens rely on is stored before either trigger fires: the node in play, where to
// return to and the node's photo requirements. The saved focus key brings the player back to this
// node in OnViewEnter.
void PhotoNodeSelectScreen::PlayOnClick() {
    const auto node = m_currentlySelectedNode;
    if (!m_isReady || !node || !Saga().IsNodeUnlocked(*node)) return;
    PlayerProfile::SetString(SagaMapManager::NodeToFocusKey, node->Id);
    Saga().CurrentNode = node;
    Saga().PhotoTaskReturnTrigger = "GoToPhotoNodeSelect";
    AsInterface<IPhotoRequirements>(GameContext::Instance()->PhotoRequirementManager)->SetMapNodeAsRequirement(node);
    ANXTracking::SendSagaMapStartedEvent(*node);
    // The studio's spot chooser opens for a node that names no spot.
    if (node->PhotoSpotID.empty()) {
        Trigger("PhotoSpotSelectScreen");
        return;
    }
    Trigger("GotoPhotoCustomiseScreen", std::make_shared<PhotoStudioParams>(node->PhotoSpotID, node, nullptr));
    // The studio's curtain, drawn while its scene comes up and lifted by the studio once it is ready; not for a
    // trigger that the flow has turned down, which would leave it over this screen.
    const auto transition = TransitionPopup::Instance();
    if (transition && FlowManager::Instance()->IsTransitioning()) transition->EnableTransition(true);
}

// Checks the grade again instead of relying on the button, and hands the node over by value, so a
// change of selection meanwhile does not affect the running routine.
void PhotoNodeSelectScreen::SimulateNode() {
    if (m_currentlySelectedNode && GradeOf(m_currentlySelectedNode) == 0) {
        StartRoutine(Simulate(m_currentlySelectedNode));
    }
}

Routine PhotoNodeSelectScreen::Simulate(SagaMapManager::NodeRow node) {
    std::shared_ptr<ReceivedReward> reward;
    {
        // Covers the request alone and ends before the reward flow begins.
        const EnableInputScope block(false, "PhotoNode Simulate: Give photo node rewards", true);
        if (const auto& frame = GameContext::Instance()->Frame) frame->SetPauseCurrencyRefresh(true);
        ANXTracking::SendSagaMapStartedEvent(*node);
        reward =
            co_await VOSK::Online::GetService<VOSK::Online::VOSKPhotoNodeService>()->SimulatePhotoRewards(node->Id);
    }
    // Fetched again after the wait rather than kept across it. The pause is lifted before the
    // result is tested, so a request that brings no reward does not leave the currency display
    // frozen.
    const auto& frame = GameContext::Instance()->Frame;
    if (frame) frame->SetPauseCurrencyRefresh(false);
    if (!reward) co_return;
    // The photo's energy is gone at once; the coins and items arrive with the reward flow.
    if (frame && frame->PhotoEnergyDisplay()) frame->PhotoEnergyDisplay()->RefreshEnergyCount(false);
    SendSimulateANX(*node, *reward);
    co_await RewardManager::WaitForRewardFlow(*reward, reward->CatID);
    if (const auto& landed = GameContext::Instance()->Frame) landed->RefreshCurrencies();
}

// Reports the energy spent and then the end of the level, matching the start event sent before the
// request. Likes are given as -1 when there is no photo manager.
void PhotoNodeSelectScreen::SendSimulateANX(const Balancing::SagaMapNodeData& node, const ReceivedReward& reward) {
    ANXTracking::OnPhotoEnergySpent("level_sweep");
    const auto photos = AsInterface<IPhotoScore>(GameContext::Instance()->PhotoManager);
    ANXTracking::SendSagaMapEndedEvent(node, ANXTracking::LevelEndResult::Simulated, reward.XP,
                                       photos ? photos->PhotoLikes() : -1);
}

// Order in the balancing table is what makes a chapter the next one, not its arc number. The last
// row has no next chapter, and neither has an arc the table does not list.
ChapterPtr PhotoNodeSelectScreen::NextChapter() const {
    const auto& rows = BalancingManager::Get<ChapterBalancingData>().Data();
    const auto found =
        std::ranges::find_if(rows, [&](const auto& row) { return row->SagaArcID == m_chapter->SagaArcID; });
    return found == rows.end() || found + 1 == rows.end() ? nullptr : *(found + 1);
}

void PhotoNodeSelectScreen::NextOnClick() {
    if (!m_isReady || !m_chapter) return;
    const ChapterPtr next = NextChapter();
    if (!next) return;
    Saga().CurrentChapter = next;
    // ShowChapter reads this key before the saga's current chapter, so without it the old chapter
    // would come up again.
    PlayerProfile::SetString(SagaMapManager::SelectedChapterKey, next->ID);
    // Off and on again, so that the next chapter comes up from behind it as well.
    if (m_loadingOverlay) m_loadingOverlay->SetActive(false);
    for (const auto& node : m_photoNodes) node->ResetAnimation();
    // Runs the whole entry again in place, reusing the node views; the ready flag drops until the
    // new chapter's PostEnter is done.
    OnViewEnter(nullptr);
}

// Chapters with a negative arc lead back to the event hub, the others to the sanctuary with the
// chapter list opening after it.
void PhotoNodeSelectScreen::ExitOnClick() {
    if (!m_isReady) return;
    if (const auto& frame = GameContext::Instance()->Frame) frame->PlayOutroAnim();
    if (m_chapter && m_chapter->SagaArcID < 0) {
        Trigger("GoToEventHub");
        return;
    }
    // Queued before the trigger below, so that the request is already waiting when the change of
    // view begins.
    VoskFlowManager::Instance()->QueueTriggerAfterView("ChapterSelect", nullptr, std::string(ScreenName));
    Trigger("GoToSanctuary");
}
