#include "game/progression/nodes/PhotoNodeSelectScreen.h"
#include "game/marketing/analytics/ANXTracking.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/photo/scoring/PhotoManager.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/rewards/ReceivedReward.h"
#include "game/rewards/RewardManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(PhotoNodeUIComponent)
VELMORA_TYPE(PhotoNodeSelectScreen)

namespace {

SagaMapManager& Saga() {
    return *GameContext::Instance()->SagaMapManager;
}

/// "A" for the top grade, then "B", "C" and "D"; empty for a node never passed.
std::string GradeLetter(int grade) {
    return grade < 0 ? "" : std::string(1, static_cast<char>('A' + std::min(grade, 3)));
}

int GradeOf(const SagaMapManager::NodeRow& node) {
    const auto record = node ? Saga().GetNode(node->Id) : nullptr;
    return record ? record->BestSubmittedPhotoGrade : -1;
}

}  // namespace

void PhotoNodeUIComponent::Describe(Type<PhotoNodeUIComponent>& type) {
    type.Required("number", &PhotoNodeUIComponent::m_number)
        .Required("lockedUI", &PhotoNodeUIComponent::m_lockedUI)
        .Required("unlockedUI", &PhotoNodeUIComponent::m_unlockedUI)
        .Required("selectedNodeUI", &PhotoNodeUIComponent::m_selectedNodeUI)
        .Required("gradedUI", &PhotoNodeUIComponent::m_gradedUI)
        .Required("gradeText", &PhotoNodeUIComponent::m_gradeText)
        .Method("ButtonOnClick", &PhotoNodeUIComponent::ButtonOnClick);
}

void PhotoNodeUIComponent::Init(const Handle<PhotoNodeSelectScreen>& screen, SagaMapManager::NodeRow node) {
    m_photoNodeSelectScreen = screen;
    m_sagaNode = std::move(node);
    const bool unlocked = Saga().IsNodeUnlocked(*m_sagaNode);
    m_number->UpdateParameters(m_sagaNode->ArcNodeID);
    m_lockedUI->SetActive(!unlocked);
    m_unlockedUI->SetActive(unlocked);
    const int grade = GradeOf(m_sagaNode);
    m_gradedUI->SetActive(grade >= 0);
    m_gradeText->SetText(GradeLetter(grade));
    SetSelected(false);
}

void PhotoNodeUIComponent::SetSelected(bool selected) {
    m_selectedNodeUI->SetActive(selected);
}

void PhotoNodeUIComponent::ButtonOnClick() {
    if (m_photoNodeSelectScreen && m_sagaNode) m_photoNodeSelectScreen->NodeOnClick(m_sagaNode);
}

void PhotoNodeSelectScreen::Describe(Type<PhotoNodeSelectScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("chapterComposite", &PhotoNodeSelectScreen::m_chapterComposite)
        .Required("nodeTemplate", &PhotoNodeSelectScreen::m_nodeTemplate)
        .Required("infoPanel", &PhotoNodeSelectScreen::m_infoPanel)
        .Required("emptyState", &PhotoNodeSelectScreen::m_emptyState)
        .Required("chapterText", &PhotoNodeSelectScreen::m_chapterText)
        .Required("levelText", &PhotoNodeSelectScreen::m_levelText)
        .Required("lockedText", &PhotoNodeSelectScreen::m_lockedText)
        .Required("gradeText", &PhotoNodeSelectScreen::m_gradeText)
        .Required("playButton", &PhotoNodeSelectScreen::m_playButton)
        .Required("simulateButton", &PhotoNodeSelectScreen::m_simulateButton)
        .Method("PlayOnClick", &PhotoNodeSelectScreen::PlayOnClick)
        .Method("SimulateNode", &PhotoNodeSelectScreen::SimulateNode)
        .Method("ExitOnClick", &PhotoNodeSelectScreen::ExitOnClick);
}

void PhotoNodeSelectScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    GameContext::Instance()->PhotoNodeSelectScreen = this;
}

void PhotoNodeSelectScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    const auto& chapters = BalancingManager::Get<ChapterBalancingData>();
    m_chapter = chapters.GetChapter(PlayerProfile::GetString(SagaMapManager::SelectedChapterKey));
    if (!m_chapter) m_chapter = Saga().CurrentChapter;
    if (!m_chapter) m_chapter = chapters.GetChapter(Saga().GetHighestPlayableNode()->ArcID);
    Saga().CurrentChapter = m_chapter;
    m_chapterComposite->Show(m_chapter);

    // The node to focus: the one just played, if it is in this chapter, or the furthest one open.
    const auto& nodes = BalancingManager::Get<SagaMapNodeBalancingData>();
    auto focus = nodes.GetDataByName(PlayerProfile::GetString(SagaMapManager::NodeToFocusKey));
    if (!focus || focus->ArcID != m_chapter->SagaArcID) {
        focus = m_chapter->SagaArcID < 0 ? Saga().GetHighestPlayableNodeForArc(m_chapter->SagaArcID)
                                         : Saga().GetHighestPlayableNode();
    }

    const auto rows = Saga().GetArcNodes(m_chapter->SagaArcID);
    SagaMapManager::NodeRow selected;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == m_photoNodes.size()) {
            m_photoNodes.push_back(i == 0 ? m_nodeTemplate
                                          : Instantiate(m_nodeTemplate, m_nodeTemplate->Object().Parent()));
        }
        m_photoNodes[i]->Object().SetActive(true);
        m_photoNodes[i]->Init(this, rows[i]);
        const auto& row = rows[i];
        if (focus &&
            (row->ArcID < focus->ArcID || (row->ArcID == focus->ArcID && row->ArcNodeID <= focus->ArcNodeID))) {
            selected = row;
        }
    }
    for (size_t i = rows.size(); i < m_photoNodes.size(); ++i) m_photoNodes[i]->Object().SetActive(false);

    // A chapter with nothing to choose says so, rather than showing an empty panel.
    m_emptyState->SetActive(!selected);
    m_currentlySelectedNode = nullptr;
    if (selected) {
        NodeOnClick(selected);
    } else {
        m_infoPanel->SetActive(false);
    }
}

void PhotoNodeSelectScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    if (m_chapter) m_chapterComposite->Show(m_chapter);
    if (m_currentlySelectedNode) ShowInfoPanel();
}

void PhotoNodeSelectScreen::NodeOnClick(const SagaMapManager::NodeRow& node) {
    m_currentlySelectedNode = node;
    for (const auto& ui : m_photoNodes) {
        if (ui->Object().IsActiveSelf()) ui->SetSelected(ui->SagaNode() && node && ui->SagaNode()->Id == node->Id);
    }
    ShowInfoPanel();
}

void PhotoNodeSelectScreen::ShowInfoPanel() {
    const auto& node = m_currentlySelectedNode;
    m_infoPanel->SetActive(node != nullptr);
    if (!node) return;
    if (node->ArcID < 0) {
        m_chapterText->SetKey(m_chapter->TitleStringKey);
    } else {
        m_chapterText->SetText("photo_node.chapter_title", node->ArcID);
    }
    m_levelText->SetText("photo_node.level_title", node->ArcNodeID);
    const bool unlocked = Saga().IsNodeUnlocked(*node);
    m_lockedText->Object().SetActive(!unlocked);
    const int grade = GradeOf(node);
    m_gradeText->Object().Parent()->SetActive(grade >= 0);
    m_gradeText->SetText(GradeLetter(grade));
    m_playButton->SetInteractable(unlocked);
    m_simulateButton->SetInteractable(grade == 0);
}

void PhotoNodeSelectScreen::PlayOnClick() {
    const auto node = m_currentlySelectedNode;
    if (!node || !Saga().IsNodeUnlocked(*node)) return;
    PlayerProfile::SetString(SagaMapManager::NodeToFocusKey, node->Id);
    Saga().CurrentNode = node;
    Saga().PhotoTaskReturnTrigger = "GoToPhotoNodeSelect";
    GameContext::Instance()->PhotoRequirementManager->SetMapNodeAsRequirement(node);
    ANXTracking::SendSagaMapStartedEvent(*node);
    // The studio's spot chooser opens for a node that names no spot.
    if (node->PhotoSpotID.empty()) {
        Trigger("PhotoSpotSelectScreen");
        return;
    }
    Trigger("GotoPhotoCustomiseScreen",
            std::make_shared<PhotoCustomiseScreen::EnterParams>(node->PhotoSpotID, node, nullptr));
}

void PhotoNodeSelectScreen::SimulateNode() {
    if (m_currentlySelectedNode && GradeOf(m_currentlySelectedNode) == 0) {
        StartRoutine(Simulate(m_currentlySelectedNode));
    }
}

Routine PhotoNodeSelectScreen::Simulate(SagaMapManager::NodeRow node) {
    const auto frame = GameContext::Instance()->Frame;
    if (frame) frame->SetPauseCurrencyRefresh(true);
    std::shared_ptr<ReceivedReward> reward;
    {
        const EnableInputScope block(false, "PhotoNode Simulate: Give photo node rewards", true);
        reward =
            co_await VOSK::Online::GetService<VOSK::Online::VOSKPhotoNodeService>()->SimulatePhotoRewards(node->Id);
    }
    if (reward) {
        SendSimulateANX(*node, *reward);
        co_await RewardManager::WaitForRewardFlow(*reward, reward->CatID);
    }
    if (frame) {
        frame->SetPauseCurrencyRefresh(false);
        frame->RefreshCurrencies();
    }
}

void PhotoNodeSelectScreen::SendSimulateANX(const Balancing::SagaMapNodeData& node, const ReceivedReward& reward) {
    ANXTracking::OnPhotoEnergySpent("level_sweep");
    const auto& photos = GameContext::Instance()->PhotoManager;
    ANXTracking::SendSagaMapEndedEvent(node, ANXTracking::LevelEndResult::Simulated, reward.XP,
                                       photos ? photos->PhotoLikes() : -1);
}

void PhotoNodeSelectScreen::ExitOnClick() {
    if (m_chapter && m_chapter->SagaArcID < 0) {
        Trigger("GoToSanctuary");
        return;
    }
    VoskFlowManager::Instance()->QueueTriggerAfterView("ChapterSelect", nullptr, std::string(ScreenName));
    Trigger("GoToSanctuary");
}
