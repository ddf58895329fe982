#pragma once

#include <memory>
#include <string>

#include "lib/ui/flow/ViewEnterParams.h"

namespace Balancing {
struct EventData;
struct SagaMapNodeData;
}  // namespace Balancing

/// What the "GotoPhotoCustomiseScreen" trigger takes: the photo spot that the studio opens at, and the saga node or the
/// photo event's prompt that the photo is for, either of which may be null.
struct PhotoStudioParams : ViewEnterParams {
    PhotoStudioParams(std::string cameraID, std::shared_ptr<const Balancing::SagaMapNodeData> sagaNode,
                      std::shared_ptr<const Balancing::EventData> prompt)
        : FixedCameraID(std::move(cameraID)), SagaNode(std::move(sagaNode)), EventPrompt(std::move(prompt)) {}

    /// Cleared once the cats were cleared away, so that coming back keeps the staged cats.
    bool ResetCats = true;
    /// The photo spot, which is also the id of its camera set-up.
    std::string FixedCameraID;
    std::shared_ptr<const Balancing::SagaMapNodeData> SagaNode;
    std::shared_ptr<const Balancing::EventData> EventPrompt;
};
