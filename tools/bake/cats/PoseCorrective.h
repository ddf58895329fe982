#pragma once

#include "bake/cats/CatPose.h"
#include "bake/geometry/Surface.h"

namespace Bake {

/// The blend shape that makes a skin look right in one deep pose: it irons out the folds that skinning leaves at
/// joints, and lets the body spread on the floor instead of sinking into it. The deltas apply before skinning.
struct PoseCorrective {
    PoseCorrective(const Surface& skin, const std::vector<Vec3>& normals, const std::vector<Influence>& influences,
                   const CatPose& pose);

    std::vector<Vec3> PositionDeltas;
    std::vector<Vec3> NormalDeltas;
};

}  // namespace Bake
