/*
 * Runs the photo event's screens: the reward for an entered photo, the voting on pairs, the
 * tickets earned by voting, and the leaderboard. Voting reads its pairs from the photo event
 * manager's queue, marks the chosen photo in place, sends the vote list after the last pair and
 * only then empties the queue, so that order matters. A successful send opens the ticket popup,
 * which can add a bonus for a watched video. The leaderboard popup hands over to a display, which
 * fills one panel per tier, and each panel fills its rows from the schedule's entries. Routines
 * that wait look again at what may have gone meanwhile.
 */
#include "game/events/photo/PhotoEventPopups.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/events/LeaderboardRecords.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/EventServices.h"
#include "game/hud/frame/CurrencyFlyUpComponent.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/IPhotoLibrary.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/TimerUI.h"
#include "game/model/VOSKUser.h"
#include "game/model/photos/PhotoData.h"
#include "game/rewards/RewardManager.h"
#include "game/rewards/RewardViews.h"
#include "lib/backend/core/identity/User.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(PhotoEventSubmissionRewardsPopup)
VELMORA_TYPE(HideWhenVoteComponent)
VELMORA_TYPE(VoteComposite)
VELMORA_TYPE(EventVotingScreen)
VELMORA_TYPE(EventEnergyRewardPopup)
VELMORA_TYPE(LeaderboardEntryDisplay)
VELMORA_TYPE(OLDLeaderboardEntry)
VELMORA_TYPE(LeaderboardRewardTierDisplay)
VELMORA_TYPE(LeaderboardDisplay)
VELMORA_TYPE(LeaderboardPopup)
VELMORA_TYPE(NotEnoughEventEnergyPopup)

namespace {

// Both the availability check and the launch use this one placement, so the button is offered for
// the same video that it plays.
constexpr std::string_view DoubleTicketsPlacement = "ivi_double_event_tokens";
constexpr std::string_view DoubleTicketsCTA = "event_energy";

PhotoEventManager* Events() {
    return GameContext::Instance()->PhotoEventManager.Get();
}

VOSK::Online::VOSKEventsService* EventsService() {
    return VOSK::Online::GetService<VOSK::Online::VOSKEventsService>();
}

}  // namespace

// The prop template and the camera may be left out of the scene. Without the template, furniture
// is shown among the other items instead of in displays of its own.
void PhotoEventSubmissionRewardsPopup::Describe(Type<PhotoEventSubmissionRewardsPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Optional("uiCamera", &PhotoEventSubmissionRewardsPopup::m_uiCamera)
        .Required("photoComposite", &PhotoEventSubmissionRewardsPopup::m_photoComposite)
        .Required("rewardComposite", &PhotoEventSubmissionRewardsPopup::m_rewardComposite)
        .Required("rewardParent", &PhotoEventSubmissionRewardsPopup::m_rewardParent)
        .Optional("propTemplate", &PhotoEventSubmissionRewardsPopup::m_propTemplate)
        .Method("Collect", &PhotoEventSubmissionRewardsPopup::Collect)
        .Method("Flyup", &PhotoEventSubmissionRewardsPopup::Flyup);
}

// Parameters of another type leave the earlier ones in place, and with none at all the popup stays
// unfilled. The collected flag is cleared on each entry because the same popup object can be
// opened again.
void PhotoEventSubmissionRewardsPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    if (auto params = std::dynamic_pointer_cast<EnterParams>(viewEnterParams)) m_params = std::move(params);
    m_collected = false;
    if (!m_params) return;
    m_photoComposite->Show(m_params->Photo);
    if (m_params->ReceivedReward) InitialiseReward(m_params->ReceivedReward->ToRewardData());
    AnimateEntrance();
}

