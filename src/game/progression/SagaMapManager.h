#pragma once

#include "engine/scene/Component.h"

/// The player's progress through the saga map. It is `GameContext`'s `SagaMapManager`.
// TODO(progression): the node records that the server sends, and the whole unlock rule. Until then no node can be
// played, so every player stands at the first.
class SagaMapManager : public Component {
public:
    bool IsNodeUnlocked(std::string_view nodeID) const;
    bool IsNodeCompleted(std::string_view /*nodeID*/) const { return false; }

    int ExecutionOrder() const override { return 3; }

private:
    void OnCreate() override;
};
