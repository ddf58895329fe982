#pragma once

#include "game/app/views/VOSKUIScreen.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/chapters/ChapterViews.h"
#include "game/rewards/ReceivedReward.h"

class Animator;
class CostContainerComposite;
class VOSKButton;
class TextGraphic;
class PhotoNodeSelectScreen;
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

private:
    Handle<Animator> m_nodeCompletedFlavourUI;
    Handle<SceneObject> m_pathParent, m_pathToThisNode;
    Handle<Animator> m_pathToThisNodeAnimator;
};

/// One node on the chapter's path: its number, whether it is open, and its best grade. Its animator takes
/// "IntroState" (0 shut, 1 open, 2 passed), "CTA", and the triggers "Reset", "Complete" and "Unlock".
class PhotoNodeUIComponent : public Component {
public:
    static void Describe(Type<PhotoNodeUIComponent>& type);

    /// A node whose passing or opening is still to be played is shown as it was before.
    void Init(const Handle<PhotoNodeSelectScreen>& screen, SagaMapManager::NodeRow node, bool completeAnimPending,
              bool unlockAnimPending);
    void SetSelected(bool selected);
    void ButtonOnClick();
    void ResetAnimation();
    void PlayCompleteAnimation();
    void PlayUnlockAnimation();

    const SagaMapManager::NodeRow& SagaNode() const { return m_sagaNode; }
    const Handle<PhotoNodeFlavourVisualsComponent>& FlavourVisuals() const { return m_flavourVisuals; }
    /// 0 shut, 1 open, 2 passed, as shown now.
    int IntroState() const { return m_introState; }

private:
    void ShowState(int state);

    Handle<Ombrel::UI::LocaliseTextBase> m_number;
    Handle<SceneObject> m_lockedUI, m_unlockedUI, m_selectedNodeUI, m_gradedUI;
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
    void PlayOnClick();
    void SimulateNode();
    void ExitOnClick();
    /// The chapter after this one, on the same screen.
    void NextOnClick();

    /// False from each entry until the passing and opening that it plays have ended.
    bool IsReady() const { return m_isReady; }
    const SagaMapManager::NodeRow& SelectedNode() const { return m_currentlySelectedNode; }
    const std::vector<Handle<PhotoNodeUIComponent>>& Nodes() const { return m_photoNodes; }
    const Handle<PhotoNodeSelectInfoPanelUI>& InfoPanel() const { return m_infoPanel; }

private:
    void OnCreate() override;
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
    Handle<PhotoNodeUIComponent> m_nodeTemplate;
    Handle<PhotoNodeSelectInfoPanelUI> m_infoPanel;
    Handle<SceneObject> m_emptyState;
    Handle<Ombrel::UI::LocaliseTextBase> m_lockedText;
    Handle<TextGraphic> m_gradeText;
    Handle<VOSKButton> m_playButton;

    Handle<SceneObject> m_incomingCallOverlay, m_nextChapterButton;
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
};
