/*
 * Runs the hub screen for the current photo event: one tab per prompt, the selected prompt's
 * details, the ways into the studio, voting and leaderboard, and the paying out of finished
 * entries. Entering, regaining focus and each schedule update lead to PopulatePhotoEvent, which
 * rebuilds the sorted prompt list only if the event changed and then redraws through
 * OnTabSelected. Tabs don't know the screen; they raise a shared static event that it subscribes
 * to between OnViewEnter and OnViewExit. Claims run beside this in one routine, and m_claiming
 * both stops a second one and blocks the ways out to the studio, voting and leaderboard until it
 * ends.
 */
#include "game/events/photo/PvpHubScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/Selectable.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/DebugLeaderboardParams.h"
#include "game/app/params/PhotoStudioParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/events/photo/PhotoEventPopups.h"
#include "game/events/photo/PhotoEventRecords.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/EventServices.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/IPhotoLibrary.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/TimeModel.h"
#include "game/model/items/InventoryManager.h"
#include "game/progression/FeatureManager.h"
#include "game/rewards/RewardManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(HubTab)
VELMORA_TYPE(PvpHubScreen)

namespace {

// One event shared by every tab, carrying the tab's index and whether to redraw even if that index
// is already selected.
Resettable<Event<int, bool>> s_onTabSelected;

PhotoEventManager* Events() {
    return GameContext::Instance()->PhotoEventManager.Get();
}

// Also false while there is no feature manager, so callers then leave the hub instead of drawing
// it.
bool EventsAvailable() {
    const auto& features = GameContext::Instance()->FeatureManager;
    return features && features->IsFeatureAvailable(Game::Features::Features::Events);
}

// The entry the manager holds for a prompt, or null. It may already be collected, which the sorter
// checks for. A prompt whose event isn't resolved is looked up by the event id in its own data.
UserEventPhotoPtr PendingOf(const PhotoEventPromptPtr& prompt) {
    if (!prompt || !Events()) return nullptr;
    const std::string eventID = prompt->Event() ? prompt->Event()->EventID() : prompt->EventData()->EventID;
    return Events()->GetPendingPhotoForPrompt(eventID, prompt->PromptID());
}

int TicketCost() {
    return BalancingSettings::Current().EventSettings.EventTicketCost;
}

}  // namespace

// The animator and the selected object are optional, so ChangeState has to cope without either.
void HubTab::Describe(Type<HubTab>& type) {
    type.Required("baseObject", &HubTab::m_baseObject)
        .Required("calculatingOverlay", &HubTab::m_calculatingOverlay)
        .Optional("selectedObject", &HubTab::m_selectedObject)
        .Optional("tabAnimator", &HubTab::m_tabAnimator)
        .Required("button", &HubTab::m_button)
        .Method("SelectTab", &HubTab::SelectTab);
}

Event<int, bool>& HubTab::TabSelected() {
    return *s_onTabSelected;
}

// Passes false for the force flag, so choosing the tab that is already current changes nothing.
void HubTab::SelectTab() {
    TabSelected().Raise(m_tabID, false);
}

// Splits the state into two independent flags. CalculatingSelected, for example, shows the
// overlay, sets the animator's "Selected" and disables the button; Calculating shows the overlay
// but leaves the button usable.
void HubTab::ChangeState(TabState state) {
    const bool selected = state == TabState::Active || state == TabState::CalculatingSelected;
    const bool calculating = state == TabState::Calculating || state == TabState::CalculatingSelected;
    m_baseObject->SetActive(true);
    m_calculatingOverlay->SetActive(calculating);
    m_button->SetInteractable(!selected);
    if (m_tabAnimator) m_tabAnimator->SetBool("Selected", selected);
    EngineUtils::SetActiveSafe(m_selectedObject, selected);
    m_currentState = state;
}

void PvpHubScreen::Describe(Type<PvpHubScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("tabs", &PvpHubScreen::m_tabs)
        .Required("selectedPromptComposites", &PvpHubScreen::m_selectedPromptComposites)
        .Required("photoEventComposite", &PvpHubScreen::m_photoEventComposite)
        .Optional("themeComposite", &PvpHubScreen::m_themeComposite)
        .Optional("themedEventComposite", &PvpHubScreen::m_themedEventComposite)
        .Required("entryCostComposite", &PvpHubScreen::m_entryCostComposite)
        .Required("leaderboardDisplay", &PvpHubScreen::m_leaderboardDisplay)
        .Required("noPromptsCover", &PvpHubScreen::m_noPromptsCover)
        .Method("GoToEventPhoto", &PvpHubScreen::GoToEventPhoto)
        .Method("GoToVoting", &PvpHubScreen::GoToVoting)
        .Method("GoToLeaderboard", &PvpHubScreen::GoToLeaderboard)
        .Method("GoToDebugLeaderboard", &PvpHubScreen::GoToDebugLeaderboard)
        .Method("Back", &PvpHubScreen::PerformCustomBackBehaviour);
}

