#pragma once

#include "engine/scene/Component.h"

class RectTransform;
class Texture;

namespace EngineUtils {

/// Switches an object, or a component's object, if there is one.
template <class T>
void SetActiveSafe(const Handle<T>& target, bool activeState) {
    if (!target) return;
    if constexpr (std::is_same_v<T, SceneObject>) {
        target->SetActive(activeState);
    } else {
        target->Object().SetActive(activeState);
    }
}

/// Whether the left or the right edge of `rect1` lies between those of `rect2`.
bool OverlapsHorizontalWorldSpace(const RectTransform& rect1, const RectTransform& rect2);
/// A copy whose pixels are in main memory, even of a render target.
std::shared_ptr<Texture> ToTexture2D(const Texture& texture);

}  // namespace EngineUtils
