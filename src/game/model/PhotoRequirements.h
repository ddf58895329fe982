#pragma once

#include <memory>

#include "engine/base/Event.h"

class PhotoEvent;
class Trend;
struct PhotoRequirement;
namespace Balancing {
struct EventData;
struct SagaMapNodeData;
}  // namespace Balancing

/// The photo tasks that the player chooses from, as the photo feature keeps them. Its manager implements this, and is
/// found in `GameContext::PhotoRequirementManager`.
class IPhotoRequirements {
public:
    virtual ~IPhotoRequirements() = default;

    /// Null without the photo feature.
    static std::shared_ptr<const PhotoRequirement> Active();
    /// Raised when another requirement has become the active one.
    static Event<>& OnActiveRequirementUpdated();

    /// The chosen one; while none is, the first of the list, which is built if need be.
    virtual std::shared_ptr<const PhotoRequirement> GetActiveRequirement() = 0;
    virtual void ClearRequirements() = 0;
    /// Rebuilds the list from the remembered saga node; without one it is left empty and the active one stays.
    virtual void InitRequirements() = 0;
    /// The node's photo task becomes the only requirement, and active, without the event. The node is remembered.
    virtual void SetMapNodeAsRequirement(const std::shared_ptr<const Balancing::SagaMapNodeData>& mapNode) = 0;
    /// The prompt of a photo event becomes the only requirement, and active, without the event.
    virtual void SetPhotoEventAsRequirement(const PhotoEvent& event, const Balancing::EventData& prompt) = 0;
    /// Makes each requirement made from this trend active in turn, raising the event.
    virtual void SetCurrentPhotoRequirement(const Trend& trend) = 0;
};
