/*
 * Keeps the state of the running photo event: the event itself, its prompts, the player's entries
 * and the pairs waiting for a vote. Schedule updates choose the current event, and a newly chosen
 * one triggers a request for its entries. Requests hand nothing back to their callers here; the
 * entries and the voting queue fill when the dispatcher calls the message handlers. A routine
 * waits for the event's end and then runs the choice again, so an event leaves even if the
 * schedule sends no update.
 */
#include "game/events/photo/PhotoEventManager.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/events/ScheduledEventManager.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/EventServices.h"
#include "game/model/IPhotoLibrary.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/TimeModel.h"
#include "lib/backend/core/Helpers.h"

VELMORA_TYPE(PhotoEventManager)

using VOSK::Online::MessageDispatcher;

namespace {

float VotesRatioScore() {
    return BalancingSettings::Current().EventSettings.VotesRatioScore;
}

// Uses the themed event's theme, or the default one without such an event. No database or no
// matching theme gives an empty colour.
ThemeColour NextColour(const std::shared_ptr<EventThemeDatabase>& database) {
    if (!database) return {};
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    const EventTheme theme = schedule && schedule->ThemedEvent ? schedule->ThemedEvent->Theme() : EventTheme::Default;
    const EventThemeData* data = database->GetTheme(theme, true);
    return data ? data->GetColour() : ThemeColour{};
}

// Asks for both photos of a pair ahead of their display. The results are ignored here, and a side
// without a photo is passed over.
void StartRendering(const EventVotingPair& pair) {
    auto* feed = AsInterface<IPhotoLibrary>(GameContext::Instance()->PhotoFeedManager).Get();
    if (!feed) return;
    if (pair.first && pair.first->Photo) feed->TryGetPhoto(pair.first->Photo);
    if (pair.second && pair.second->Photo) feed->TryGetPhoto(pair.second->Photo);
}

}  // namespace

void PhotoEventManager::Describe(Type<PhotoEventManager>& type) {
    type.Optional("themeDatabase", &PhotoEventManager::m_themeDatabase);
}

void PhotoEventManager::OnCreate() {
    // The database is an optional field, so the shared instance stands in when none was assigned.
    if (!m_themeDatabase) m_themeDatabase = EventThemeDatabase::Instance();
    GameContext::Instance()->PhotoEventManager = this;
    auto* dispatcher = MessageDispatcher::Instance();
    dispatcher->AddMessageHandler("event_photo", this, &PhotoEventManager::OnEventPhotoRecieved);
    dispatcher->AddMessageHandler("event_photos", this, &PhotoEventManager::OnEventPhotoListRecieved);
    dispatcher->AddMessageHandler("voting_queue", this, &PhotoEventManager::OnVotingQueueRecieved);
}

void PhotoEventManager::OnFirstFrame() {
    StartRoutine(SubscribeNextFrame());
}

Routine PhotoEventManager::SubscribeNextFrame() {
    // The schedule has registered itself by then.
    co_await NextFrame();
    if (const auto& schedule = GameContext::Instance()->ScheduledEventManager) {
        schedule->OnEventsUpdated.Subscribe(this, &PhotoEventManager::OnEventsUpdated);
    }
}

void PhotoEventManager::OnDestroy() {
    // The dispatcher may already be gone at teardown, hence the null check that OnCreate does
    // without.
    if (auto* dispatcher = MessageDispatcher::Instance()) {
        dispatcher->RemoveMessageHandler("event_photo");
        dispatcher->RemoveMessageHandler("event_photos");
        dispatcher->RemoveMessageHandler("voting_queue");
    }
    // Clears the entry only while it still names this object, so that a manager registered since
    // then is kept.
    if (GameContext::Instance()->PhotoEventManager.Get() == this) GameContext::Instance()->PhotoEventManager = nullptr;
}

// Chooses the current event anew. It runs on schedule updates and from Expiry, and takes the first
// event that is active, has an end still to come and has at least one prompt row.
void PhotoEventManager::OnEventsUpdated() {
    // The old wait belongs to the previous choice or end time. Without stopping it, each update
    // would add one more wait.
    if (m_expiry) StopRoutine(m_expiry);
    m_expiry = nullptr;
    std::shared_ptr<PhotoEvent> found;
    if (const auto& schedule = GameContext::Instance()->ScheduledEventManager) {
        for (const auto& event : schedule->PhotoEvents()) {
            if (event->Active() && event->EndTime() && !event->EndTime()->IsComplete() && !event->EventData().empty()) {
                found = event;
                break;
            }
        }
    }
    if (!found) {
        m_currentEvent = nullptr;
    } else {
        // Compares the objects, so repeated updates with the same event request its entries once,
        // while the wait below is started afresh each time.
        if (found != m_currentEvent) {
            m_currentEvent = found;
            StartRoutine(RequestEntries(found->EventID()));
        }
        m_expiry = StartRoutine(Expiry());
    }
    // Raised on every pass, even when the choice stayed the same or no event was found, so
    // listeners must cope with both.
    OnPhotoEventsUpdated.Raise();
}

