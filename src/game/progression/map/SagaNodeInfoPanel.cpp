/*
 * Shows the chosen map node on a panel and starts its two actions, taking its photo or replaying
 * its rewards. Init stores the node and redraws at once or through a fade, and progress on that
 * same node redraws it again. The buttons' state comes from CanGoNow and CanSimulate, which the
 * click handlers ask again before acting. Both actions run as routines with their own copy of the
 * row, so a new choice on the map does not change a flow under way.
 */
#include "game/progression/map/SagaNodeInfoPanel.h"
#include "game/app/params/PhotoStudioParams.h"
#include "game/marketing/analytics/ANXTracking.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollView.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/IConversations.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/frame/FramePhotoToggle.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/hud/helpers/Utils.h"
#include "game/model/IPhotoScore.h"
#include "game/model/PhotoRequirements.h"
#include "game/progression/SagaMapScreen.h"
#include "game/progression/nodes/SagaMapNodeViews.h"
#include "game/rewards/RewardManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(SagaNodeInfoPanel)

namespace {

SagaMapManager* Saga() {
    const auto& saga = GameContext::Instance()->SagaMapManager;
    return saga ? saga.Get() : nullptr;
}

}  // namespace

void SagaNodeInfoPanel::Describe(Type<SagaNodeInfoPanel>& type) {
    type.Required("nodeDataComposite", &SagaNodeInfoPanel::m_nodeDataComposite)
        .Optional("costComposite", &SagaNodeInfoPanel::m_costComposite)
        .Required("goNowButton", &SagaNodeInfoPanel::m_goNowButton)
        .Required("simulateButton", &SagaNodeInfoPanel::m_simulateButton)
        .Optional("lockedErrorUI", &SagaNodeInfoPanel::m_lockedErrorUI)
        .Optional("requiredBlueprint", &SagaNodeInfoPanel::m_requiredBlueprint)
        .Optional("requirementsScrollRect", &SagaNodeInfoPanel::m_requirementsScrollRect)
        .Optional("rectsForContentSizeFitterFixing", &SagaNodeInfoPanel::m_rectsForContentSizeFitterFixing)
        .Optional("canvasGroup", &SagaNodeInfoPanel::m_canvasGroup)
        .Optional("animationTime", &SagaNodeInfoPanel::m_animationTime)
        .Method("_OnGoNowClicked", &SagaNodeInfoPanel::_OnGoNowClicked)
        .Method("_OnSimulateClicked", &SagaNodeInfoPanel::_OnSimulateClicked);
}

void SagaNodeInfoPanel::OnCreate() {
    if (m_requiredBlueprint) m_requiredBlueprint->SetActive(false);
    if (auto* saga = Saga()) saga->OnNodeProgressChanged.Subscribe(this, &SagaNodeInfoPanel::OnProgressChanged);
}

void SagaNodeInfoPanel::OnDestroy() {
    // Tests the context itself, which Saga() takes for granted, because the panel may be destroyed
    // when the context is already gone.
    if (const auto& context = GameContext::Instance(); context && context->SagaMapManager) {
        context->SagaMapManager->OnNodeProgressChanged.Unsubscribe(this);
    }
}

void SagaNodeInfoPanel::OnEnable() {
    ResetRequirementsScroll();
}

void SagaNodeInfoPanel::OnProgressChanged(const SagaMapManager::NodeRecord& node) {
    // Progress on other nodes is ignored, as nothing of theirs is on the panel.
    if (node && m_nodeData && node->NodeID == m_nodeData->Id) UpdateView();
}

void SagaNodeInfoPanel::FixContentSizeFitters() {
    for (const auto& rect : m_rectsForContentSizeFitterFixing) {
        if (rect) Utils::FixContentSizeFitter(RectTransform::Of(*rect));
    }
}

void SagaNodeInfoPanel::ResetRequirementsScroll() {
    if (m_requirementsScrollRect) m_requirementsScrollRect->SetNormalisedPosition(Vertical, 1);
}

void SagaNodeInfoPanel::Init(const Handle<SagaMapScreen>& screen, NodeRow row, bool playAnimation) {
    m_sagaMapScreen = screen;
    // Stored at once even when the view fades, so the click handlers follow the new node while the
    // old one is still fading out.
    m_nodeData = row;
    // A swap still running is stopped first; otherwise two fades would pull at the same alpha, and
    // the older one would clear the newer one's handle when it ended.
    if (m_panelRoutine) CoroutineManager::Instance()->StopScheduledEnumerator(m_panelRoutine);
    m_panelRoutine = nullptr;
    if (!playAnimation || !m_canvasGroup) {
        // A swap stopped halfway may have left the group at, say, 0.4, so full opacity is restored
        // by hand.
        if (m_canvasGroup) m_canvasGroup->SetAlpha(1);
        ResetRequirementsScroll();
        UpdateView();
        return;
    }
    m_panelRoutine = CoroutineManager::Instance()->RegisterScheduledEnumerator(Swap(std::move(row)));
}

// The view is drawn from m_nodeData, not from the parameter; both name the same node, since Init
// stops the running swap whenever it changes the field. Scroll and contents change while alpha is
// 0, out of sight. With the default time of 0.3 the two fades take 0.6 together.
Routine SagaNodeInfoPanel::Swap(NodeRow /*row*/) {
    co_await Tween::Alpha(m_canvasGroup, 0.0f, m_animationTime);
    ResetRequirementsScroll();
    UpdateView();
    co_await Tween::Alpha(m_canvasGroup, 1.0f, m_animationTime);
    // Clears the handle so that a later Init does not try to stop a finished routine.
    m_panelRoutine = nullptr;
}

