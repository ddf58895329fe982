#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Event.h"
#include "engine/physics/Ray.h"
#include "engine/render/Pixels.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

class DrawList;
class RenderTarget;

/// Something drawn over every camera that draws into the window, after them, which hides part of the window with opaque
/// pixels. A camera leaves that part undrawn, by filling the depth there first. One joins `Roster<IScreenCover>` while
/// it may cover.
class IScreenCover {
public:
    virtual ~IScreenCover() = default;
    /// In the window's pixels, from the bottom left; none while it covers nothing.
    virtual std::optional<Rect> CoveredPixels(PixelSize window) const = 0;
    /// While it covers, what the cameras show around it may rest as a still, drawn once, as long as no camera moves.
    virtual bool HoldsTheWorldStill() const { return false; }
    /// Whether it is drawn after every camera, as the overlay is, rather than by a camera over its own picture: only
    /// then may a part of the window that it hides be redrawn without the cameras.
    virtual bool IsDrawnAfterTheCameras() const { return true; }
};

/// What a camera wipes before it draws: everything, or only the depth, so that it draws over the cameras before it.
enum class CameraClear { Colour, Depth };
VELMORA_ENUM(CameraClear, Colour, Depth)

/// Draws the renderers on its layers, looking along its object's +Z, into the window or a target. An enabled camera
/// draws every frame; any camera can be told to `Render` once. Screen points are pixels of whatever it draws into and
/// viewport points run from 0 to 1, both from the bottom left, with z the distance in front of the camera.
class Camera : public Component {
public:
    static void Describe(Type<Camera>& type);

    Camera();
    ~Camera() override;

    /// The first enabled camera whose object is tagged "MainCamera".
    static Handle<Camera> Main();

    /// Vertical, in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Half the height of an orthographic view.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float NearClip() const { return m_nearClip; }
    float FarClip() const { return m_farClip; }

    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }
    CameraClear Clears() const { return m_clear; }
    /// Whether, drawing into the window, it draws every part that a frame redraws at once, as a multisampled or
    /// smoothed picture of the scene does (`Graphics::SetFrameParts`), so that more parts cost it little.
    bool DrawsWindowPartsAtOnce() const;
    void SetClears(CameraClear clear) { m_clear = clear; }
    Colour Background() const { return m_background; }
    void SetBackground(Colour colour) { m_background = colour; }
    void SetPosesASecond(float poses) { m_posesASecond = poses; }

    /// None for the window.
    const std::shared_ptr<RenderTarget>& Target() const { return m_target; }
    void SetTarget(std::shared_ptr<RenderTarget> target);
    PixelSize Size() const;
    float Aspect() const { return Size().Aspect(); }

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
    /// The height, in world units, of what is seen at a distance.
    float ViewHeightAt(float distance) const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vec3 ViewportToScreenPoint(Vec3 viewport) const { return viewport * Vec3(Size().ToVec2(), 1); }
    Vec3 ScreenToViewportPoint(Vec3 screen) const { return screen / Vec3(Size().ToVec2(), 1); }
    /// Starts on the near plane.
    Ray ScreenPointToRay(Vec2 screen) const;

    /// Draws now, enabled or not, and in frames that are not shown too.
    void Render();
    /// Draws what it would draw into the window into `picture`, of the window's size, covers and all left drawn.
    void RenderStill(RenderTarget& picture);
    /// For the frame: draws into the target the first time, and after that only if someone reads the picture.
    void RenderWhenNeeded();
    /// For a frame of the window, before `Render`: gathers what it will draw, and tells where, in the window's pixels,
    /// that may differ from what it drew into the window the last time; none when that may be anywhere. Whatever part
    /// `Render` is then told to draw (`Graphics::LimitDrawing`), as often as asked, comes out as a whole frame would.
    std::optional<std::vector<Rect>> PrepareForWindow();
    /// Drops what `PrepareForWindow` gathered, at the end of the frame.
    void ForgetPrepared();
    /// With `posesASecond`, where in the window's pixels each renderer lies whose new pose `PrepareForWindow` left out
    /// of what changed, to show in the next frame; an empty one for each that this frame shows after all.
    std::vector<Rect> HeldBackPoses() const;
    /// Has this frame show the held-back pose of that index after all, as it must wherever it draws any of it.
    void ShowHeldBackPose(size_t index);

    /// Raised at the end of `Render`, after post-processing, with the camera's target and view still set. A
    /// camera-space canvas draws itself here.
    Event<> OnRendered;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ForgetOwedPicture();
    void Draw(RenderTarget& destination, bool leavesCoversUndrawn);
    /// Marks what the window's covers hide as nearer than anything, so that the scene is not shaded there.
    void FillCoveredDepth(PixelSize window) const;
    struct WindowLook;
    /// Leaves some of the renderers posed anew since `before` out of the window's look, in their turn, and tells
    /// whether it left any.
    bool HoldPosesBack(const WindowLook& before, float reach);

    float m_fieldOfView = 60;
    bool m_orthographic = false;
    float m_orthographicSize = 5;
    float m_nearClip = 0.3f;
    float m_farClip = 500;
    float m_depth = 0;
    LayerMask m_cullingMask;
    CameraClear m_clear = CameraClear::Colour;
    Colour m_background = Colour::Black();
    /// How often a second, at most, the window shows a renderer posed anew, such as a breathing cat, at the frame rate
    /// that the game aims at: each such renderer takes its turn, so that a frame redraws only some of them. 0 shows
    /// every pose as it comes.
    float m_posesASecond = 0;
    int m_lastFramePrepared = -2;
    std::shared_ptr<RenderTarget> m_target;
    bool m_hasFilledTarget = false;
    /// What `PrepareForWindow` gathered for this frame's `Render`, and what the window was last shown.
    std::unique_ptr<DrawList> m_prepared;
    std::unique_ptr<WindowLook> m_windowLook;
};
