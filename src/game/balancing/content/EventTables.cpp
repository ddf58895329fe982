/*
 * Holds the prompts of photo events and the ready-made character photos, two tables that do not
 * refer to each other. Prompts are fetched per event through GetEventData, and their four rewards
 * must exist in the reward table. Photo text is decoded as it loads, so Validate compares and
 * parses the decoded JSON.
 */
#include "game/balancing/content/EventTables.h"

#include "engine/base/Json.h"
#include "game/app/LogID.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/table/Validation.h"

#include <algorithm>

using namespace Balancing;

void EventData::Describe(Columns& columns) {
    columns.Text("event_id", EventID)
        .Text("prompt_id", PromptID)
        .Text("photo_spot_id", PhotoSpotID)
        .Text("submission_reward", SubmissionReward)
        .Text("minimum_reward", MinimumReward)
        .Text("middle_reward", MiddleReward)
        .Text("maximum_reward", MaximumReward)
        .Number("submission_duration", SubmissionDuration, 0);
}

EventBalancingData::EventBalancingData() : BalancingTable({"events_data", "Events"}) {}

// Filters the table by event. An unknown event gives an empty list after the log entry, so callers
// must cope with no prompts.
EventBalancingData::Rows EventBalancingData::GetEventData(std::string_view eventID) const {
    auto prompts = FindAll(&EventData::EventID, eventID);
    if (prompts.empty()) {
        Log::Error(LogID::DATA, "Cannot find Event data for ID: {0}", eventID);
    }
    return prompts;
}

void EventBalancingData::Validate(Validation& check) const {
    const auto rewards = check.Keys<RewardsBalancingData>(&RewardData::RewardID);
    // One set serves all the events, so a prompt id must be unique across the table: p1 under
    // event A and again under event B is reported.
    std::set<std::string> seen;
    for (const auto& prompt : check.Rows(*this)) {
        const auto& [event, id] = std::tie(prompt->EventID, prompt->PromptID);
        // These are the version and group being checked, not those of the row.
        const auto& [version, group] = std::tie(check.ClientVersionText(), check.ABVersion());
        check.Require(seen.insert(id).second,
                      "[EventBalancingData {0} {1}] {2}:{3} PromptID: PromptID already in use: {4}", event, id, version,
                      group, id);
        check.Require(rewards.contains(prompt->MinimumReward),
                      "[EventBalancingData {0} {1}] {2}:{3} MinimumReward: Reward not found: {4}", event, id, version,
                      group, prompt->MinimumReward);
        check.Require(rewards.contains(prompt->MiddleReward),
                      "[EventBalancingData {0} {1}] {2}:{3} MiddleReward: Reward not found: {4}", event, id, version,
                      group, prompt->MiddleReward);
        check.Require(rewards.contains(prompt->MaximumReward),
                      "[EventBalancingData {0} {1}] {2}:{3} MaximumReward: Reward not found: {4}", event, id, version,
                      group, prompt->MaximumReward);
        check.Require(rewards.contains(prompt->SubmissionReward),
                      "[EventBalancingData {0} {1}] {2}:{3} SubmissionReward: Reward not found: {4}", event, id,
                      version, group, prompt->SubmissionReward);
    }
}

void NPCEventPhotoData::Describe(Columns& columns) {
    columns.Number("id", ID)
        .Text("photo_data", PhotoData)
        .Number("data_version", DataVersion)
        .Flag("compressed", Compressed)
        .Number("character_id", CharacterID);
}

// Character is the only key after the versions, so photos of one character have no order set here.
void NPCEventPhotoData::Order(SortKey& key) const {
    key.Versions(*this).Descending(CharacterID);
}

// A cell {`a`:-1~`b`:2} becomes {"a":-1,"b":2}. The tilde stands for the comma here, so hyphens
// and minus signs survive, unlike in the genes text of custom cats.
void NPCEventPhotoData::AfterLoad(const Json&) {
    std::ranges::replace(PhotoData, '~', ',');
    std::ranges::replace(PhotoData, '`', '"');
}

NPCEventPhotoBalancingData::NPCEventPhotoBalancingData() : BalancingTable({"npc_event_photo", "NPCEventPhotos"}) {}

void NPCEventPhotoBalancingData::Validate(Validation& check) const {
    const auto photos = check.Rows(*this);
    check.Require(photos.size() >= 10, "[{0}{1}] Not enough photos found, need 10, has {2}", check.ClientVersionText(),
                  check.ABVersion(), photos.size());

    const auto characters = check.Keys<CharacterBalancingData>(&CharacterData::ID);
    std::set<std::string> seen;
    for (const auto& photo : photos) {
        const auto& [version, group, id] = std::tie(photo->MinClientVersion, photo->ABVersion, photo->ID);
        check.Require(characters.contains(photo->CharacterID), "[{0}{1}{2}] Cannot find character for ID {3}", version,
                      group, id, photo->CharacterID);
        // Compares the decoded text, so the same record with other spacing or key order does not
        // count as a duplicate.
        check.Require(seen.insert(photo->PhotoData).second, "[{0}{1}{2}] Duplicate photo found", version, group, id);
        // Valid JSON is not enough: an array such as [1,2] is no object and fails.
        check.Require(Json::Parse(photo->PhotoData).IsObject(), "[{0}{1}{2}] Cannot unpack PhotoData as json", version,
                      group, id);
    }
}
