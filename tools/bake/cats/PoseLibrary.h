#pragma once

#include "bake/cats/PoseControls.h"

namespace Bake {

/// The controls of the pose that `name` names in `poses.yaml`, with everything that it inherits.
PoseControls FindPose(const DataNode& poses, const DataNode& name);

}  // namespace Bake
