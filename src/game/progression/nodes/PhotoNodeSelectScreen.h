#pragma once

#include "game/app/views/VOSKUIScreen.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/presentation/EventThemeDatabase.h"
#include "game/model/items/ItemPtr.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/chapters/ChapterViews.h"

class Animator;
class ChapterRewardComponent;
class CostContainerComposite;
class EventThemeComposite;
class ItemComposite;
class SagaMapEventComposite;
class SagaMapNodeDataComposite;
class VOSKButton;
class TextGraphic;
class PhotoNodeSelectScreen;
class RectTransform;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// The path into a node and the flourish beside it, drawn once the node is open: still, or played in when it opens.
class PhotoNodeFlavourVisualsComponent : public Component {
public:
    static void Describe(Type<PhotoNodeFlavourVisualsComponent>& type);

    /// `unlocking`: the node's opening is still to be played, so it is shown shut.
    void Show(const SagaMapManager::NodeRow& node, bool unlocking);
    void EnablePath(bool enable, bool animateIn);
    void EnableFlavour(bool enable, bool animateIn);

    SceneObject* PathToNode() const { return m_pathParent.Get(); }
    bool PathShown() const { return m_pathToThisNode && m_pathToThisNode->IsActiveSelf(); }
    bool FlavourShown() const;
    /// The flourish of the node's place on the path; by default the node's own.
    const Handle<Animator>& NodeFlavour() const { return m_nodeCompletedFlavourUI; }
    void SetNodeFlavour(Handle<Animator> flavour);

private:
    Handle<Animator> m_nodeCompletedFlavourUI;
    Handle<SceneObject> m_pathParent, m_pathToThisNode;
    Handle<Animator> m_pathToThisNodeAnimator;
};

/// One node on the chapter's path: its number, whether it is open, and its best grade. Its animator takes
/// "IntroState" (0 shut, 1 open, 2 passed), "CTA", and the triggers "Reset", "Complete" and "Unlock". Beside it: the
/// piece of furniture it may give, how far its gate is met while it is shut, a book while it has a story to tell, and
/// on a gated last node of a chapter, what its first pass gives.
class PhotoNodeUIComponent : public Component {
public:
    static void Describe(Type<PhotoNodeUIComponent>& type);

    /// A node whose passing or opening is still to be played is shown as it was before.
    void Init(const Handle<PhotoNodeSelectScreen>& screen, SagaMapManager::NodeRow node, bool completeAnimPending,
              bool unlockAnimPending);
    /// Shows the first prop among the node's possible rewards, or a blueprint's prop; hides the view without one.
    void InitHeroProp();
    void SetSelected(bool selected);
    void ButtonOnClick();
    void ResetAnimation();
    void PlayCompleteAnimation();
    void PlayUnlockAnimation();

    const SagaMapManager::NodeRow& SagaNode() const { return m_sagaNode; }
    const Handle<PhotoNodeFlavourVisualsComponent>& FlavourVisuals() const { return m_flavourVisuals; }
    /// 0 shut, 1 open, 2 passed, as shown now.
    int IntroState() const { return m_introState; }
    /// The item that the node shows as its prize, or none.
    const ItemPtr& HeroItem() const { return m_heroItem; }
    bool BlockedShown() const { return m_blockedNodeUI && m_blockedNodeUI->IsActiveSelf(); }
    bool ConversationShown() const { return m_conversationUI && m_conversationUI->IsActiveSelf(); }
    bool HeroUnlockShown() const { return m_heroUnlockUI && m_heroUnlockUI->IsActiveSelf(); }

    /// The item of the node's possible rewards that stands for it: the first prop, or a blueprint's prop.
    static ItemPtr FindHeroItem(const Balancing::SagaMapNodeData& node);

private:
    void ShowState(int state);

    Handle<Ombrel::UI::LocaliseTextBase> m_number;
    Handle<SceneObject> m_lockedUI, m_unlockedUI, m_selectedNodeUI, m_gradedUI;
    Handle<SagaMapNodeDataComposite> m_sagaMapNodeDataComposite;
    Handle<ItemComposite> m_heroItemComposite;
    Handle<SceneObject> m_heroItemUI, m_blockedNodeUI, m_conversationUI, m_heroUnlockUI;
    Handle<ChapterRewardComponent> m_finalReward;
    ItemPtr m_heroItem;
    Handle<TextGraphic> m_gradeText;
    Handle<Animator> m_animator;
    Handle<PhotoNodeFlavourVisualsComponent> m_flavourVisuals;
    Handle<PhotoNodeSelectScreen> m_photoNodeSelectScreen;
    SagaMapManager::NodeRow m_sagaNode;
    int m_introState = 0;
};

/// The chapter's and the node's number over the panel of a chosen node.
class PhotoNodeLevelTitleComponent : public Component, public Ombrel::UI::IInformationView<SagaMapManager::NodeRow> {
public:
    static void Describe(Type<PhotoNodeLevelTitleComponent>& type);
    void Show(const SagaMapManager::NodeRow& node) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_chapterText, m_levelText;
};

/// The panel of the chosen node: what its composite's views show (title, tags, rewards) and its two buttons. Another
/// node swaps in behind the panel's disappearance.
class PhotoNodeSelectInfoPanelUI : public Component {
public:
    static void Describe(Type<PhotoNodeSelectInfoPanelUI>& type);

    void Show(const Handle<PhotoNodeSelectScreen>& screen, const SagaMapManager::NodeRow& node);
    void Hide();
    void PopulateAndShowPanel();
    void PlayOnClick();
    void SimulateOnClick();

