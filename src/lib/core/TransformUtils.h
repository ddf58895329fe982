#pragma once

#include "engine/scene/Component.h"

/// Work on the scene tree that `SceneObject` doesn't do itself (it has `Path` and `SetLayerRecursively`).
namespace Ombrel::Core::TransformUtils {

/// The path below `root`, or the whole path when `root` is not above the target.
std::string GetFullPathToRoot(const SceneObject& target, const SceneObject& root);
/// From the last to the first: at once, or else at the end of the frame.
void DestroyChildren(SceneObject& parent, bool immediate = false);

}  // namespace Ombrel::Core::TransformUtils