const PhotoEventPromptHubSorter& PhotoEventPromptHubSorter::Sorter() {
    static const PhotoEventPromptHubSorter sorter;
    return sorter;
}

// Negative puts a first. Prompts with an event lead, then those without an entry, then entries not
// yet collected, then collected ones; within the last two groups the entry due sooner wins. Two
// prompts without an event, or two without an entry, compare equal.
int PhotoEventPromptHubSorter::Compare(const PhotoEventPromptPtr& a, const PhotoEventPromptPtr& b) const {
    const bool aHasEvent = a && a->Event(), bHasEvent = b && b->Event();
    if (aHasEvent != bHasEvent) return aHasEvent ? -1 : 1;
    if (!aHasEvent) return 0;
    const auto pendingA = PendingOf(a), pendingB = PendingOf(b);
    if (!pendingA || !pendingB) return (pendingA != nullptr) - (pendingB != nullptr);
    if (pendingA->Collected != pendingB->Collected) return pendingA->Collected ? 1 : -1;
    // An entry without a collection timer counts as due now.
    const auto due = [](const UserEventPhoto& photo) {
        return photo.CollectionTimeModel ? photo.CollectionTimeModel->RemainingSeconds() : 0;
    };
    // Gives the sign without subtracting the times: 30 seconds against 90 gives 0 - 1 = -1, so a
    // comes first.
    return (due(*pendingA) > due(*pendingB)) - (due(*pendingA) < due(*pendingB));
}

// Subscribes before the availability check, so both subscriptions exist even when the screen is
// about to quit; OnViewExit drops them on either path.
void PvpHubScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    HubTab::TabSelected().Subscribe(this, &PvpHubScreen::OnTabSelected);
    if (Events()) Events()->OnPhotoEventsUpdated.Subscribe(this, &PvpHubScreen::OnEventsUpdated);
    if (!EventsAvailable()) {
        StartRoutine(QuitAfterEnter());
        return;
    }
    StartClaims();
    // Must be reset before PopulatePhotoEvent, which selects whatever index is stored here.
    m_currentPromptIndex = 0;
    PopulatePhotoEvent(Events() && Events()->CurrentEvent() && Events()->CurrentEvent()->Active());
    m_leaderboardDisplay->ShowLeaderboardInformation();
    ShowTheme();
    if (Events()) StartRoutine(Events()->GetQueue());
}

// Without a themed event the default theme is shown and the themed composite is left as it was.
void PvpHubScreen::ShowTheme() {
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    const ThemedEventPtr themed = schedule ? schedule->ThemedEvent : nullptr;
    if (m_themeComposite) m_themeComposite->Show(themed ? themed->Theme() : EventTheme::Default);
    if (themed && m_themedEventComposite) m_themedEventComposite->Show(themed);
}

void PvpHubScreen::OnViewExit() {
    HubTab::TabSelected().Unsubscribe(this);
    if (Events()) Events()->OnPhotoEventsUpdated.Unsubscribe(this);
    // Stops a redraw still waiting its two frames from running on a screen that has been left;
    // clearing the handle lets the next entry schedule one again.
    if (m_pendingUpdate) StopRoutine(m_pendingUpdate);
    m_pendingUpdate = nullptr;
    VOSKUIScreen::OnViewExit();
}

// Keeps the selected tab, as the index isn't reset here, but redraws its state and the ticket
// cost.
void PvpHubScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    if (!EventsAvailable()) {
        Trigger("GoToSanctuary");
        return;
    }
    PopulatePhotoEvent(Events() && Events()->CurrentEvent() && Events()->CurrentEvent()->Active());
    m_leaderboardDisplay->ShowLeaderboardInformation();
}

void PvpHubScreen::PerformCustomBackBehaviour() {
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    Trigger(schedule && schedule->ThemedEvent ? "GoToEventHub" : "GoToSanctuary");
}

Routine PvpHubScreen::QuitAfterEnter() {
    // The flow is still moving into this screen when the routine starts, so the trigger waits
    // until that transition is over.
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    Trigger("GoToSanctuary");
}

void PvpHubScreen::OnEventsUpdated() {
    // Several updates within the two-frame wait share one redraw.
    if (!m_pendingUpdate) m_pendingUpdate = StartRoutine(UpdateEventsRoutine());
}

// The schedule tells of a change while it is still rebuilding: the hub redraws once it has settled.
Routine PvpHubScreen::UpdateEventsRoutine() {
    co_await WaitFrames(2);
    // Cleared before the redraw, so an update raised while redrawing schedules a new one instead
    // of being dropped.
    m_pendingUpdate = nullptr;
    UpdateEvents();
}

