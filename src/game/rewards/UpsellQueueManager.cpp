/*
 * Holds prioritised popups until the home screen is in view and then shows one. View changes and
 * regained focus both end in StartDrain, which starts a single ShowNext routine if nothing holds
 * the queue back. ShowNext waits for the flow to settle, takes the last entry and sets
 * m_justShown, which makes OnViewEntered pass over the next view.
 */
#include "game/rewards/UpsellQueueManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/TutorialGate.h"
#include "game/app/views/AGameView.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/sanctuary/SanctuaryScreen.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(UpsellQueueManager)

void UpsellQueueManager::OnCreate() {
    GameContext::Instance()->UpsellQueueManager = this;
}

void UpsellQueueManager::OnFirstFrame() {
    if (const auto flow = FlowManager::Instance()) {
        flow->OnViewEnterEvent.Subscribe(this, &UpsellQueueManager::OnViewEntered);
    }
}

void UpsellQueueManager::QueueUpsell(QueueTrigger queueTrigger, bool exclusive) {
    if (queueTrigger.UpsellType == UpsellType::DailyLogin && TutorialGate::IsTutorialRunning()) return;
    if (exclusive) ClearUpsellsOfType(queueTrigger.UpsellType);
    // Keeps the queue in falling order of Priority, so the lowest number is at the back and shows
    // first. Adding 2 to [3, 1] gives [3, 2, 1]. An equal priority goes in front of those queued
    // earlier, which therefore show before it.
    const auto place = std::ranges::find_if(
        m_queue, [&](const QueueTrigger& queued) { return queued.Priority <= queueTrigger.Priority; });
    m_queue.insert(place, std::move(queueTrigger));
}

void UpsellQueueManager::ClearUpsellsOfType(UpsellType upsellType) {
    std::erase_if(m_queue, [=](const QueueTrigger& queued) { return queued.UpsellType == upsellType; });
}

void UpsellQueueManager::OnViewEntered(const Handle<UIView>& previous, const Handle<UIView>& entered) {
    const bool home = entered.As<SanctuaryScreen>() != nullptr;
    // The view that follows an entry is the entry's own, and the home that the opening cinematic hands over to
    // belongs to the tutorial.
    const bool mayShow = (previous || home) && !(previous && previous->ViewName() == "OpeningCinematicScreen") &&
                         CanTriggerUpsell() && !m_justShown && !NUFBlocked();
    if (!mayShow) {
        m_justShown = false;
        return;
    }
    const auto frame = AGameView::Frame();
    if (home && !TutorialGate::IsTutorialRunning() && !(frame && frame->ManualAnims())) StartDrain();
}

void UpsellQueueManager::OnSanctuaryFocusRegained() {
    StartDrain();
}

void UpsellQueueManager::StartDrain() {
    if (m_isDraining || m_queue.empty() || !CanTriggerUpsell() || NUFBlocked()) return;
    m_isDraining = true;
    StartRoutine(ShowNext());
}

void UpsellQueueManager::KillCoroutine() {
    StopAllRoutines();
    // A stopped routine never reaches its own reset, and with the flag left set StartDrain would
    // refuse every later call.
    m_isDraining = false;
}

Routine UpsellQueueManager::ShowNext() {
    const auto flow = FlowManager::Instance();
    // A trigger fired during a transition would be lost.
    co_await WaitUntil([flow] { return flow->CurrentViewName() == "SanctuaryScreen" && !flow->IsTransitioning(); });
    m_isDraining = false;
    // The queue may have been cleared during the wait.
    if (m_queue.empty()) co_return;

    const QueueTrigger next = std::move(m_queue.back());
    m_queue.pop_back();
    // Set before the entry is shown, in case its view is entered during the calls below.
    m_justShown = true;
    if (next.DisplayTheUpsell) next.DisplayTheUpsell();
    if (!next.UpsellEnterParamsTriggerName.empty()) {
        flow->Trigger(next.UpsellEnterParamsTriggerName, next.UpsellViewEnterParams);
    }
}