// Splits the reward in two: furniture gets a display per item, and everything else goes to the
// reward composite. The second part is kept in m_shownReward, from which Flyup later takes its
// amounts.
void PhotoEventSubmissionRewardsPopup::InitialiseReward(const Balancing::RewardData& reward) {
    const auto& items = BalancingManager::Get<ItemBalancingData>();
    std::vector<ItemQuantity> props, others;
    for (const ItemQuantity& item : reward.GetItemsList()) {
        // An item goes to the props only when its row exists, it is furniture and there is a
        // template. An id without a row therefore still appears, among the others.
        const auto row = items.GetItemFromID(item.ItemID);
        (row && row->CheckItemIsOfType(ItemTypeID::Furniture) && m_propTemplate ? props : others).push_back(item);
    }
    // The displays made for an earlier opening are used again.
    while (m_propDisplays.size() < props.size()) {
        m_propDisplays.push_back(Instantiate(m_propTemplate, m_rewardParent));
    }
    // Runs over all displays and not just the needed ones, so that leftovers are hidden: with
    // three displays from an earlier opening and one prop now, the first is filled and the other
    // two are switched off.
    for (std::size_t i = 0; i < m_propDisplays.size(); ++i) {
        m_propDisplays[i]->SetActive(i < props.size());
        const auto element = m_propDisplays[i]->GetComponentInChildren<RewardReusableElement>(Inactive::Include);
        if (i < props.size() && element) element->ShowItem(props[i].ItemID, props[i].Quantity);
    }
    m_shownReward = {};
    // The item list passed here is the one without props, since those already have their displays
    // and would otherwise appear twice.
    m_shownReward.Init(reward.RewardSC, reward.RewardPC, reward.RewardCatXPCurrency, reward.RewardXP, others,
                       reward.RewardCustomCatID, reward.RewardPhotoEnergy, reward.RewardBreedingCurrency);
    m_rewardComposite->Show(std::make_shared<const Balancing::RewardData>(m_shownReward));
}

// Each active child grows from nothing, the starts being spread over one second whatever their
// number. With four children the delays are 0, 0.25, 0.5 and 0.75 seconds, so the last one ends at
// 1.5. Without children the loop does not run, and nothing is divided by the zero count.
void PhotoEventSubmissionRewardsPopup::AnimateEntrance() {
    std::vector<Handle<SceneObject>> shown;
    for (const auto& child : m_rewardParent->Children()) {
        if (child->IsActiveSelf()) shown.push_back(child);
    }
    const float count = static_cast<float>(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->SetLocalScale(Vec3(0));
        Tween::Scale(*shown[i], Vec3(1), 0.75f).SetEase(Ease::OutBack).SetDelay(static_cast<float>(i) / count);
    }
}

// The flag lets one press through per opening; a second press would start the reward flow and the
// flight of currencies again.
void PhotoEventSubmissionRewardsPopup::Collect() {
    if (m_collected) return;
    m_collected = true;
    StartRoutine(LaunchRewardsPopup());
}

Routine PhotoEventSubmissionRewardsPopup::LaunchRewardsPopup() {
    // Decided before the wait below, since the answer chooses how the popup ends once the flow is
    // over. Without a reward it is false, and the popup ends through Flyup.
    const bool flowShowsIt =
        m_params && m_params->ReceivedReward && RewardManager::ShouldShowRewardPopup(*m_params->ReceivedReward);
    if (m_params && m_params->ReceivedReward) {
        co_await RewardManager::WaitForRewardFlow(*m_params->ReceivedReward, 0, std::nullopt, "", -1);
    }
    // The reward popup flies its own amounts; without it, they fly from here.
    if (flowShowsIt) {
        OnComplete();
    } else {
        Flyup();
    }
}

// Finds where a currency's flight starts: the visible element that shows it, or the reward parent
// when there is none. Elements that show an item are passed over, because an item's id could equal
// a currency's number.
Vec2 PhotoEventSubmissionRewardsPopup::IconPosition(CurrencyType currency) const {
    for (const auto& element : m_rewardComposite->Object().GetComponentsInChildren<RewardReusableElement>()) {
        if (element->Object().IsActiveInHierarchy() && !element->ShowsItem() &&
            element->ShownID() == static_cast<int>(currency)) {
            return Vec2(element->Object().Position());
        }
    }
    return Vec2(m_rewardParent->Position());
}

