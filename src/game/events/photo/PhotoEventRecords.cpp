/*
 * Turns the server's JSON for photo event entries and vote sides into typed records, and holds the
 * arithmetic behind their stars and percentages. UserEventPhoto reads an entry and, while that has
 * no rating, has PhotoEventRules estimate one from the working score and the votes.
 * EventVotingData reads one side of a pair, with a UserEventPhoto inside it for a player's side,
 * and later turns the choice back into JSON. The rule functions keep no state, so equal numbers
 * give equal displays.
 */
#include "game/events/photo/PhotoEventRecords.h"

#include <cmath>
#include "game/balancing/settings/BalancingSettings.h"

#include "game/app/LogID.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/TimeModel.h"
#include "game/model/photos/PhotoData.h"
#include "lib/backend/core/Helpers.h"

using namespace Ombrel::Solvane::Helpers;

PhotoEventPrompt::PhotoEventPrompt(std::shared_ptr<const PhotoEvent> event, Row row, ThemeColour colour)
    : m_event(std::move(event)), m_row(std::move(row)), m_colour(colour) {}

void UserEventPhoto::LoadFromData(const Json& data, float votesRatioScore) {
    ID = ValueOr(data, "id", -1);
    EventID = ValueOr(data, "event_id", std::string());
    PromptID = ValueOr(data, "prompt_id", std::string());
    Collected = ValueOr(data, "collected", false);
    Presentations = ValueOr(data, "presentations", -1);
    Votes = ValueOr(data, "votes", -1);
    Rating = ValueOr(data, "rating", -1.0f);
    Leaderboard = ValueOr(data, "leaderboard", -1);
    const auto due = ToNumber<int64_t>(data["collection_time"]);
    // Without a time of at least 1 the entry has no model: IsCollectable is then false, and an
    // uncollected entry counts as pending.
    CollectionTimeModel = due && *due >= 1 ? TimeModel::CreateOrUpdate(*due, CollectionTimeModel) : nullptr;
    // A missing rating was read as -1, so it is estimated just like a 0, while a positive one from
    // the server stays. Votes and Presentations must be read before this, since the estimate uses
    // them.
    if (Rating <= 0 && data["working_score"].IsNumber()) {
        Rating =
            PhotoEventRules::EstimateRating(data["working_score"].AsFloat(), Votes, Presentations, votesRatioScore);
    }
}

std::shared_ptr<UserEventPhoto> UserEventPhoto::FromData(const Json& data, float votesRatioScore) {
    auto photo = std::make_shared<UserEventPhoto>();
    photo->LoadFromData(data, votesRatioScore);
    return photo;
}

std::shared_ptr<UserEventPhoto> UserEventPhoto::FromReply(const std::optional<Json>& entry) {
    return entry ? FromData(*entry, BalancingSettings::Current().EventSettings.VotesRatioScore) : nullptr;
}

bool UserEventPhoto::IsCollectable() const {
    // Collected plays no part here: an entry already paid still answers true once its time is up.
    return CollectionTimeModel && CollectionTimeModel->IsComplete();
}

bool UserEventPhoto::IsPending() const {
    // An entry that is not collected and has no time is still waiting for the server to say when.
    return !Collected && !IsCollectable();
}

void EventVotingData::LoadFromData(const Json& data, float votesRatioScore) {
    // Cleared before any check, so an object loaded again from bad data or an unknown type ends up
    // with source Null and no photo instead of its former side.
    Source = DataSource::Null;
    Photo = nullptr;
    UserEventPhotoData = nullptr;
    NPCData = nullptr;
    if (!data.IsObject()) {
        Log::Error(LogID::DATA, "EventVotingData.LoadFromData, provided data object was NULL");
        return;
    }
    const std::string type = ValueOr(data, "type", std::string());
    if (type == "user_photo") {
        UserEventPhotoData = UserEventPhoto::FromData(data["event_data"], votesRatioScore);
        Photo = PhotoData::FromData(data["photo_data"]);
        UserName = ValueOr(data, "user_name", std::string());
        Source = DataSource::User;
    } else if (type == "npc_photo") {
        const Json& npc = data["npc_data"];
        auto row = std::make_shared<Balancing::NPCEventPhotoData>();
        row->ID = ValueOr(npc, "id", -1);
        row->PhotoData = ValueOr(npc, "photo_data", std::string());
        row->CharacterID = ValueOr(npc, "character_id", -1);
        row->DataVersion = ValueOr(npc, "data_version", -1);
        row->Compressed = ValueOr(npc, "compressed", false);
        NPCData = std::move(row);
        // A character's photo is built from the whole "npc_data" object, a player's from the
        // "photo_data" that stands beside the entry.
        Photo = PhotoData::FromData(npc);
        Source = DataSource::NPC;
    }
}

Json EventVotingData::ToDict() const {
    if (Source == DataSource::User && UserEventPhotoData) {
        return Json::Object{{"type", "user_photo"}, {"id", UserEventPhotoData->ID}, {"selected", Selected}};
    }
    // A side that did not load names no entry, so it counts as a character's.
    return Json::Object{{"type", "npc_photo"}};
}

namespace PhotoEventRules {

float EstimateRating(float workingScore, int votes, int presentations, float votesRatioScore) {
    // The share that the entry's card shows beside the stars, so that the two never disagree: an entry that nobody has
    // seen yet has no votes to its name.
    const float ratio = static_cast<float>(VotePercentage(votes, presentations)) / 100.0f;
    // With a working score of 40, 30 votes in 100 presentations and a votesRatioScore of 50, the
    // score is 40 + 0.3 * 50 = 55, which gives 2 + 3 * 0.55 = 3.65 stars.
    const float score = std::min(workingScore + ratio * votesRatioScore, 100.0f);
    return 2.0f + 3.0f * std::clamp(score / 100.0f, 0.0f, 1.0f);
}

int VotePercentage(int votes, int presentations) {
    // At least one presentation is assumed, so an unseen entry does not divide by zero. The cast
    // below drops the fraction: 2 votes in 3 give 66.
    const double share = static_cast<double>(votes) / std::max(1, presentations) * 100.0;
    return std::min(100, static_cast<int>(share));
}

int CharacterPercentage(int photoID) {
    return (photoID * 5) % 30;
}

std::vector<StarFill> Stars(float fraction, int count) {
    // Tenths, with halves going to the even tenth.
    const auto tenths = [](double value) { return std::nearbyint(value * 10.0) / 10.0; };
    // Both sides of each comparison are rounded the same way, so equal tenths compare as equal.
    // For 0.73 and five stars this is 0.7: the stars ending at 0.2, 0.4 and 0.6 are full, the one
    // from 0.6 to 0.8 is half, the last is empty.
    const double rounded = tenths(fraction);
    std::vector<StarFill> stars;
    for (int i = 0; i < count; ++i) {
        if (rounded > 0 && rounded >= tenths(static_cast<double>(i + 1) / count)) {
            stars.push_back(StarFill::Full);
        } else if (tenths(static_cast<double>(i) / count) > 0 && tenths(static_cast<double>(i) / count) < rounded) {
            // A half star must begin above zero, so the first star is either full or empty.
            stars.push_back(StarFill::Half);
        } else {
            stars.push_back(StarFill::Empty);
        }
    }
    return stars;
}

}  // namespace PhotoEventRules