void PvpHubScreen::UpdateEvents() {
    if (!EventsAvailable()) {
        Trigger("GoToSanctuary");
        return;
    }
    PopulatePhotoEvent(Events() && Events()->CurrentEvent() && Events()->CurrentEvent()->Active());
    // Entries may have become collectable with the change; this does nothing if claims are already
    // running.
    StartClaims();
}

bool PvpHubScreen::IsEventValid() const {
    const auto event = Events() ? Events()->CurrentEvent() : nullptr;
    if (!event) {
        Log::Error(LogID::SCHEDULED_EVENTS, "no photo event found");
        return false;
    }
    // An event without an end time is treated like one that is over.
    if (!event->EndTime() || event->EndTime()->IsComplete()) {
        Log::Error(LogID::SCHEDULED_EVENTS, "Photo event has already wrapped up");
        return false;
    }
    return true;
}

// Pass true only when the manager has a current event, since it is then used unchecked; the
// callers work out the flag that way. When false, the cover goes up and everything beneath keeps
// its last content.
void PvpHubScreen::PopulatePhotoEvent(bool active) {
    m_noPromptsCover->SetActive(!active);
    if (!active) return;
    const auto& event = Events()->CurrentEvent();
    // The list is kept while the event is the same, so tabs don't change places when an entry is
    // made or collected and the stored index still means the same prompt.
    if (m_eventPrompts.empty() || !m_eventPrompts.front()->Event() ||
        m_eventPrompts.front()->Event()->ID() != event->ID()) {
        Initialise();
    }
    // Forced, because the index equals the current one and would otherwise return early without
    // redrawing.
    OnTabSelected(m_currentPromptIndex, true);
    if (const auto frame = Frame()) frame->RefreshCurrencies();
    m_entryCostComposite->SetCostData(Utils::MakeCostContainer(PhotoEventRules::TicketItem, TicketCost()));
    m_photoEventComposite->Show(event);
}

void PvpHubScreen::Initialise() {
    m_eventPrompts = Events()->CurrentPrompts();
    // Stable, so prompts that compare equal keep the order the manager gave them.
    std::ranges::stable_sort(m_eventPrompts, PhotoEventPromptHubSorter::Sorter());
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        const bool used = i < m_eventPrompts.size();
        m_tabs[i]->Object().SetActive(used);
        // The tab's id is its place in the sorted list, which is the index it later raises and
        // OnTabSelected looks up.
        if (used) m_tabs[i]->Initialise(static_cast<int>(i));
    }
    m_photoEventComposite->Show(Events()->CurrentEvent());
}

void PvpHubScreen::OnTabSelected(int index, bool force) {
    if (index == m_currentPromptIndex && !force) return;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        if (i >= m_eventPrompts.size()) {
            m_tabs[i]->Object().SetActive(false);
            continue;
        }
        m_tabs[i]->Object().SetActive(true);
        // Bit 1 means selected and bit 2 means an entry exists: a selected prompt with an entry
        // gives 1 + 2 = 3. The cast below relies on TabState numbering its values this way, so
        // reordering that enum breaks the tabs.
        int state = static_cast<int>(i) == index ? 1 : 0;
        if (PendingOf(m_eventPrompts[i])) state += 2;
        m_tabs[i]->ChangeState(static_cast<HubTab::TabState>(state));
        m_tabs[i]->Show(m_eventPrompts[i]);
    }
    if (index >= 0 && static_cast<std::size_t>(index) < m_eventPrompts.size()) {
        for (const auto& composite : m_selectedPromptComposites)
            composite->Show(m_eventPrompts[static_cast<std::size_t>(index)]);
    }
    m_currentPromptIndex = index;
}

// Tickets are only checked here, not spent; with a cost of 5 and 4 held, the popup opens instead
// of the studio.
void PvpHubScreen::GoToEventPhoto() {
    if (!IsEventValid() || m_claiming) return;
    if (m_currentPromptIndex < 0 || static_cast<std::size_t>(m_currentPromptIndex) >= m_eventPrompts.size()) return;
    const auto* inventory = GameContext::Instance()->InventoryManager.Get();
    if (!inventory || inventory->GetItemQuantity(PhotoEventRules::TicketItem) < TicketCost()) {
        Trigger("NotEnoughEventEnergyPopup");
        return;
    }
    const auto& prompt = m_eventPrompts[static_cast<std::size_t>(m_currentPromptIndex)];
    // Set before the studio is triggered, so the event's requirement is in place when that screen
    // opens.
    if (const auto requirements = AsInterface<IPhotoRequirements>(GameContext::Instance()->PhotoRequirementManager)) {
        requirements->SetPhotoEventAsRequirement(*Events()->CurrentEvent(), *prompt->EventData());
    }
    ANXTracking::SendPvPLevelStart(prompt->EventData()->EventID, prompt->PromptID());
    Trigger("GotoPhotoCustomiseScreen",
            std::make_shared<PhotoStudioParams>(prompt->PhotoSpotID(), nullptr, prompt->EventData()));
}