void PhotoEventSubmissionRewardsPopup::Flyup() {
    using Payout = CurrencyFlyUpComponent::EnterParams::Payout;
    CurrencyFlyUpComponent::EnterParams flight;
    const auto payout = [this](CurrencyType currency, int amount) {
        // A negative amount is sent as zero.
        return Payout{std::max(amount, 0), {IconPosition(currency)}};
    };
    flight.Payouts[CurrencyType::Soft] = payout(CurrencyType::Soft, m_shownReward.RewardSC);
    flight.Payouts[CurrencyType::Premium] = payout(CurrencyType::Premium, m_shownReward.RewardPC);
    flight.Payouts[CurrencyType::CatXP] = payout(CurrencyType::CatXP, m_shownReward.RewardCatXPCurrency);
    flight.Payouts[CurrencyType::UserExperience] = payout(CurrencyType::UserExperience, m_shownReward.RewardXP);
    flight.Payouts[CurrencyType::PhotoEnergy] = payout(CurrencyType::PhotoEnergy, m_shownReward.RewardPhotoEnergy);
    flight.OriginalScreenCamera = m_uiCamera;
    // The flight ends later, when this popup may be gone, so the callback holds a handle and tests
    // it instead of capturing a bare pointer.
    const Handle<PhotoEventSubmissionRewardsPopup> self(this);
    flight.Callback = [self] {
        if (self) self->OnComplete();
    };
    const auto& frame = GameContext::Instance()->Frame;
    if (frame && frame->CurrencyFlyUpComponent()) {
        frame->CurrencyFlyUpComponent()->LaunchCurrencies(flight);
    } else {
        // With no frame to fly the currencies the callback would never come, so the popup is
        // completed directly.
        OnComplete();
    }
}

void PhotoEventSubmissionRewardsPopup::OnComplete() {
    // Whatever the reward flow left above this popup goes with it.
    const auto flow = FlowManager::Instance();
    while (!flow->GetTopmostPopupName().empty()) {
        // The name is read before closing, because afterwards the topmost popup is another one.
        // With one popup above this one, the first pass closes that, the second closes this one
        // and stops, and popups below stay open.
        const bool last = flow->GetTopmostPopupName() == "PhotoEventSubmissionRewardsPopup";
        flow->ClosePopup();
        if (last) break;
    }
}

void HideWhenVoteComponent::Describe(Type<HideWhenVoteComponent>& type) {
    type.Required("thisVote", &HideWhenVoteComponent::m_thisVote)
        .Optional("inverted", &HideWhenVoteComponent::m_inverted)
        .Required("objectsToHide", &HideWhenVoteComponent::m_objectsToHide);
}

// Normally the objects are hidden while the vote equals m_thisVote; inverted, they are shown only
// then. With m_thisVote set to PhotoA, a vote of PhotoB shows them normally and hides them when
// inverted.
void HideWhenVoteComponent::Show(const VoteResult& vote) {
    const bool shown = m_inverted ? vote == m_thisVote : vote != m_thisVote;
    for (const auto& object : m_objectsToHide) EngineUtils::SetActiveSafe(object, shown);
}

void EventVotingScreen::Describe(Type<EventVotingScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("photoAComposite", &EventVotingScreen::m_photoAComposite)
        .Required("photoBComposite", &EventVotingScreen::m_photoBComposite)
        .Required("promptComposite", &EventVotingScreen::m_promptComposite)
        .Required("photoPairCount", &EventVotingScreen::m_photoPairCount)
        .Required("voteComposite", &EventVotingScreen::m_voteComposite)
        .Optional("secondsBeforeAutomaticNext", &EventVotingScreen::m_secondsBeforeAutomaticNext)
        .Optional("animator", &EventVotingScreen::m_animator)
        .Optional("nextTrigger", &EventVotingScreen::m_nextTrigger)
        .Method("VoteA", &EventVotingScreen::VoteA)
        .Method("VoteB", &EventVotingScreen::VoteB)
        .Method("Next", &EventVotingScreen::Next)
        .Method("Back", &EventVotingScreen::PerformCustomBackBehaviour);
}

