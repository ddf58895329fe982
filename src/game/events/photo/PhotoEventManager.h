#pragma once

#include <map>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/events/photo/PhotoEventRecords.h"
#include "game/model/IPhotoContests.h"

class PhotoEvent;
class ScheduledEventManager;

/// The client's copy of the photo events: which one is current, its prompts, the photos the player entered and the
/// queue of pairs to vote on. It follows the schedule's rebuilds, and the server's state messages fill the rest.
class PhotoEventManager : public Component, public IPhotoContests {
public:
    static void Describe(Type<PhotoEventManager>& type);

    /// Null while no photo event runs with prompts and a second left.
    const std::shared_ptr<PhotoEvent>& CurrentEvent() const { return m_currentEvent; }
    const std::vector<UserEventPhotoPtr>& EventPhotoData() const { return m_eventPhotoData; }
    const std::vector<EventVotingPair>& VotingQueue() const { return m_votingQueue; }
    const std::map<std::string, PhotoEventPromptPtr>& GeneratedPrompts() const { return m_generatedPrompts; }
    /// The seasons' looks, from which new prompts take their colours; the game's own unless the scene names another.
    const std::shared_ptr<EventThemeDatabase>& ThemeDatabase() const { return m_themeDatabase; }

    /// The cached prompt, or one built now. A prompt cached before its event was current is bound to the current
    /// event when its row is the current event's, so that it can be entered.
    PhotoEventPromptPtr GetPrompt(const std::string& promptID);
    /// The current event's prompts, in table order.
    std::vector<PhotoEventPromptPtr> CurrentPrompts();

    std::vector<UserEventPhotoPtr> GetPendingRewards() const;
    std::vector<UserEventPhotoPtr> GetCollectableRewards() const;
    UserEventPhotoPtr GetCollectablePhoto() const;
    /// The entries of a prompt of an event, in the order they came.
    std::vector<UserEventPhotoPtr> GetPhotoForPrompt(std::string_view eventID, std::string_view promptID) const;
    /// The same into `photos`; true when there is one.
    bool TryGetPhotoForPrompt(std::string_view eventID, std::string_view promptID,
                              std::vector<UserEventPhotoPtr>& photos) const;
    /// The first entry of the prompt that is not collected and whose time has not come.
    UserEventPhotoPtr GetPendingPhotoForPrompt(std::string_view eventID, std::string_view promptID) const;
    /// The same into `photo`; true when there is one.
    bool TryGetPendingPhotoForPrompt(std::string_view eventID, std::string_view promptID,
                                     UserEventPhotoPtr& photo) const;
    /// A prompt may take another entry while no prompt of the event has fewer.
    bool CanSubmit(const PhotoEventPrompt& prompt) const;

    /// Two objects for each pair of the current event.
    Json::Array GetVoteList() const;
    /// Fetches the queue when it is empty.
    Routine GetQueue();
    /// Empties the queue and fetches a new one.
    void QueueFinished();

    /// Chooses the current event again; the schedule calls it after each rebuild.
    void OnEventsUpdated();
    /// After every choice of the current event, whether or not it changed.
    Event<> OnPhotoEventsUpdated;

    bool ContestRuns() const override { return m_currentEvent != nullptr; }
    bool HasRewardsToCollect() const override { return !GetCollectableRewards().empty(); }
    Event<>& ContestsUpdatedEvent() override { return OnPhotoEventsUpdated; }

    /// The state messages' handlers.
    void OnEventPhotoRecieved(const Json::Object& photo);
    void OnEventPhotoListRecieved(const Json::Array& photos);
    void OnVotingQueueRecieved(const Json::Array& pairs);

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    Routine SubscribeNextFrame();
    Routine Expiry();
    Routine RequestEntries(std::string eventID);
    void UnpackUserEventPhoto(const Json& data);

    std::shared_ptr<PhotoEvent> m_currentEvent;
    std::vector<UserEventPhotoPtr> m_eventPhotoData;
    std::vector<EventVotingPair> m_votingQueue;
    std::map<std::string, PhotoEventPromptPtr> m_generatedPrompts;
    RoutineHandle m_expiry;
    std::shared_ptr<EventThemeDatabase> m_themeDatabase;
};
