#pragma once

#include "engine/async/Tween.h"
#include "engine/canvas/RectTransform.h"

class Camera;

/// Finding where a rectangle or a point of one canvas, or of the world, lies on another; and moving single edges.
namespace Ombrel::UI::RectTransformUtils {

/// From 0 to 1 across the screen.
Rect GetViewportRect(const RectTransform& transform, const Canvas& canvas);
/// From the bottom left, in the units of `scaling` or else of the canvas. Without a canvas: an error, and an empty one.
Rect GetCanvasSpaceRect(const RectTransform& transform, const Canvas* canvas, const RectTransform* scaling = nullptr);

/// The point on the destination's plane that covers the source on screen. A missing camera means an overlay canvas.
Vec3 ConvertToUIPosition(Vec3 sourceWorldPosition, const SceneObject& destination, const Camera* sourceCamera,
                         const Camera* destinationCamera);
/// The same between two objects on canvases.
Vec3 ConvertToUIPosition(const SceneObject& source, const SceneObject& destination);

/// Each is an inset from the anchors.
void SetLeft(RectTransform& rect, float left);
void SetRight(RectTransform& rect, float right);
void SetTop(RectTransform& rect, float top);
void SetBottom(RectTransform& rect, float bottom);

/// `endValue` is the raw offset, so a top inset of 20 is -20. With `snapping` it moves by whole units.
Tween DoTop(RectTransform& target, float endValue, float duration, bool snapping = false);
Tween DoBottom(RectTransform& target, float endValue, float duration, bool snapping = false);

}  // namespace Ombrel::UI::RectTransformUtils
