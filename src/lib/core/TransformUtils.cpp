/*
 * Spells out an object's path by climbing its parents, and destroys the children one level below
 * an object.
 */
#include "lib/core/TransformUtils.h"

namespace Ombrel::Core::TransformUtils {

std::string GetFullPathToRoot(const SceneObject& target, const SceneObject& root) {
    const auto* parent = target.Parent();
    // In a tree a/b/c, c below a gives "b/c": the root's own name is left out.
    return !parent || parent == &root ? target.Name() : GetFullPathToRoot(*parent, root) + "/" + target.Name();
}

void DestroyChildren(SceneObject& parent, bool immediate) {
    const auto children = parent.Children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (*child) immediate ? (*child)->DestroyImmediate() : (*child)->Destroy();
    }
}

}  // namespace Ombrel::Core::TransformUtils