// Gives the prompt to show above a pair. The first side that holds a player's photo decides;
// otherwise one is picked from the current event's rows, the first scheduled event's, or the whole
// table's, in that order. Null when there is no manager or no row.
PhotoEventPromptPtr EventVotingScreen::PromptOf(const EventVotingPair& pair) {
    auto* events = Events();
    if (!events) return nullptr;
    for (const auto& side : {pair.first, pair.second}) {
        if (side && side->Source == EventVotingData::DataSource::User && side->UserEventPhotoData) {
            return events->GetPrompt(side->UserEventPhotoData->PromptID);
        }
    }
    // Two characters' photos stand for one of the event's prompts, chosen by their ids.
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    std::shared_ptr<const PhotoEvent> event = events->CurrentEvent();
    if (!event && schedule && !schedule->PhotoEvents().empty()) event = schedule->PhotoEvents().front();
    const auto rows = event ? event->EventData() : BalancingManager::Get<EventBalancingData>().Data();
    if (rows.empty()) return nullptr;
    const int a = pair.first && pair.first->Photo ? pair.first->Photo->ID() : 0;
    const int b = pair.second && pair.second->Photo ? pair.second->Photo->ID() : 0;
    const auto count = static_cast<long long>(rows.size());
    // The sum is widened before adding so that two large ids cannot overflow, and the second
    // remainder keeps the index from being negative. Ids 7 and -12 with 4 rows give -5, then -1,
    // then 3. The same pair gets the same prompt at each refresh as long as the rows stay the
    // same.
    const auto index = ((static_cast<long long>(a) + b) % count + count) % count;
    return events->GetPrompt(rows[static_cast<std::size_t>(index)]->PromptID);
}

void EventVotingScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    Log::Info(LogID::UI, "EventVotingScreen entered with {0} pairs", Events()->VotingQueue().size());
    m_currentPairIndex = 0;
    m_previousVote = VoteResult::None;
    m_submitting = false;
    StartRoutine(PreLoadPhotos());
    RefreshUI();
}

// Asks the library for the photos ahead of their turn, one per frame, to spread the work.
Routine EventVotingScreen::PreLoadPhotos() {
    auto* feed = AsInterface<IPhotoLibrary>(GameContext::Instance()->PhotoFeedManager).Get();
    if (!feed || !Events()) co_return;
    // Walks a copy of the queue, since the manager may empty or refill its own while this routine
    // waits between frames.
    for (const auto& [first, second] : std::vector(Events()->VotingQueue())) {
        if (first) feed->TryGetPhoto(first->Photo);
        co_await NextFrame();
        if (second) feed->TryGetPhoto(second->Photo);
        co_await NextFrame();
    }
}

// Draws the current pair from the index and the previous vote, so callers must set both first. A
// pair without a prompt leaves the prompt shown before. The counter starts at one: index 0 of 10
// reads 1 and 10.
void EventVotingScreen::RefreshUI() {
    const auto& queue = Events()->VotingQueue();
    if (m_currentPairIndex < 0 || static_cast<std::size_t>(m_currentPairIndex) >= queue.size()) {
        Log::Error(LogID::UI, "m_currentPairIndex is outside valid bounds");
        return;
    }
    const auto& pair = queue[static_cast<std::size_t>(m_currentPairIndex)];
    if (const auto prompt = PromptOf(pair)) m_promptComposite->Show(prompt);
    m_photoAComposite->Show(pair.first);
    m_photoBComposite->Show(pair.second);
    m_voteComposite->Show(m_previousVote);
    m_photoPairCount->UpdateParameters(m_currentPairIndex + 1, static_cast<int>(queue.size()));
}

// Accepts one vote per pair: further presses are ignored until Next clears m_previousVote, and
// also while votes are being sent or when the index has no pair.
void EventVotingScreen::Vote(VoteResult vote) {
    const auto& queue = Events()->VotingQueue();
    if (m_previousVote != VoteResult::None || m_submitting ||
        static_cast<std::size_t>(m_currentPairIndex) >= queue.size()) {
        return;
    }
    m_previousVote = vote;
    const auto& pair = queue[static_cast<std::size_t>(m_currentPairIndex)];
    const auto& chosen = vote == VoteResult::PhotoA ? pair.first : pair.second;
    // The mark is set on the photo data that the queue itself holds, so it stays there when the
    // screen moves on to the next pair.
    if (chosen) chosen->Selected = true;
    Log::Info(LogID::UI, "EventVotingScreen voted {0} on pair {1}", vote == VoteResult::PhotoA ? "A" : "B",
              m_currentPairIndex + 1);
    RefreshUI();
    m_pendingNext = StartRoutine(AutomaticNext());
}

Routine EventVotingScreen::AutomaticNext() {
    // A negative delay switches the automatic step off, and the player has to press Next.
    if (m_secondsBeforeAutomaticNext < 0) co_return;
    co_await WaitSeconds(m_secondsBeforeAutomaticNext);
    // Cleared before the call, because Next stops whatever routine this handle names, and here
    // that would be the one now running.
    m_pendingNext = nullptr;
    Next();
}

