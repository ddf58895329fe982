/*
 * Builds a pose from its furthest ancestor down, so its own settings overwrite inherited ones.
 */
#include "bake/cats/PoseLibrary.h"

#include <fmt/format.h>

#include "engine/assets/DataNode.h"

namespace Bake {

PoseControls FindPose(const DataNode& poses, const DataNode& name) {
    const DataNode* pose = poses.Find(name.AsString());
    if (!pose) name.Fail(fmt::format("unknown pose '{}'", name.AsString()));
    pose->AllowOnly({"like", "set"});

    PoseControls controls;
    if (const DataNode* like = pose->Find("like")) {
        // Looking only upwards rules out cycles. An unknown name gives null, passes here and fails
        // in the call below.
        if (poses.Find(like->AsString()) >= pose) like->Fail("a pose can only be like one written above it");
        controls = FindPose(poses, *like);
    }
    controls.Set((*pose)["set"]);
    return controls;
}

}  // namespace Bake