// Sleeps until the current event ends, then has the choice made again. Should the end not count as
// complete by then, the same event is found once more and a new wait covers the rest.
Routine PhotoEventManager::Expiry() {
    if (!m_currentEvent || !m_currentEvent->EndTime()) co_return;
    co_await WaitSeconds(static_cast<float>(m_currentEvent->EndTime()->RemainingSeconds()));
    co_await NextFrame();
    // OnEventsUpdated stops whatever m_expiry holds, and that is this very routine, so the handle
    // is cleared first.
    m_expiry = nullptr;
    OnEventsUpdated();
}

// Takes the id by value, because the routine can outlive the caller's string.
Routine PhotoEventManager::RequestEntries(std::string eventID) {
    // None before the game server's services are there.
    if (!GameContext::Instance()->VOSKServiceManager) co_return;
    co_await VOSK::Online::GetService<VOSK::Online::VOSKEventsService>()->RequestGetEventData(eventID);
}

// Returns the cached prompt for the id or builds it from the balancing table. Prompts of events
// that are not current are built too, just without an event.
PhotoEventPromptPtr PhotoEventManager::GetPrompt(const std::string& promptID) {
    const auto cached = m_generatedPrompts.find(promptID);
    if (cached != m_generatedPrompts.end()) {
        // Bound on lookup: a prompt first built while its event was not current can still be entered once it is.
        const auto& prompt = cached->second;
        if (!prompt->Event() && m_currentEvent && prompt->EventData()->EventID == m_currentEvent->EventID()) {
            // Puts a new object in the cache with the same row and colour. Callers that kept the
            // old pointer still hold a prompt without an event and have to ask again.
            cached->second = std::make_shared<PhotoEventPrompt>(m_currentEvent, prompt->EventData(), prompt->Colour());
        }
        return cached->second;
    }
    const auto& table = BalancingManager::Get<EventBalancingData>();
    const auto row = table.FindFirst(&Balancing::EventData::PromptID, promptID);
    // An unknown id is not cached, so each later call searches the table again.
    if (!row) return nullptr;
    const bool current = m_currentEvent && row->EventID == m_currentEvent->EventID();
    auto prompt =
        std::make_shared<PhotoEventPrompt>(current ? m_currentEvent : nullptr, row, NextColour(m_themeDatabase));
    // Caching also fixes the colour: another call for the same prompt does not draw a new one.
    m_generatedPrompts[promptID] = prompt;
    return prompt;
}

std::vector<PhotoEventPromptPtr> PhotoEventManager::CurrentPrompts() {
    std::vector<PhotoEventPromptPtr> prompts;
    if (!m_currentEvent) return prompts;
    for (const auto& row : m_currentEvent->EventData()) {
        // A row whose prompt cannot be built is left out, so the list can be shorter than the
        // event's rows.
        if (auto prompt = GetPrompt(row->PromptID)) prompts.push_back(std::move(prompt));
    }
    return prompts;
}

// Pending means no more than not yet collected here, so photos that cannot be collected yet are
// included. GetCollectableRewards narrows the same list down.
std::vector<UserEventPhotoPtr> PhotoEventManager::GetPendingRewards() const {
    std::vector<UserEventPhotoPtr> pending;
    for (const auto& photo : m_eventPhotoData) {
        if (!photo->Collected) pending.push_back(photo);
    }
    return pending;
}

std::vector<UserEventPhotoPtr> PhotoEventManager::GetCollectableRewards() const {
    std::vector<UserEventPhotoPtr> ready;
    for (const auto& photo : m_eventPhotoData) {
        if (!photo->Collected && photo->IsCollectable()) ready.push_back(photo);
    }
    return ready;
}

// The first match in m_eventPhotoData, where new photos are appended, so the one that arrived
// earliest wins. Null when nothing is ready.
UserEventPhotoPtr PhotoEventManager::GetCollectablePhoto() const {
    const auto ready = GetCollectableRewards();
    return ready.empty() ? nullptr : ready.front();
}

std::vector<UserEventPhotoPtr> PhotoEventManager::GetPhotoForPrompt(std::string_view eventID,
                                                                    std::string_view promptID) const {
    std::vector<UserEventPhotoPtr> photos;
    for (const auto& photo : m_eventPhotoData) {
        if (photo->EventID == eventID && photo->PromptID == promptID) photos.push_back(photo);
    }
    return photos;
}

// Goes by the photo's own IsPending, a different test from the one in GetPendingRewards. Null when
// no photo matches.
UserEventPhotoPtr PhotoEventManager::GetPendingPhotoForPrompt(std::string_view eventID,
                                                              std::string_view promptID) const {
    for (const auto& photo : m_eventPhotoData) {
        if (photo->EventID == eventID && photo->PromptID == promptID && photo->IsPending()) return photo;
    }
    return nullptr;
}

bool PhotoEventManager::TryGetPhotoForPrompt(std::string_view eventID, std::string_view promptID,
                                             std::vector<UserEventPhotoPtr>& photos) const {
    // The output is overwritten in either case, so false also leaves it empty.
    photos = GetPhotoForPrompt(eventID, promptID);
    return !photos.empty();
}