void EventVotingScreen::Next() {
    // A press on Next cancels the automatic step still waiting; otherwise it would fire later and
    // skip a pair.
    if (m_pendingNext) StopRoutine(m_pendingNext);
    m_pendingNext = nullptr;
    if (m_submitting) return;
    // One is added to the index instead of taken from the size, which is unsigned and would wrap
    // around on an empty queue. With 10 pairs, index 8 moves on to 9, and index 9 submits.
    if (static_cast<std::size_t>(m_currentPairIndex) + 1 >= Events()->VotingQueue().size()) {
        m_submitting = true;
        StartRoutine(SubmitVotes());
        return;
    }
    if (m_animator) m_animator->SetTrigger(m_nextTrigger);
    m_previousVote = VoteResult::None;
    ++m_currentPairIndex;
    RefreshUI();
}

// Sends the votes, then gives up the queue whether or not they arrived. The inner block ends the
// input scope before the reward popup opens or the screen starts over.
Routine EventVotingScreen::SubmitVotes() {
    bool sent = false;
    {
        const EnableInputScope blockInput(false, "EventVotingScreen: Submitting votes", true, 0.5f);
        sent = co_await EventsService()->RequestSubmitVotes(Events()->GetVoteList());
    }
    // Submitting happens on the last pair, so the index plus one is the number of pairs: index 4
    // gives 5 tickets. It is taken before anything resets the index.
    const int pairs = m_currentPairIndex + 1;
    Events()->QueueFinished();
    m_submitting = false;
    if (sent) {
        auto params = std::make_shared<EventEnergyRewardPopup::EnterParams>();
        params->RewardedTickets = pairs;
        Trigger("EventEnergyRewardPopup", params);
    } else {
        // Nothing was earned: start again on the new queue.
        OnFocusRegained();
    }
}

// Keeps the player's place while pairs are left: at index 2 of 10 it returns at once. At the end
// of a queue, or once it has been emptied, it goes back to the first pair. It also serves as the
// restart after a failed submission.
void EventVotingScreen::OnFocusRegained() {
    if (static_cast<std::size_t>(m_currentPairIndex) + 1 < Events()->VotingQueue().size()) return;
    m_previousVote = VoteResult::None;
    m_currentPairIndex = 0;
    StartRoutine(PreLoadPhotos());
    // The new queue may not have come yet, and RefreshUI would log an error for an empty one.
    if (!Events()->VotingQueue().empty()) RefreshUI();
}

void EventEnergyRewardPopup::Describe(Type<EventEnergyRewardPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("rewardComponent", &EventEnergyRewardPopup::m_rewardComponent)
        .Required("iviButtonGroup", &EventEnergyRewardPopup::m_iviButtonGroup)
        .Method("GoBack", &EventEnergyRewardPopup::GoBack)
        .Method("VoteAgain", &EventEnergyRewardPopup::VoteAgain)
        .Method("OnIVIPressed", &EventEnergyRewardPopup::OnIVIPressed);
}

void EventEnergyRewardPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    // Opened without its own parameters, the popup shows five tickets.
    m_tickets = params ? params->RewardedTickets : 5;
    Log::Info(LogID::UI, "EventEnergyRewardPopup opened with {0} tickets", m_tickets);
    m_rewardComponent->ShowDirect(m_tickets);
    m_iviButtonGroup->SetActive(AdvertisingManager::IsVideoAvailable(DoubleTicketsPlacement));
}

void EventEnergyRewardPopup::GoBack() {
    ClosePopup();
    Trigger("GoToPvPHub");
}

// The button goes away at the first press, so one opening offers one video. A launch that fails
// ends like an unwatched video, with the error popup.
void EventEnergyRewardPopup::OnIVIPressed() {
    m_iviButtonGroup->SetActive(false);
    ANXTracking::SendCTAEvent(ANXTracking::CTAType::Click, ANXTracking::CTACategory::IVI, DoubleTicketsCTA);
    const Handle<EventEnergyRewardPopup> self(this);
    if (!AdvertisingManager::LaunchIVI(DoubleTicketsPlacement, [self](bool watched) {
            if (self) self->OnEndIVI(watched);
        })) {
        OnEndIVI(false);
    }
}

