#pragma once

#include "engine/scene/Component.h"
#include "game/photo/scoring/PhotoRequirement.h"

/// Holds the photo tasks that the player is working on. It is `GameContext`'s `PhotoRequirementManager`.
// TODO(photo): setting them from the saga map and from events, paging through them, and the events for both.
class PhotoRequirementManager : public Component {
public:
    using RequirementPtr = std::shared_ptr<const PhotoRequirement>;

    /// Null when there is none, or no manager.
    static RequirementPtr ActiveRequirement();

    const std::vector<RequirementPtr>& Requirements() const { return m_requirements; }
    /// The first becomes the active one.
    void SetRequirements(std::vector<RequirementPtr> requirements) { m_requirements = std::move(requirements); }

private:
    void OnCreate() override;

    std::vector<RequirementPtr> m_requirements;
};
