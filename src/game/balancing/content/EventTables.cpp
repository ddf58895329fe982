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

EventBalancingData::Rows EventBalancingData::GetEventData(std::string_view eventID) const {
    auto prompts = FindAll(&EventData::EventID, eventID);
    if (prompts.empty()) {
        Log::Error(LogID::DATA, "Cannot find Event data for ID: {0}", eventID);
    }
    return prompts;
}

void EventBalancingData::Validate(Validation& check) const {
    const auto rewards = check.Keys<RewardsBalancingData>(&RewardData::RewardID);
    std::set<std::string> seen;
    for (const auto& prompt : check.Rows(*this)) {
        const RowCheck row = check.Headed("[EventBalancingData {} {}] {}:{}", prompt->EventID, prompt->PromptID,
                                          check.ClientVersion().ToString(), check.ABVersion());
        row.Require(seen.insert(prompt->PromptID).second, "PromptID: PromptID already in use: {}", prompt->PromptID);
        const auto checkReward = [&](std::string_view name, const std::string& reward) {
            row.Require(rewards.contains(reward), "{}: Reward not found: {}", name, reward);
        };
        checkReward("MinimumReward", prompt->MinimumReward);
        checkReward("MiddleReward", prompt->MiddleReward);
        checkReward("MaximumReward", prompt->MaximumReward);
        checkReward("SubmissionReward", prompt->SubmissionReward);
    }
}

void NPCEventPhotoData::Describe(Columns& columns) {
    columns.Number("id", ID)
        .Text("photo_data", PhotoData)
        .Number("data_version", DataVersion)
        .Flag("compressed", Compressed)
        .Number("character_id", CharacterID);
}

void NPCEventPhotoData::Order(SortKey& key) const {
    key.Versions(*this).Descending(CharacterID);
}

void NPCEventPhotoData::AfterLoad(const Json&) {
    std::ranges::replace(PhotoData, '~', ',');
    std::ranges::replace(PhotoData, '`', '"');
}

NPCEventPhotoBalancingData::NPCEventPhotoBalancingData() : BalancingTable({"npc_event_photo", "NPCEventPhotos"}) {}

void NPCEventPhotoBalancingData::Validate(Validation& check) const {
    const auto photos = check.Rows(*this);
    check.Headed("[{}{}]", check.ClientVersion().ToString(), check.ABVersion())
        .Require(photos.size() >= 10, "Not enough photos found, need 10, has {}", photos.size());

    const auto characters = check.Keys<CharacterBalancingData>(&CharacterData::ID);
    std::set<std::string> seen;
    for (const auto& photo : photos) {
        const RowCheck row = check.Headed("[{}{}{}]", photo->MinClientVersion, photo->ABVersion, photo->ID);
        row.Require(characters.contains(photo->CharacterID), "Cannot find character for ID {}", photo->CharacterID);
        row.Require(seen.insert(photo->PhotoData).second, "Duplicate photo found");
        row.Require(Json::Parse(photo->PhotoData).IsObject(), "Cannot unpack PhotoData as json");
    }
}