// Only a fully reported watch leads to the claim and the conversion event; the conversion is sent
// without waiting for the server's answer to the claim.
void EventEnergyRewardPopup::OnEndIVI(bool watched) {
    if (!watched) {
        Utils::LaunchErrorPopup(VOSK::Online::Error::UnsuccessfulIVIPlay);
        return;
    }
    StartRoutine(ClaimDoubleRewards());
    ANXTracking::SendCTAEvent(ANXTracking::CTAType::Conversion, ANXTracking::CTACategory::IVI, DoubleTicketsCTA);
}

Routine EventEnergyRewardPopup::ClaimDoubleRewards() {
    bool doubled = false;
    {
        const EnableInputScope blockInput(false, "EventEnergyRewardPopup: double tickets", true, 0.5f);
        doubled = co_await EventsService()->RequestIVIDoubleTickets();
    }
    // The bonus is added to what was shown, and shown only once the server gave it.
    if (doubled) {
        // The bonus is a fixed amount from the settings and not a doubling of the number shown:
        // with 10 shown and a setting of 5, the popup shows 15.
        m_tickets += BalancingSettings::Current().EventSettings.EventTicketVotingReward;
        m_rewardComponent->ShowDirect(m_tickets);
    }
}

void NotEnoughEventEnergyPopup::Describe(Type<NotEnoughEventEnergyPopup>& type) {
    type.Base<VOSKUIPopup>().Method("GoToVoting", &NotEnoughEventEnergyPopup::GoToVoting);
}

// The popup closes in any case, but the voting screen is opened only when there is a pair to vote
// on.
void NotEnoughEventEnergyPopup::GoToVoting() {
    ClosePopup();
    if (Events() && !Events()->VotingQueue().empty()) Trigger("GoToVoting");
}

void LeaderboardEntryDisplay::Describe(Type<LeaderboardEntryDisplay>& type) {
    type.Required("icon", &LeaderboardEntryDisplay::m_icon)
        .Required("rank", &LeaderboardEntryDisplay::m_rank)
        .Required("name", &LeaderboardEntryDisplay::m_name)
        .Required("score", &LeaderboardEntryDisplay::m_score)
        .Required("youCallout", &LeaderboardEntryDisplay::m_youCallout);
}

// Fills a row for a rank and tells whether it is the player's own, which the tier uses to find the
// row to scroll to. A rank without an entry becomes a grey placeholder with dashes. The row is
// switched on first because an earlier, shorter tier may have hidden it.
bool LeaderboardEntryDisplay::Show(int rank, const LeaderboardEntry* entry) {
    Object().SetActive(true);
    if (!entry) {
        Show(std::to_string(rank), "---", "---", false, true);
        return false;
    }
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    const auto& user = online ? online->SolvaneUser() : nullptr;
    const bool isUser = user && user->SolvaneID == entry->SolvaneID;
    const VOSKUser* player = VOSKUser::Current();
    // The player's own row takes the name from the local profile rather than from the board. The
    // score is left empty here and set just after, so the two calls must keep this order.
    Show(std::to_string(rank), isUser && player ? player->SocialProfileName() : entry->Name, "", isUser, false);
    // Written again in the language that the player switches to while the board is open.
    m_score->SetNumbers("{0:N0}", {static_cast<long long>(entry->Score)});
    return isUser;
}

void LeaderboardEntryDisplay::Show(const std::string& rank, const std::string& name, const std::string& score,
                                   bool isUser, bool isPlaceholder) {
    m_rank->SetText(rank + ".");
    m_name->SetText(name);
    m_score->SetText(score);
    m_icon->SetColour(isPlaceholder ? Colour(0.5f, 0.5f, 0.5f, 1) : Colour::White());
    m_youCallout->SetActive(isUser);
}

void OLDLeaderboardEntry::Describe(Type<OLDLeaderboardEntry>& type) {
    type.Required("rank", &OLDLeaderboardEntry::m_rank)
        .Required("name", &OLDLeaderboardEntry::m_name)
        .Required("score", &OLDLeaderboardEntry::m_score);
}

