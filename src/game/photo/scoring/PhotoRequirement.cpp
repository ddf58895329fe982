#include "game/photo/scoring/PhotoRequirement.h"

#include "game/app/GameContext.h"
#include "game/progression/SagaMapManager.h"

bool PhotoRequirement::IsNodeCompleted() const {
    const auto& saga = GameContext::Instance()->SagaMapManager;
    return saga && saga->IsNodeCompleted(SubmissionID);
}

std::vector<int> PhotoRequirement::GetPowerTags() const {
    std::vector<int> tags = RequiredTags;
    if (IsNodeCompleted()) tags.insert(tags.end(), OptionalTags.begin(), OptionalTags.end());
    return tags;
}
