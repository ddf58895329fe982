/*
 * Builds photo requirements from a saga photo node, an event prompt, a trend or a mission, and
 * answers questions about them afterwards. Each factory sets `Source`, because `ID` is drawn from
 * a different set of ids for each kind; the trend and mission lookups check `Source` before they
 * trust `ID`. Only event and trend requirements are given an end. The managers are read from
 * `GameContext` at each call, and a lookup whose manager is absent answers false or null.
 */
#include "game/model/PhotoRequirement.h"

#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/Trends.h"
#include "game/model/ScheduledEvents.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/missions/MissionManager.h"

// `ID` is the node's order number, while `SubmissionID` is its string id, the one by which the
// saga manager is asked later.
std::shared_ptr<PhotoRequirement> PhotoRequirement::FromPhotoNode(int mapNodeOrderID,
                                                                  const Balancing::PhotoNodeData& node) {
    auto requirement = std::make_shared<PhotoRequirement>();
    requirement->ID = mapNodeOrderID;
    requirement->Source = RequirementSource::PhotoNode;
    requirement->SubmissionID = node.Id;
    requirement->RequiredTags = node.VisibleTags;
    requirement->RequiredTags.insert(requirement->RequiredTags.end(), node.RequiredThemeTags.begin(),
                                     node.RequiredThemeTags.end());
    // The counts leave out the theme tags, which are appended after the scoring tags. Three
    // visible tags and two required theme tags give five `RequiredTags` and a count of 3, so the
    // first three entries are the scoring ones. The order of the two steps must therefore stay.
    requirement->VisibleScoringTagCount = static_cast<int>(node.VisibleTags.size());
    requirement->OptionalTags = node.HiddenTags;
    requirement->OptionalTags.insert(requirement->OptionalTags.end(), node.OptionalThemeTags.begin(),
                                     node.OptionalThemeTags.end());
    requirement->HiddenScoringTagCount = static_cast<int>(node.HiddenTags.size());
    return requirement;
}

// A prompt brings no tags, so both lists stay empty. The end is the event's.
std::shared_ptr<PhotoRequirement> PhotoRequirement::FromEventPrompt(const PhotoEvent& event,
                                                                    const Balancing::EventData& prompt) {
    auto requirement = std::make_shared<PhotoRequirement>();
    requirement->ID = event.ID();
    requirement->Source = RequirementSource::PhotoEvent;
    requirement->SubmissionID = prompt.PromptID;
    requirement->m_expiryTime = event.End();
    return requirement;
}

std::shared_ptr<PhotoRequirement> PhotoRequirement::FromTrend(const Trend& trend) {
    auto requirement = std::make_shared<PhotoRequirement>();
    requirement->ID = trend.ID;
    requirement->Source = RequirementSource::Trend;
    requirement->SubmissionID = trend.UniqueID;
    requirement->RequiredTags.insert(requirement->RequiredTags.end(), trend.RequiredTags.begin(),
                                     trend.RequiredTags.end());
    requirement->OptionalTags.insert(requirement->OptionalTags.end(), trend.OptionalTags.begin(),
                                     trend.OptionalTags.end());
    // A trend has no separate theme tags here, so every tag counts as a scoring one.
    requirement->VisibleScoringTagCount = static_cast<int>(requirement->RequiredTags.size());
    requirement->HiddenScoringTagCount = static_cast<int>(requirement->OptionalTags.size());
    requirement->m_expiryTime = trend.End;
    return requirement;
}

// Null when the mission has no objectives or there is no mission manager. A mission whose
// objectives include no photo list still gets a requirement, with empty tag lists.
std::shared_ptr<PhotoRequirement> PhotoRequirement::FromMission(const Mission& mission) {
    const auto& missions = GameContext::Instance()->MissionManager;
    const auto objectives =
        missions ? missions->GetObjectivesForMission(mission.ID) : std::vector<std::shared_ptr<Objective>>{};
    if (objectives.empty()) {
        Log::Error(LogID::PHOTO, "No objectives found for mission {0}", mission.BalancingID);
        return nullptr;
    }
    auto requirement = std::make_shared<PhotoRequirement>();
    requirement->ID = mission.ID;
    requirement->Source = RequirementSource::None;
    requirement->SubmissionID = mission.BalancingID;
    for (const auto& objective : objectives) {
        if (!objective || objective->Type != ObjectiveType::photo ||
            objective->Subtype != ObjectiveSubtype::photo_x_list) {
            continue;
        }
        // The last photo-list objective holds.
        SplitString(objective->ObjectiveValue1, requirement->RequiredTags);
        SplitString(objective->ObjectiveValue2, requirement->OptionalTags);
    }
    requirement->VisibleScoringTagCount = static_cast<int>(requirement->RequiredTags.size());
    requirement->HiddenScoringTagCount = static_cast<int>(requirement->OptionalTags.size());
    return requirement;
}

// Replaces the list rather than adding to it. "12-7--x-30" gives 12, 7 and 30: empty pieces are
// skipped and pieces that are not whole numbers are dropped. As the dash separates, a negative tag
// cannot be written.
void PhotoRequirement::SplitString(std::string_view text, std::vector<int>& list) {
    list.clear();
    for (const std::string& piece : Strings::Split(text, '-', Strings::EmptyPieces::Skip)) {
        if (const auto tag = Strings::ParseInt(piece)) list.push_back(*tag);
    }
}

bool PhotoRequirement::IsNodeCompleted() const {
    const auto& saga = GameContext::Instance()->SagaMapManager;
    return saga && saga->IsNodeCompleted(SubmissionID);
}

// Works on a copy, so the requirement's own list does not grow. With required tags 3 and 5 and
// optional tag 9, it gives 3, 5 before the node is completed and 3, 5, 9 after.
std::vector<int> PhotoRequirement::GetPowerTags() const {
    std::vector<int> tags = RequiredTags;
    if (IsNodeCompleted()) tags.insert(tags.end(), OptionalTags.begin(), OptionalTags.end());
    return tags;
}

bool PhotoRequirement::IsExpired() const {
    // Without an end it never expires; the moment of the end already counts as expired.
    return m_expiryTime && DateTime::UtcNow() >= *m_expiryTime;
}

// Only a photo node can hold its hidden tags back: they stay locked until the saga manager finds
// the node by its id, and also while there is no saga manager.
bool PhotoRequirement::HiddenTagsUnlocked() const {
    if (Source != RequirementSource::PhotoNode) return true;
    const auto& saga = GameContext::Instance()->SagaMapManager;
    return saga && saga->GetNode(SubmissionID) != nullptr;
}

std::shared_ptr<Trend> PhotoRequirement::GetTrend() const {
    // A node's order id may equal some trend's id.
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    return schedule && Source == RequirementSource::Trend ? schedule->GetTrend(ID) : nullptr;
}

// `None` is the source that `FromMission` sets, so here it stands for a mission.
std::shared_ptr<Mission> PhotoRequirement::GetMissionTask() const {
    const auto& missions = GameContext::Instance()->MissionManager;
    return missions && Source == RequirementSource::None ? missions->GetMissionWithID(ID) : nullptr;
}