void OLDLeaderboardEntry::Show(const std::string& rank, const std::string& name, const std::string& score,
                               bool isUser) {
    const Colour colour = isUser ? Colour(1, 0, 1, 1) : Colour(0.158f, 0.153f, 0.134f, 1);
    for (const auto& text : {m_rank, m_name, m_score}) {
        // The colour belongs to the text graphic on the same object as the localised text; a text
        // without one keeps its colour.
        if (const auto graphic = text->Object().GetComponent<TextGraphic>()) graphic->SetColour(colour);
    }
    m_rank->SetText("events.rank_of", rank);
    m_name->SetText("events.row_name", name);
    m_score->SetText("events.likes_of", score);
}

void LeaderboardRewardTierDisplay::Describe(Type<LeaderboardRewardTierDisplay>& type) {
    type.Required("entryTemplate", &LeaderboardRewardTierDisplay::m_entryTemplate)
        .Required("tierLabels", &LeaderboardRewardTierDisplay::m_tierLabels);
}

// The template itself is the first row, and copies follow it. Asking for index 2 on an empty list
// adopts the template and makes two copies, each placed right after the last row so that the ranks
// stay in order on screen.
Handle<LeaderboardEntryDisplay> LeaderboardRewardTierDisplay::GetOrCreateDisplay(int index) {
    if (m_rows.empty()) m_rows.push_back(m_entryTemplate);
    while (static_cast<int>(m_rows.size()) <= index) {
        auto row = Instantiate(m_entryTemplate, m_entryTemplate->Object().Parent());
        row->Object().SetSiblingIndex(m_rows.back()->Object().SiblingIndex() + 1);
        m_rows.push_back(row);
    }
    return m_rows[static_cast<std::size_t>(index)];
}

// Shows a tier's reward and a row for each rank in it, both ends included: ranks 4 to 10 make 7
// rows, and a maximum below the minimum makes none. A missing reward is logged, but the ranks are
// still filled in.
void LeaderboardRewardTierDisplay::DisplayReward(const LeaderboardRewardTier& tier) {
    Object().SetActive(true);
    if (tier.RewardData) {
        Show(tier.RewardData);
    } else {
        Log::Error(LogID::SCHEDULED_EVENTS, "BalancingData for Leaderboard Reward[{0}] not found", tier.RewardID);
    }
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    // A tier as wide as the server likes still makes no more rows than the cap; rows beyond what it shows are hidden.
    const int rows = std::min(std::max(0, tier.MaxUserRank - tier.MinUserRank + 1), MaxRows);
    // Forgotten before the rows are filled, so that a row from an earlier showing is not taken for
    // the player's.
    m_playerRow = nullptr;
    for (int i = 0; i < rows; ++i) {
        const int rank = tier.MinUserRank + i;
        const auto row = GetOrCreateDisplay(i);
        if (row->Show(rank, schedule ? schedule->GetLeaderboardEntryAtRank(rank) : nullptr)) m_playerRow = row;
    }
    for (std::size_t i = static_cast<std::size_t>(rows); i < m_rows.size(); ++i) m_rows[i]->Object().SetActive(false);
    // Before the first row is asked for, the template is not yet in the list and the loop above
    // cannot reach it, so it is hidden here.
    if (rows == 0 && m_rows.empty()) m_entryTemplate->Object().SetActive(false);
    // The label names the tier's full range even when the cap cuts the rows: 1 to 1 reads \"1\", 4
    // to 10 reads \"4-10\".
    m_tierLabels->SetText(tier.MinUserRank == tier.MaxUserRank ? std::to_string(tier.MinUserRank)
                                                               : Format("{0}-{1}", tier.MinUserRank, tier.MaxUserRank));
}

void LeaderboardDisplay::Describe(Type<LeaderboardDisplay>& type) {
    type.Required("normalDisplay", &LeaderboardDisplay::m_normalDisplay)
        .Required("noLeaderboardDisplay", &LeaderboardDisplay::m_noLeaderboardDisplay)
        .Required("noLeaderboardDisplayText", &LeaderboardDisplay::m_noLeaderboardDisplayText)
        .Required("notSubmittedText", &LeaderboardDisplay::m_notSubmittedText)
        .Required("tierDisplays", &LeaderboardDisplay::m_tierDisplays)
        .Optional("leaderboardTimer", &LeaderboardDisplay::m_leaderboardTimer)
        .Optional("scrollView", &LeaderboardDisplay::m_scrollView);
}

