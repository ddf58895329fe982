#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Balancing {
struct SagaMapNodeData;
}

/// What a QA run's debug pages change in the photo studio and its scoring. Each page gives its answer as it comes to
/// life; until then, and in a player's run, every answer is none.
namespace PhotoQAOverrides {

/// The photo spot that the studio takes for a saga-map node in place of the node's own.
using CameraForNodeAnswer = std::function<std::optional<std::string>(const Balancing::SagaMapNodeData*)>;
void SetCameraForNode(CameraForNodeAnswer answer);
std::optional<std::string> CameraForNode(const Balancing::SagaMapNodeData* node);

/// The likes that the server gives every photo of a photo node's task, while that is overridden.
using NodeLikesAnswer = std::function<std::optional<int>()>;
void SetNodeLikes(NodeLikesAnswer answer);
std::optional<int> NodeLikes();

}  // namespace PhotoQAOverrides