    const SagaMapManager::NodeRow& NodeData() const { return m_nodeData; }
    bool Visible() const { return m_visible; }
    bool CanSimulate() const;

private:
    void OnCreate() override;
    Routine SwapSelectedNode();

    Handle<Ombrel::UI::AInformationComposite<SagaMapManager::NodeRow>> m_nodeDataComposite;
    Handle<CostContainerComposite> m_simulateCostComposite;
    Handle<VOSKButton> m_simulateButton;
    Handle<Animator> m_animation;
    Handle<PhotoNodeSelectScreen> m_photoNodeSelectScreen;
    SagaMapManager::NodeRow m_nodeData;
    bool m_visible = false;
};

/// Scrolls the chapter's path so that a node rests `targetNodeXOffset` short of the path's start, never before it. In
/// right-to-left languages the path runs from the right, and so does the scroll.
class PhotoNodeSelectCameraScroll : public Component {
public:
    static void Describe(Type<PhotoNodeSelectCameraScroll>& type);

    /// Nothing for none.
    void ScrollToNode(const Handle<PhotoNodeUIComponent>& node);
    /// The content's position that brings a node at `nodeX` along the path to rest, within how far it can scroll.
    float TargetFor(float nodeX) const;

private:
    Handle<RectTransform> m_contentRect;
    float m_targetNodeXOffset = -900;
};

/// A chapter's nodes along a path. The player picks one, sees what it asks and pays, and starts its photo in the
/// studio; a node at the top grade can also be simulated.
class PhotoNodeSelectScreen : public VOSKUIScreen {
public:
    static constexpr std::string_view ScreenName = "PhotoNodeSelectScreen";

    static void Describe(Type<PhotoNodeSelectScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override { ExitOnClick(); }

    void NodeOnClick(const SagaMapManager::NodeRow& node);
    /// Hides the panel; the node stays chosen.
    void CloseInfoPanelOnClick();
    void PlayOnClick();
    void SimulateNode();
    void ExitOnClick();
    /// The chapter after this one, on the same screen.
    void NextOnClick();

    /// False from each entry until the passing and opening that it plays have ended.
    bool IsReady() const { return m_isReady; }
    const SagaMapManager::NodeRow& SelectedNode() const { return m_currentlySelectedNode; }
    const std::vector<Handle<PhotoNodeUIComponent>>& Nodes() const { return m_photoNodes; }
    const Handle<PhotoNodeSelectInfoPanelUI>& InfoPanel() const { return m_photoNodeSelectInfoPanelUI; }
    /// The theme that dresses the chapter: a running chapter event's season, else the default.
    EventTheme CurrentTheme() const { return m_currentTheme; }
    /// Where a node of the path stands, from the path's start: its distance and offset.
    Vec2 NodePosition(size_t index) const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSagaMapEventChanged(const std::string& oldChapterID, const std::string& newChapterID);
    /// Places the chapter's nodes along the path, from the side that the language reads from.
    void LayoutNodes();
    void ShowChapter();
    void ShowInfoPanel();
    Routine Simulate(SagaMapManager::NodeRow node);
    /// The row after this chapter's in the chapter table, or none for the last.
    ChapterPtr NextChapter() const;
    /// Plays what the last photo did: the node passed, the path to the next, its opening, its flourish and panel.
    Routine PostEnter(Handle<PhotoNodeUIComponent> completed, Handle<PhotoNodeUIComponent> unlocked);
    /// Tells, once each, the story after the furthest node passed or else the one before the next node to play.
    Routine CheckAndDisplayConversations(float delay);
    Routine TriggerConversation(std::string conversationID);
    Routine GoToChapterUnlockIfNeeded();

public:
    /// A story told by the caller: it comes as an incoming call first.
    static bool ShouldShowCallOverlay(std::string_view conversationID);
    /// The keys that note a node's stories as told, here or on the map.
    static std::string PreConversationSeenKey(std::string_view nodeID);
    static std::string PostConversationSeenKey(std::string_view nodeID);
    void AcceptCall() { m_callAccepted = true; }

private:
    /// The photo energy that a replay took, and the end of its play.
    static void SendSimulateANX(const Balancing::SagaMapNodeData& node, const ReceivedReward& reward);

    Handle<ChapterComposite> m_chapterComposite;
    Handle<EventThemeComposite> m_themeComposite;
    Handle<SagaMapEventComposite> m_eventComposite;
    Handle<PhotoNodeUIComponent> m_nodeTemplate;
    Handle<SceneObject> m_nodeParent;
    Handle<PhotoNodeSelectCameraScroll> m_cameraScroll;
    std::vector<Vec3> m_nodeOffsets;
    std::vector<Handle<Animator>> m_nodeFlavourVariants;
    float m_nodeDistance = 570;
    Handle<PhotoNodeSelectInfoPanelUI> m_photoNodeSelectInfoPanelUI;
    Handle<SceneObject> m_emptyState;
    Handle<Ombrel::UI::LocaliseTextBase> m_lockedText;
    Handle<TextGraphic> m_gradeText;
    Handle<VOSKButton> m_playButton;

    Handle<SceneObject> m_IncomingCallOverlay, m_nextChapterButton, m_loadingOverlay;
    bool m_callAccepted = false;
    float m_timeTillStart = 3;
    float m_timeTillPath = 2;
    float m_timeTillUnlock = 0.5f;
    float m_timeTillFlavour = 0.25f;
    float m_timeTillChapterUnlock = 2;

    std::vector<Handle<PhotoNodeUIComponent>> m_photoNodes;
    bool m_isReady = false;
    SagaMapManager::NodeRow m_currentlySelectedNode;
    ChapterPtr m_chapter;
    EventTheme m_currentTheme = EventTheme::Default;
    size_t m_shownNodes = 0;
};