bool SagaNodeInfoPanel::CanGoNow() const {
    return m_nodeData && Saga() && Saga()->IsNodeUnlocked(*m_nodeData);
}

bool SagaNodeInfoPanel::CanSimulate() const {
    // Grade 0 is the best one: a node graded 1, or a negative value for no grade, cannot be
    // replayed. The manager must also hold a record for the node.
    return m_nodeData && SagaNodeRules::BestGrade(*m_nodeData) == 0 && Saga() && Saga()->GetNode(m_nodeData->Id);
}

void SagaNodeInfoPanel::UpdateView() {
    if (!m_nodeData) return;
    m_nodeDataComposite->Show(m_nodeData);
    // What one photo costs, which the settings may have changed since the panel was made.
    if (m_costComposite) {
        m_costComposite->SetCostData(
            Utils::MakeCostContainer(EnergyType::Photo, BalancingSettings::Current().PhotoSettings.SubmitEnergyCost));
    }
    const bool unlocked = CanGoNow();
    m_goNowButton->SetInteractable(unlocked);
    if (m_lockedErrorUI) m_lockedErrorUI->SetActive(!unlocked);
    m_simulateButton->SetInteractable(CanSimulate());
}

void SagaNodeInfoPanel::_OnGoNowClicked() {
    // Asked again here, as the node's state or the choice may have changed since the button was
    // last drawn.
    if (!CanGoNow()) return;
    const NodeRow row = m_nodeData;
    // The requirement is set before the flow starts, so it is in place by the time a photo screen
    // opens.
    AsInterface<IPhotoRequirements>(GameContext::Instance()->PhotoRequirementManager)->SetMapNodeAsRequirement(row);
    if (const auto& frame = GameContext::Instance()->Frame; frame && frame->CustomizePhotoToggle()) {
        frame->CustomizePhotoToggle()->AllowPhotoButton(true);
    }
    StartRoutine(StartPhotoFlow(row));
}

// The row is taken by value because the routine outlives the click: the story may run for a while,
// and Init can replace m_nodeData meanwhile. The manager's pointer is used only before the first
// wait.
Routine SagaNodeInfoPanel::StartPhotoFlow(NodeRow row) {
    auto* saga = Saga();
    if (saga) {
        saga->CurrentNode = row;
        saga->PhotoTaskReturnTrigger = "GoToSagaMap";
    }
    ANXTracking::SendSagaMapStartedEvent(*row);
    if (const auto photos = AsInterface<IPhotoScore>(GameContext::Instance()->PhotoManager)) {
        photos->SetPlayerStartedTakingPhoto(true);
    }
    // A node not yet passed tells its story first, and the studio opens once the map is back on top.
    if (saga && !saga->IsNodeCompleted(row->Id) && !row->BeforeFlowConversationID.empty()) {
        co_await IConversations::Trigger(row->BeforeFlowConversationID);
        co_await WaitUntil([] { return FlowManager::Instance()->CurrentViewName() == SagaMapScreen::ScreenName; });
    }

    // A node that names no spot lets the player pick one; otherwise the studio opens directly at
    // the node's spot.
    if (row->PhotoSpotID.empty()) {
        FlowManager::Instance()->Trigger("PhotoSpotSelectScreen");
        co_return;
    }
    auto params = std::make_shared<PhotoStudioParams>(row->PhotoSpotID, row, nullptr);
    if (m_sagaMapScreen) {
        // The transition is handed over rather than awaited, so this routine ends while it plays.
        // Without a screen, the flow trigger takes the same parameters.
        CoroutineManager::Instance()->RegisterScheduledEnumerator(m_sagaMapScreen->PhoneTransition(std::move(params)));
    } else {
        FlowManager::Instance()->Trigger("GotoPhotoCustomiseScreen", std::move(params));
    }
}

void SagaNodeInfoPanel::_OnSimulateClicked() {
    if (CanSimulate()) StartRoutine(GetPhotoNodeSimulationReward(m_nodeData));
}

Routine SagaNodeInfoPanel::GetPhotoNodeSimulationReward(NodeRow row) {
    const auto frame = GameContext::Instance()->Frame;
    // Holds the currency display still until the reply is in. The frame is kept in a local so that
    // the one paused is the one released below.
    if (frame) frame->SetPauseCurrencyRefresh(true);
    ANXTracking::SendSagaMapStartedEvent(*row);
    std::shared_ptr<ReceivedReward> reward;
    {
        // Input is off only inside this block. That stops a second tap from sending another
        // request during the wait, and it is back on before the reward flow, where the player may
        // need it.
        const EnableInputScope block(false, "PhotoNode Simulate: Give photo node rewards", true);
        // The player's own request: the server checks the grade and takes the photo's energy.
        reward = co_await VOSK::Online::GetService<VOSK::Online::VOSKPhotoNodeService>()->SimulatePhotoRewards(row->Id);
    }
    if (frame) {
        frame->SetPauseCurrencyRefresh(false);
        // One refresh after the release brings the display up to date, whether or not the request
        // was granted.
        frame->RefreshCurrencies();
    }
    // A refused replay took no energy, so only a paid one is reported.
    if (reward) ANXTracking::OnPhotoEnergySpent("level_sweep");
    // An accepted replay that paid nothing opens no reward flow. With SoftCurrency 0 and two items
    // it does open; with 0 and no items it does not, though the energy has been reported.
    if (reward && (reward->SoftCurrency > 0 || !reward->Items.empty())) {
        co_await RewardManager::WaitForRewardFlow(*reward, reward->CatID);
    }
}
