#pragma once

#include "game/app/views/VOSKUIScreen.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/chapters/ChapterViews.h"
#include "game/rewards/ReceivedReward.h"

class VOSKButton;
class TextGraphic;
class PhotoNodeSelectScreen;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// One node on the chapter's path: its number, whether it is open, and its best grade.
class PhotoNodeUIComponent : public Component {
public:
    static void Describe(Type<PhotoNodeUIComponent>& type);

    void Init(const Handle<PhotoNodeSelectScreen>& screen, SagaMapManager::NodeRow node);
    void SetSelected(bool selected);
    void ButtonOnClick();

    const SagaMapManager::NodeRow& SagaNode() const { return m_sagaNode; }

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_number;
    Handle<SceneObject> m_lockedUI, m_unlockedUI, m_selectedNodeUI, m_gradedUI;
    Handle<TextGraphic> m_gradeText;
    Handle<PhotoNodeSelectScreen> m_photoNodeSelectScreen;
    SagaMapManager::NodeRow m_sagaNode;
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

    const SagaMapManager::NodeRow& SelectedNode() const { return m_currentlySelectedNode; }
    const std::vector<Handle<PhotoNodeUIComponent>>& Nodes() const { return m_photoNodes; }

private:
    void OnCreate() override;
    void ShowInfoPanel();
    Routine Simulate(SagaMapManager::NodeRow node);
    /// The photo energy that a replay took, and the end of its play.
    static void SendSimulateANX(const Balancing::SagaMapNodeData& node, const ReceivedReward& reward);

    Handle<ChapterComposite> m_chapterComposite;
    Handle<PhotoNodeUIComponent> m_nodeTemplate;
    Handle<SceneObject> m_infoPanel, m_emptyState;
    Handle<Ombrel::UI::LocaliseTextBase> m_chapterText, m_levelText, m_lockedText;
    Handle<TextGraphic> m_gradeText;
    Handle<VOSKButton> m_playButton, m_simulateButton;

    std::vector<Handle<PhotoNodeUIComponent>> m_photoNodes;
    SagaMapManager::NodeRow m_currentlySelectedNode;
    ChapterPtr m_chapter;
};