bool PhotoEventManager::TryGetPendingPhotoForPrompt(std::string_view eventID, std::string_view promptID,
                                                    UserEventPhotoPtr& photo) const {
    photo = GetPendingPhotoForPrompt(eventID, promptID);
    return photo != nullptr;
}

// Keeps entries even across the event's prompts: a prompt is open only while none has fewer
// photos. With counts A 1, B 1, C 0 only C is open; once C has its photo, all three are open
// again.
bool PhotoEventManager::CanSubmit(const PhotoEventPrompt& prompt) const {
    if (!m_currentEvent) return false;
    // Seeding with the asked prompt keeps the map from being empty, so begin() below is valid. For
    // the event's rows, try_emplace leaves an existing count alone.
    std::map<std::string, int> counts{{prompt.PromptID(), 0}};
    for (const auto& row : m_currentEvent->EventData()) counts.try_emplace(row->PromptID, 0);
    for (const auto& photo : m_eventPhotoData) {
        // Photos of other events stay in the list but must not count towards this one.
        if (photo->EventID != m_currentEvent->EventID()) continue;
        if (const auto found = counts.find(photo->PromptID); found != counts.end()) ++found->second;
    }
    int least = counts.begin()->second;
    for (const auto& [id, count] : counts) least = std::min(least, count);
    return counts[prompt.PromptID()] == least;
}

// Writes the queue as a flat list, first side then second, so two pairs give four entries and each
// pair can be read back by position.
Json::Array PhotoEventManager::GetVoteList() const {
    Json::Array votes;
    const auto ofOtherEvent = [this](const std::shared_ptr<EventVotingData>& side) {
        if (!side || side->Source != EventVotingData::DataSource::User) return false;
        // Only a side from a user can rule a pair out. Without a current event, every pair with
        // such a side is dropped.
        return !m_currentEvent || !side->UserEventPhotoData ||
               side->UserEventPhotoData->EventID != m_currentEvent->EventID();
    };
    for (const auto& [first, second] : m_votingQueue) {
        // One stale side drops the whole pair, since leaving out a single side would shift the
        // positions of all that follow.
        if (ofOtherEvent(first) || ofOtherEvent(second)) continue;
        votes.push_back(first ? first->ToDict() : Json(Json::Object{{"type", "npc_photo"}}));
        votes.push_back(second ? second->ToDict() : Json(Json::Object{{"type", "npc_photo"}}));
    }
    return votes;
}

Routine PhotoEventManager::GetQueue() {
    // A queue that still has pairs is kept and nothing is requested.
    if (!m_votingQueue.empty() || !GameContext::Instance()->VOSKServiceManager) co_return;
    const EnableInputScope blockInput(false, "_RequestVoteQueue", false, 0.5f);
    co_await VOSK::Online::GetService<VOSK::Online::VOSKEventsService>()->RequestGetVoteQueue();
}

void PhotoEventManager::QueueFinished() {
    // Must precede GetQueue, which returns at once while the queue holds anything.
    m_votingQueue.clear();
    StartRoutine(GetQueue());
}

// Updates the photo with the same id in place or appends a new one, so a repeated message makes no
// duplicate and pointers handed out earlier see the new values.
void PhotoEventManager::UnpackUserEventPhoto(const Json& data) {
    const auto id = Ombrel::Solvane::Helpers::ToNumber<int>(data["id"]);
    if (!id) {
        Log::Error(LogID::DATA, "Cannot unpack UserEventPhoto, dict did not have an id key");
        return;
    }
    auto found = std::ranges::find(m_eventPhotoData, *id, &UserEventPhoto::ID);
    if (found == m_eventPhotoData.end()) {
        m_eventPhotoData.push_back(std::make_shared<UserEventPhoto>());
        // Appending may move the vector's storage, so the iterator is taken anew.
        found = std::prev(m_eventPhotoData.end());
    }
    (*found)->LoadFromData(data, VotesRatioScore());
}

void PhotoEventManager::OnEventPhotoRecieved(const Json::Object& photo) {
    UnpackUserEventPhoto(Json(photo));
}

// Merges the list into what is known: photos missing from it are kept, and entries that are not
// objects are skipped.
void PhotoEventManager::OnEventPhotoListRecieved(const Json::Array& photos) {
    for (const Json& photo : photos) {
        if (photo.IsObject()) UnpackUserEventPhoto(photo);
    }
}

void PhotoEventManager::OnVotingQueueRecieved(const Json::Array& pairs) {
    // Unlike the photos, the queue is replaced as a whole, so an empty message leaves it empty.
    m_votingQueue.clear();
    for (const Json& pair : pairs) {
        if (!pair.IsObject()) continue;
        auto first = std::make_shared<EventVotingData>();
        auto second = std::make_shared<EventVotingData>();
        first->LoadFromData(pair["first"], VotesRatioScore());
        second->LoadFromData(pair["second"], VotesRatioScore());
        m_votingQueue.emplace_back(std::move(first), std::move(second));
    }
    // Only the front pair is asked for in advance, not the whole queue.
    if (!m_votingQueue.empty()) StartRendering(m_votingQueue.front());
}
