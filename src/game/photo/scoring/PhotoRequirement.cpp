#include "game/photo/scoring/PhotoRequirement.h"

#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/events/ScheduledEvents.h"
#include "game/progression/SagaMapManager.h"

std::shared_ptr<PhotoRequirement> PhotoRequirement::FromPhotoNode(int mapNodeOrderID,
                                                                  const Balancing::PhotoNodeData& node) {
    auto requirement = std::make_shared<PhotoRequirement>();
    requirement->ID = mapNodeOrderID;
    requirement->Source = RequirementSource::PhotoNode;
    requirement->SubmissionID = node.Id;
    requirement->RequiredTags = node.VisibleTags;
    requirement->RequiredTags.insert(requirement->RequiredTags.end(), node.RequiredThemeTags.begin(),
                                     node.RequiredThemeTags.end());
    requirement->VisibleScoringTagCount = static_cast<int>(node.VisibleTags.size());
    requirement->OptionalTags = node.HiddenTags;
    requirement->OptionalTags.insert(requirement->OptionalTags.end(), node.OptionalThemeTags.begin(),
                                     node.OptionalThemeTags.end());
    requirement->HiddenScoringTagCount = static_cast<int>(node.HiddenTags.size());
    return requirement;
}

std::shared_ptr<PhotoRequirement> PhotoRequirement::FromEventPrompt(const PhotoEvent& event,
                                                                    const Balancing::EventData& prompt) {
    auto requirement = std::make_shared<PhotoRequirement>();
    requirement->ID = event.ID();
    requirement->Source = RequirementSource::PhotoEvent;
    requirement->SubmissionID = prompt.PromptID;
    requirement->m_expiryTime = event.End();
    return requirement;
}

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

std::vector<int> PhotoRequirement::GetPowerTags() const {
    std::vector<int> tags = RequiredTags;
    if (IsNodeCompleted()) tags.insert(tags.end(), OptionalTags.begin(), OptionalTags.end());
    return tags;
}

bool PhotoRequirement::IsExpired() const {
    return m_expiryTime && DateTime::UtcNow() >= *m_expiryTime;
}

bool PhotoRequirement::HiddenTagsUnlocked() const {
    if (Source != RequirementSource::PhotoNode) return true;
    const auto& saga = GameContext::Instance()->SagaMapManager;
    return saga && saga->GetNode(SubmissionID) != nullptr;
}
