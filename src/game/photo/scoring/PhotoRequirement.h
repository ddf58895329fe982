#pragma once

#include <string>
#include <vector>

#include "engine/base/Enum.h"

/// What the photo that the player is composing must show, and where it is submitted.
// TODO(photo): making one from a photo node, an event prompt, a trend or a mission; its expiry.
struct PhotoRequirement {
    enum class RequirementSource { None, Trend, PhotoNode, PhotoEvent };

    /// Whether it is for a saga node that the player has completed.
    bool IsNodeCompleted() const;
    /// The tags by which cats and props are ranked for it. The optional ones count once its node is completed.
    std::vector<int> GetPowerTags() const;

    int ID = -1;
    std::string SubmissionID;
    RequirementSource Source = RequirementSource::None;
    std::vector<int> RequiredTags;
    std::vector<int> OptionalTags;
};
VELMORA_ENUM(PhotoRequirement::RequirementSource, None, Trend, PhotoNode, PhotoEvent)