void LeaderboardDisplay::ShowLeaderboardInformation() {
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    // Swaps the board for one of two messages: true shows m_noLeaderboardDisplayText, used when
    // the board or its rewards are missing, and false shows m_notSubmittedText, used when the
    // board has no entries.
    const auto showEmpty = [this](bool entered) {
        m_noLeaderboardDisplay->SetActive(true);
        m_noLeaderboardDisplayText->SetActive(entered);
        m_notSubmittedText->SetActive(!entered);
        m_normalDisplay->SetActive(false);
    };
    if (!schedule || !schedule->CurrentLeaderboard) {
        Log::Warning(LogID::SCHEDULED_EVENTS, "Current leaderboard is null");
        return showEmpty(true);
    }
    if (schedule->LeaderboardRewards().empty()) {
        Log::Warning(LogID::SCHEDULED_EVENTS, "No leaderboard rewards found, cannot display leaderboard rewards");
        return showEmpty(true);
    }
    if (schedule->LeaderboardEntries().empty()) return showEmpty(false);
    m_noLeaderboardDisplay->SetActive(false);
    m_normalDisplay->SetActive(true);
    const auto& tiers = schedule->LeaderboardRewards();
    Handle<LeaderboardEntryDisplay> playerRow;
    // Tiers and panels are matched by position. Panels without a tier are hidden, and tiers beyond
    // the last panel are not shown.
    for (std::size_t i = 0; i < m_tierDisplays.size(); ++i) {
        if (i < tiers.size()) {
            m_tierDisplays[i]->DisplayReward(tiers[i]);
            if (!playerRow) playerRow = m_tierDisplays[i]->PlayerRow();
        } else {
            m_tierDisplays[i]->Object().SetActive(false);
        }
    }
    if (playerRow && m_scrollView && Object().IsActiveInHierarchy()) StartRoutine(ScrollToPlayer(playerRow));
    if (m_leaderboardTimer) {
        // Runs when the timer calls it, perhaps much later, so it looks up the schedule again
        // instead of capturing it.
        m_leaderboardTimer->Show(schedule->CurrentLeaderboard->End(), [] {
            if (const auto& events = GameContext::Instance()->ScheduledEventManager) events->RefreshLiveEvents(true);
        });
    }
}

// Scrolls so that the player's row sits in the middle of the view, or as near to it as the ends of
// the list allow.
Routine LeaderboardDisplay::ScrollToPlayer(Handle<LeaderboardEntryDisplay> row) {
    co_await NextFrame();
    if (!row || !m_scrollView) co_return;
    // The rows may have just been made or switched on, so the layout is brought up to date before
    // anything is measured.
    Layout::RebuildMarked();
    const RectTransform& content = m_scrollView->Content();
    const float viewHeight = m_scrollView->Viewport().Size().y;
    const float travel = content.Size().y - viewHeight;
    // A list that fits in the view has nothing to scroll, and dividing by its travel would fail
    // below.
    if (travel <= 0) co_return;
    const Rect rowRect = RectTransform::Of(row->Object()).RectIn(content.Object());
    const float fromTop = content.GetRect().Max().y - rowRect.Centre().y;
    const float offset = std::clamp(fromTop - viewHeight / 2, 0.0f, travel);
    // Position 1 is the top and 0 the bottom. With content 2000 high, a view of 600 and the row
    // 900 from the top, the travel is 1400 and the offset 600, which gives about 0.57. A row 100
    // from the top is clamped to offset 0, the very top.
    m_scrollView->SetNormalisedPosition(Vertical, 1 - offset / travel);
}

void LeaderboardPopup::Describe(Type<LeaderboardPopup>& type) {
    type.Base<VOSKUIPopup>().Required("display", &LeaderboardPopup::m_display);
}

// Shows what the client already holds at once, so the panel is not blank while the refresh runs.
void LeaderboardPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_display->ShowLeaderboardInformation();
    StartRoutine(Refresh());
}

Routine LeaderboardPopup::Refresh() {
    // The entries are fetched again on the way in; the panel shows them once they are here.
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    if (!schedule) co_return;
    schedule->RefreshLeaderboardEvent(true);
    co_await WaitSeconds(0.5f);
    // The popup may have been closed during the wait, so the display is tested again.
    if (m_display) m_display->ShowLeaderboardInformation();
}