void PvpHubScreen::GoToVoting() {
    if (!IsEventValid() || m_claiming) return;
    if (Events()->VotingQueue().empty()) {
        Log::Error(LogID::DATA, "No photos downloaded in vote queue");
        return;
    }
    Trigger("GoToVoting");
}

void PvpHubScreen::GoToLeaderboard() {
    if (!m_claiming) Trigger("GoToLeaderboard");
}

void PvpHubScreen::GoToDebugLeaderboard() {
    OpenDebugLeaderboard();
}

void PvpHubScreen::OpenDebugLeaderboard() {
    const auto& events = GameContext::Instance()->PhotoEventManager;
    if (!events || !events->CurrentEvent()) return;
    // The game server ranks a photo event's entries under its leaderboard, and knows no ranking of the event's own id.
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    // With leaderboard 12 running beside event 40, this opens 12; 40 is used only when no
    // leaderboard is current.
    const int id =
        schedule && schedule->CurrentLeaderboard ? schedule->CurrentLeaderboard->ID() : events->CurrentEvent()->ID();
    FlowManager::Instance()->Trigger(std::string(DebugLeaderboardParams::Trigger),
                                     std::make_shared<DebugLeaderboardParams>(id));
}

void PvpHubScreen::StartClaims() {
    if (m_claiming) return;
    // Set before the routine starts, so another call finds it taken even if the routine hasn't run
    // yet.
    m_claiming = true;
    StartRoutine(TryClaimPendingReward());
}

Routine PvpHubScreen::TryClaimPendingReward() {
    // Holds the frame's currency display during the claims. Each way out of the loop, the break
    // included, reaches the release and refresh at the end.
    if (const auto frame = Frame()) frame->SetPauseCurrencyRefresh(true);
    // A snapshot: entries that become collectable during the loop wait for the next StartClaims.
    const auto ready = Events() ? Events()->GetCollectableRewards() : std::vector<UserEventPhotoPtr>{};
    for (const auto& entry : ready) {
        auto* feed = AsInterface<IPhotoLibrary>(GameContext::Instance()->PhotoFeedManager).Get();
        if (feed) feed->TryGetPhoto(feed->GetPhoto(entry->ID));
        VOSK::Online::VOSKEventsService::SubmitPhotoResponseData reply;
        {
            // The surrounding braces end the input block as soon as the reply is in, before the
            // popup opens and needs input.
            const EnableInputScope blockInput(
                false,
                Format("PvpHubScreen: Claim Pending Reward[{0}, {1}, {2}]", entry->ID, entry->EventID, entry->PromptID),
                false, 0.5f);
            reply = co_await VOSK::Online::GetService<VOSK::Online::VOSKEventsService>()->RequestClaimPhoto(entry->ID);
        }
        // A failed claim shows no popup and moves on to the next entry; a later run can pick it up
        // if the manager still lists it.
        if (!reply.Successful) continue;
        const auto& schedule = GameContext::Instance()->ScheduledEventManager;
        if (schedule) {
            schedule->RefreshLeaderboardEvent(true);
            const auto entered = UserEventPhoto::FromReply(reply.EventPhoto);
            // The reply's leaderboard takes precedence over the one in the local entry, and it is
            // marked only if it is still the current one.
            const int leaderboard = entered ? entered->Leaderboard : entry->Leaderboard;
            if (schedule->CurrentLeaderboard && schedule->CurrentLeaderboard->ID() == leaderboard) {
                schedule->MarkLeaderboardAsSubmitted(leaderboard);
            }
        }
        auto params = std::make_shared<PhotoEventSubmissionRewardsPopup::EnterParams>();
        params->ReceivedReward = reply.Reward;
        params->Photo = entry;
        // Opened once the screens are still; a trigger that the flow refuses ends the claims here, as no popup will
        // come to close, and a later entry or event change claims the rest.
        const auto opened = std::make_shared<bool>(false);
        co_await RewardManager::OpenView("GoToSubmissionRewards", params, "PhotoEventSubmissionRewardsPopup", opened);
        if (!*opened) break;
        // Holds the loop until the popup is gone or inactive, so rewards are shown one at a time.
        co_await WaitWhile([] {
            const auto popup = FlowManager::Instance()->GetUIPopup("PhotoEventSubmissionRewardsPopup");
            return popup && popup->Object().IsActiveInHierarchy();
        });
    }
    if (const auto frame = Frame()) {
        frame->SetPauseCurrencyRefresh(false);
        frame->RefreshCurrencies();
    }
    m_claiming = false;
}
