#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/RectTransform.h"
#include "engine/physics/Ray.h"
#include "engine/render/Pixels.h"

class Camera;
class CanvasBatcher;

/// The root of a tree of graphics. It covers the screen, scaled so that at least `referenceSize` fits: by default it is
/// 1125 high and at least 2000 wide, so it grows taller on screens squarer than 16:9. An overlay
/// canvas is drawn after all cameras, and its world space is the screen's pixels; one with a `camera` floats in front
/// of that camera and is drawn after it. A canvas inside another only matters if it overrides the sort order.
class Canvas final : public Component {
public:
    static void Describe(Type<Canvas>& type);
    Canvas();
    ~Canvas() override;

    /// The outermost and the nearest enabled canvas from the object upwards, or null.
    static Canvas* RootOf(const SceneObject& object);
    static Canvas* NearestTo(const SceneObject& object);
    /// The canvases that are drawn by themselves, from the back to the front.
    static std::vector<Canvas*> InDrawOrder();

    /// Fits the canvases to the screen and settles all layout. The frame does so before it renders.
    static void UpdateAll();
    /// Raised each frame once layout has settled, first for what chooses the materials that graphics are drawn with,
    /// then for what goes by them, such as the effects that leave out what an opaque graphic hides.
    static Event<>& OnMaterialsWillRender();
    static Event<>& OnWillRender();

    bool IsRoot() const { return RootOf(Object()) == this; }
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    bool OverridesSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }

    /// The following are those of the root canvas.
    Handle<Camera> WorldCamera() const;
    void SetWorldCamera(Handle<Camera> camera);
    /// Pixels to a canvas unit.
    float ScaleFactor() const;
    /// False when its camera is off, or draws into a texture.
    bool IsOnScreen() const;
    Mat4 ViewProjection() const;
    PixelSize TargetSize() const;
    Vec2 WorldToScreen(Vec3 world) const;
    Ray ScreenToRay(Vec2 screenPoint) const;

    /// Brings the meshes up to date and draws them into the current target.
    void Draw();
    /// Stands the canvas before its camera, or over the screen, at the scale that fits it, as the layout does each
    /// frame: one that turns a screen point into a place on the canvas just after its camera moved calls it first.
    void FitToScreen();

    int ExecutionOrder() const override { return -39000; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void FollowCamera();
    static void DrawAll(const Camera* camera);
    /// Tells the frame where the overlay's canvases will draw differently from the last frame.
    static void PrepareOverlay();
    const Canvas& Root() const;

    Handle<Camera> m_camera;
    float m_planeDistance = 1;
    Vec2 m_referenceSize{2000, 1125};
    int m_sortOrder = 0;
    bool m_overrideSorting = false;
    /// For this long after an overlay is hidden, its last picture fades away. Nothing has to wait for that.
    float m_fadeOutSeconds = 0;
    float m_scaleFactor = 1;
    std::unique_ptr<CanvasBatcher> m_batcher;
};
