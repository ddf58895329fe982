#pragma once

#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"

class Mission;
class PhotoEvent;
class Trend;
namespace Balancing {
struct EventData;
struct SagaMapNodeData;
}  // namespace Balancing

/// Holds the photo tasks that the player is working on, in practice at most one, and the active one. It is
/// `GameContext`'s `PhotoRequirementManager`.
class PhotoRequirementManager : public Component, public IPhotoRequirements {
public:
    using RequirementPtr = std::shared_ptr<const PhotoRequirement>;

    /// The active requirement of the manager in the scene; null when there is none, or no manager.
    static RequirementPtr ActiveRequirement();
    /// When none is active, the first of the rebuilt list becomes active, without the event.
    RequirementPtr GetActiveRequirement() override;
    /// Raises `OnActiveRequirementUpdated` for a requirement that is not null.
    void SetActiveRequirement(RequirementPtr requirement);

    const std::vector<RequirementPtr>& Requirements() const { return m_requirements; }
    /// The first becomes the active one, without the event.
    void SetRequirements(std::vector<RequirementPtr> requirements) {
        m_requirements = std::move(requirements);
        m_activeRequirement = m_requirements.empty() ? nullptr : m_requirements.front();
    }

    /// The node's photo task becomes the only requirement, and active, without the event. The node is remembered.
    void SetMapNodeAsRequirement(const std::shared_ptr<const Balancing::SagaMapNodeData>& mapNode) override;
    /// As above, from the task's side; the remembered node stays as it was.
    void SetPhotoNodeAsRequirement(const Balancing::PhotoNodeData& photoNode);
    /// The prompt of a photo event becomes the only requirement, and active, without the event. The remembered node
    /// stays, so a rebuild brings it back.
    void SetPhotoEventAsRequirement(const PhotoEvent& event, const Balancing::EventData& prompt) override;
    /// Rebuilds the list from the remembered node; without one it is left empty and the active one stays.
    void InitRequirements() override;
    /// Forgets the requirements, the active one and the remembered node, which would otherwise come back with the
    /// next rebuild: the photo that the player starts next asks for nothing.
    void ClearRequirements() override;
    /// Rebuilds the list, once, when a requirement's end has passed.
    void EvaluateAndRefresh();
    /// Rebuilds the list while it holds fewer than two requirements, or once a trend's requirement has lost its trend.
    void EvaluateRequirements();
    /// Makes each saga node's requirement active in turn, raising the event each time, so the last one stays.
    void SetCurrentPhotoRequirement();
    /// Makes each requirement made from this mission, this trend or of this id active in turn, raising the event.
    void SetCurrentPhotoRequirement(const Mission& mission);
    void SetCurrentPhotoRequirement(const Trend& trend) override;
    void SetCurrentPhotoRequirement(int id);
    /// Steps the active requirement through the list, round, and returns its new index; -1 for an empty list.
    int NextPhotoRequirement();
    int PreviousPhotoRequirement();

    /// Raised with the new index by the two steps.
    static Event<int>& OnPhotoRequirementChanged();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void Add(RequirementPtr requirement);
    int Step(int direction);

    std::vector<RequirementPtr> m_requirements;
    RequirementPtr m_activeRequirement;
    std::shared_ptr<const Balancing::SagaMapNodeData> m_previousNode;
};
