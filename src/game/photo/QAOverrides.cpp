/*
 * Keeps one callback per override and asks it afresh on each read, so a page can change its answer
 * without registering again.
 */
#include "game/photo/QAOverrides.h"

#include "engine/base/Statics.h"

namespace {

struct Answers {
    PhotoQAOverrides::CameraForNodeAnswer cameraForNode;
    PhotoQAOverrides::NodeLikesAnswer nodeLikes;
};
Resettable<Answers> s_answers;

}  // namespace

namespace PhotoQAOverrides {

void SetCameraForNode(CameraForNodeAnswer answer) {
    s_answers->cameraForNode = std::move(answer);
}

std::optional<std::string> CameraForNode(const Balancing::SagaMapNodeData* node) {
    // The function is tested first because calling an empty std::function throws; no function
    // means no override.
    return s_answers->cameraForNode ? s_answers->cameraForNode(node) : std::nullopt;
}

void SetNodeLikes(NodeLikesAnswer answer) {
    s_answers->nodeLikes = std::move(answer);
}

std::optional<int> NodeLikes() {
    return s_answers->nodeLikes ? s_answers->nodeLikes() : std::nullopt;
}

}  // namespace PhotoQAOverrides
