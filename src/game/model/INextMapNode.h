#pragma once

#include <memory>

#include "engine/base/Event.h"

class UserSagaMapNode;
namespace Balancing {
struct SagaMapNodeData;
}

/// The node of the saga map that the player plays next, as the HUD's task button names it. The map's manager
/// implements it, and is found in `GameContext::SagaMapManager`.
class INextMapNode {
public:
    virtual ~INextMapNode() = default;

    /// Null while no node is playable.
    virtual std::shared_ptr<const Balancing::SagaMapNodeData> HighestPlayableNode() const = 0;
    /// Raised when a node's progress has changed, and when every node's has.
    virtual Event<std::shared_ptr<UserSagaMapNode>>& NodeProgressEvent() = 0;
    virtual Event<>& AllNodeProgressEvent() = 0;
};
