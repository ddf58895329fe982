/*
 * Converts positions between canvases by way of viewport coordinates, which run from 0 to 1 across
 * the screen and so mean the same to each of them. ToViewport is the way in for rectangles and
 * points alike; the result is then scaled to a canvas's units, to pixels, or cast back into the
 * world as a ray. The rest sets or tweens one edge of a rectangle and keeps the offset on the
 * other axis.
 */
#include "lib/ui/widgets/layout/RectTransformUtils.h"

#include "engine/canvas/Canvas.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "lib/ui/LogID.h"

namespace Ombrel::UI::RectTransformUtils {
namespace {

Vec2 ToViewport(Vec3 world, const Camera* camera) {
    // Without a camera, world units are taken as screen pixels, so a division by the screen size
    // is enough.
    return camera ? Vec2(camera->WorldToViewportPoint(world)) : Vec2(world) / Rendering::ScreenSize().ToVec2();
}

const Camera* CameraOf(const SceneObject& object) {
    const Canvas* canvas = Canvas::RootOf(object);
    // Null stands both for no canvas and for a canvas without a camera; ConvertToUIPosition treats
    // the two alike.
    return canvas ? canvas->WorldCamera().Get() : nullptr;
}

Tween TweenEdge(RectTransform& target, Vec2 (RectTransform::*get)() const, void (RectTransform::*set)(Vec2),
                float endValue, float duration, bool snapping) {
    // The x offset is read again at each step, so a change made to it while the tween runs is
    // kept.
    const auto moveTo = [&target, get, set, snapping](float y) {
        (target.*set)({(target.*get)().x, snapping ? std::round(y) : y});
    };
    return Tween::To(&target, [&target, get] { return (target.*get)().y; }, moveTo, endValue, duration);
}

}  // namespace

Rect GetViewportRect(const RectTransform& transform, const Canvas& canvas) {
    const auto corners = transform.WorldCorners();
    const Camera* camera = canvas.WorldCamera().Get();
    return Rect::FromMinMax(ToViewport(corners[0], camera), ToViewport(corners[2], camera));
}

Rect GetCanvasSpaceRect(const RectTransform& transform, const Canvas* canvas, const RectTransform* scaling) {
    if (!canvas) {
        Log::Error(LogID::UI, "Tutorial Target {0} is not a child of a canvas!", transform.Object().Path());
        return {};
    }
    const Rect viewport = GetViewportRect(transform, *canvas);
    const Vec2 size = (scaling ? *scaling : RectTransform::Of(*canvas)).Size();
    // On a canvas of 1920 by 1080, a viewport corner at (0.25, 0.5) becomes (480, 540).
    return Rect::FromMinMax(viewport.Min() * size, viewport.Max() * size);
}

Vec3 ConvertToUIPosition(Vec3 sourceWorldPosition, const SceneObject& destination, const Camera* sourceCamera,
                         const Camera* destinationCamera) {
    const Vec2 viewport = ToViewport(sourceWorldPosition, sourceCamera);
    // World units are pixels here as well. The destination keeps its own depth.
    if (!destinationCamera) return {viewport * Rendering::ScreenSize().ToVec2(), destination.Position().z};

    const Ray ray = destinationCamera->ScreenPointToRay(viewport * destinationCamera->Size().ToVec2());
    // The plane passes through the destination and faces against its forward direction. A ray that
    // misses it gives the origin, which a caller cannot tell from a real hit there.
    const auto distance = ray.HitPlane(destination.Position(), -destination.Forward());
    return distance ? ray.PointAt(*distance) : Vec3(0);
}

Vec3 ConvertToUIPosition(const SceneObject& source, const SceneObject& destination) {
    return ConvertToUIPosition(source.Position(), destination, CameraOf(source), CameraOf(destination));
}

void SetLeft(RectTransform& rect, float left) {
    rect.SetOffsetMin({left, rect.OffsetMin().y});
}

void SetRight(RectTransform& rect, float right) {
    // The maximum offsets point outwards from the anchors, so an inset is negated: a right inset
    // of 20 is stored as -20. The minimum offsets already point inwards and keep their sign.
    rect.SetOffsetMax({-right, rect.OffsetMax().y});
}

void SetTop(RectTransform& rect, float top) {
    rect.SetOffsetMax({rect.OffsetMax().x, -top});
}

void SetBottom(RectTransform& rect, float bottom) {
    rect.SetOffsetMin({rect.OffsetMin().x, bottom});
}

Tween DoTop(RectTransform& target, float endValue, float duration, bool snapping) {
    return TweenEdge(target, &RectTransform::OffsetMax, &RectTransform::SetOffsetMax, endValue, duration, snapping);
}

Tween DoBottom(RectTransform& target, float endValue, float duration, bool snapping) {
    return TweenEdge(target, &RectTransform::OffsetMin, &RectTransform::SetOffsetMin, endValue, duration, snapping);
}

}  // namespace Ombrel::UI::RectTransformUtils
