#pragma once

#include "engine/scene/Component.h"

namespace Balancing {
struct SagaMapNodeData;
struct ChapterData;
}  // namespace Balancing

/// The player's progress through the saga map. It is `GameContext`'s `SagaMapManager`.
// TODO(progression): the node records that the server sends, and the whole unlock rule. Until then no node can be
// played, so every player stands at the first.
class SagaMapManager : public Component {
public:
    bool IsNodeUnlocked(std::string_view nodeID) const;
    bool IsNodeCompleted(std::string_view /*nodeID*/) const { return false; }
    /// The last node of the main saga that is unlocked; null before the tables have arrived.
    std::shared_ptr<const Balancing::SagaMapNodeData> GetHighestPlayableNode() const;

    int ExecutionOrder() const override { return 3; }

    /// The chapter that the player is working on. Anyone may set it.
    std::shared_ptr<const Balancing::ChapterData> CurrentChapter;

private:
    void OnCreate() override;
};
