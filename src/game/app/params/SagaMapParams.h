#pragma once

#include "lib/ui/flow/ViewEnterParams.h"

namespace Balancing {
struct SagaMapNodeData;
}

/// What the "GoToSagaMap" trigger takes: the node that the map opens on.
struct SagaMapParams : ViewEnterParams {
    explicit SagaMapParams(std::shared_ptr<const Balancing::SagaMapNodeData> node) : FocusNode(std::move(node)) {}

    std::shared_ptr<const Balancing::SagaMapNodeData> FocusNode;
};
