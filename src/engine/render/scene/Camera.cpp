/*
 * Draws the scene from an object's position and rotation, converts points between world, viewport
 * and screen, and works out which parts of the window need drawing again. For a window frame,
 * `PrepareForWindow` gathers a draw list and compares its look with the last one, held-back poses
 * may then be shown after all, `Render` draws from that list, and `ForgetPrepared` drops it. A
 * camera with a target can instead leave its picture owed, as a callback given to the target.
 */
#include "engine/render/scene/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Rendering.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/effects/PostProcessLayer.h"
#include "engine/render/scene/DrawList.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

VELMORA_TYPE(Camera)

struct Camera::WindowLook {
    /// A renderer's new pose, left out of what the window was shown, with the parts that show it.
    struct HeldPose {
        const void* source;
        Rect area;
        // The index into `scene.parts` and the new part withheld from it; emptied once the pose is
        // shown after all.
        std::vector<std::pair<size_t, DrawList::Look::Part>> parts;
    };

    DrawList::Look scene;
    std::vector<HeldPose> held;
    CameraClear clear;
    Colour background;
    PixelSize size;
    Antialiasing antialiasing;
    bool fastMode;
};

// Defined here, where `WindowLook` and `DrawList` are complete, as the `unique_ptr` members need
// in order to destroy them.
Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::Describe(Type<Camera>& type) {
    type.Optional("fieldOfView", &Camera::m_fieldOfView)
        .Optional("orthographic", &Camera::m_orthographic)
        .Optional("orthographicSize", &Camera::m_orthographicSize)
        .Optional("nearClip", &Camera::m_nearClip)
        .Optional("farClip", &Camera::m_farClip)
        .Optional("depth", &Camera::m_depth)
        .Optional("cullingMask", &Camera::m_cullingMask)
        .Optional("clear", &Camera::m_clear)
        .Optional("background", &Camera::m_background)
        .Optional("posesASecond", &Camera::m_posesASecond);
}

Handle<Camera> Camera::Main() {
    for (Camera* camera : Roster<Camera>::All()) {
        if (camera->Object().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

void Camera::SetTarget(std::shared_ptr<RenderTarget> target) {
    // The old target must lose its callback first, while `m_target` still points to it.
    ForgetOwedPicture();
    m_target = std::move(target);
}

PixelSize Camera::Size() const {
    return m_target ? m_target->Size() : Rendering::ScreenSize();
}

Mat4 Camera::ViewMatrix() const {
    // The inverse of the object's placing: the position is taken away first, then the rotation
    // undone. Scale plays no part.
    return glm::translate(glm::mat4_cast(glm::conjugate(Object().Rotation())), -Object().Position());
}

Mat4 Camera::ProjectionMatrix() const {
    if (!m_orthographic) return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), Aspect(), m_nearClip, m_farClip);
    const Vec2 half = Vec2(Aspect(), 1) * m_orthographicSize;
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, m_nearClip, m_farClip);
}

float Camera::ViewHeightAt(float distance) const {
    // At 60 degrees and a distance of 10 this is 2 * 10 * tan(30 degrees), about 11.5. An
    // orthographic view ignores the distance.
    return 2 * (m_orthographic ? m_orthographicSize : distance * std::tan(glm::radians(m_fieldOfView) / 2));
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 seen = ViewMatrix() * Vec4(world, 1);
    const float height = ViewHeightAt(seen.z);
    // In perspective the height is zero at the camera's own plane, which leaves nothing to divide
    // by. Behind the camera it is negative, which mirrors x and y, so a caller must look at the
    // sign of z.
    if (height == 0) return Vec3(0);
    return {Vec2(seen) / (Vec2(Aspect(), 1) * height) + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec2 across = (Vec2(viewport) - 0.5f) * Vec2(Aspect(), 1) * ViewHeightAt(viewport.z);
    return Object().Position() + Object().Rotation() * Vec3(across, viewport.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // Going through two unprojected points serves both projections: orthographic rays come out
    // parallel.
    const Vec3 near = ScreenToWorldPoint({screen, m_nearClip});
    return {near, glm::normalize(ScreenToWorldPoint({screen, m_farClip}) - near)};
}

void Camera::Render() {
    if (!Graphics::IsAvailable()) return;
    // This clears `m_hasFilledTarget` too, so the flag is set after it.
    ForgetOwedPicture();
    m_hasFilledTarget = true;
    Draw(m_target ? *m_target : Window::Current()->Backbuffer(), !m_target);
}

void Camera::RenderStill(RenderTarget& picture) {
    if (Graphics::IsAvailable()) Draw(picture, false);
}

std::optional<std::vector<Rect>> Camera::PrepareForWindow() {
    const int frame = Clock::FrameCount();
    // Only a frame that follows one shown may hold a pose back: after frames that were not, the picture is owed.
    const bool follows = std::exchange(m_lastFramePrepared, frame) == frame - 1;
    // Every `Draw` until `ForgetPrepared` uses this list, so that parts drawn one after another
    // agree.
    m_prepared = std::make_unique<DrawList>(*this);
    const auto* effects = Object().Peek<PostProcessLayer>();
    const bool processed = effects && effects->IsEnabled() && m_clear == CameraClear::Colour;
    const PixelSize size = Rendering::ScreenSize();
    auto look = std::make_unique<WindowLook>(WindowLook{
        .scene = m_prepared->Looks(),
        .clear = m_clear,
        .background = m_background,
        .size = size,
        .antialiasing = processed ? effects->AntialiasingMode() : Antialiasing::None,
        .fastMode = processed && effects->FastMode(),
    });
    // The new look is stored before any return, so a frame that is drawn whole still gives the
    // next one something to compare with.
    const auto before = std::exchange(m_windowLook, std::move(look));
    WindowLook& now = *m_windowLook;
    // A blur carries each change far into its neighbours; smoothing only as far as it reads.
    if (!before || (processed && effects->Blurs(*this, size.height)) || before->clear != now.clear ||
        before->background != now.background || before->size != now.size || before->antialiasing != now.antialiasing ||
        before->fastMode != now.fastMode)
        return std::nullopt;
    auto areas = DrawList::Difference(before->scene, now.scene, size);
    const float reach = processed && areas ? static_cast<float>(effects->Reach()) : 0.0f;
    // Holding poses back puts old parts into `now.scene`, so the areas are worked out anew from
    // what will be shown.
    if (areas && follows && m_posesASecond > 0 && HoldPosesBack(*before, reach)) {
        areas = DrawList::Difference(before->scene, now.scene, size);
    }
    if (reach > 0 && areas) {
        // With a reach of 2, an area from 10 to 20 becomes 8 to 22, since effects carry a change
        // into the pixels around it.
        for (Rect& area : *areas) area = Rect::FromMinMax(area.Min() - reach, area.Max() + reach);
    }
    return areas;
}

bool Camera::HoldPosesBack(const WindowLook& before, float reach) {
    // Counted in the frames that the game aims at, whatever pace the machine keeps.
    const float aimed = static_cast<float>(Frame::TargetFrameRate().value_or(60));
    // Aiming at 60 frames with 20 poses a second makes this 3; with 45 it rounds to 1, and nothing
    // is held.
    const int every = std::max(1, static_cast<int>(std::lround(aimed / m_posesASecond)));
    if (every == 1) return false;
    WindowLook& now = *m_windowLook;
    const auto changes = DrawList::PoseChanges(before.scene, now.scene, Rendering::ScreenSize());
    // Renderers that overlap, such as a cat's body and its whiskers, take the same turn: one drawn would draw over the
    // other. The groups take turns by where they stand in memory, which stays from frame to frame.
    std::vector<size_t> group(changes.size());
    // Each change starts as a group of its own, and an overlap joins two groups by pointing one
    // root at the other. This carries on: if A meets B and B meets C, all three share a turn.
    for (size_t index = 0; index < changes.size(); ++index) group[index] = index;
    const auto root = [&](size_t index) {
        while (group[index] != index) index = group[index];
        return index;
    };
    for (size_t one = 0; one < changes.size(); ++one) {
        for (size_t other = one + 1; other < changes.size(); ++other) {
            if (changes[one].area.Overlaps(changes[other].area)) group[root(other)] = root(one);
        }
    }
    std::vector<size_t> roots;
    for (size_t index = 0; index < changes.size(); ++index) {
        if (root(index) == index) roots.push_back(index);
    }
    const int frame = Clock::FrameCount();
    for (size_t index = 0; index < changes.size(); ++index) {
        const auto& [source, area] = changes[index];
        const auto turn = static_cast<int>(std::ranges::find(roots, root(index)) - roots.begin());
        // Each in its turn, and none two frames running.
        const bool heldLast = std::ranges::any_of(before.held, [&](const WindowLook::HeldPose& held) {
            // Emptied parts mean that the pose was shown after all, so it does not count as held.
            return !held.parts.empty() && held.source == source;
        });
        // With `every` at 3 in frame 10, turn 2 is shown, as 12 divides by 3; turns 0 and 1 are
        // held unless they were held last frame.
        if (heldLast || (turn + frame) % every == 0) continue;
        // The area takes in the pixels that effects carry the pose into, since drawing those would
        // show it too.
        WindowLook::HeldPose& held = now.held.emplace_back(WindowLook::HeldPose{
            .source = source, .area = Rect::FromMinMax(area.Min() - reach, area.Max() + reach), .parts = {}});
        // The window goes on showing the pose it was shown, which the next frame then finds changed.
        for (size_t at = 0; at < now.scene.parts.size(); ++at) {
            DrawList::Look::Part& part = now.scene.parts[at];
            if (part.source != source) continue;
            const auto old = std::ranges::find_if(before.scene.parts, [&](const DrawList::Look::Part& it) {
                return it.source == source && it.slot == part.slot && it.pass == part.pass;
            });
            held.parts.emplace_back(at, std::exchange(part, *old));
        }
    }
    return !now.held.empty();
}

std::vector<Rect> Camera::HeldBackPoses() const {
    std::vector<Rect> areas;
    if (!m_windowLook) return areas;
    // An emptied entry keeps its place, so the indices here still fit `ShowHeldBackPose`.
    for (const auto& held : m_windowLook->held) areas.push_back(held.parts.empty() ? Rect{} : held.area);
    return areas;
}

void Camera::ShowHeldBackPose(size_t index) {
    if (!m_windowLook || index >= m_windowLook->held.size()) return;
    auto& held = m_windowLook->held[index];
    // The indices still fit, since parts are swapped in the stored look but not added or removed.
    // Clearing the list afterwards makes a second call do nothing.
    for (auto& [at, part] : held.parts) m_windowLook->scene.parts[at] = std::move(part);
    held.parts.clear();
}

bool Camera::DrawsWindowPartsAtOnce() const {
    const auto* effects = Object().Peek<PostProcessLayer>();
    return effects && effects->IsEnabled() && m_clear == CameraClear::Colour &&
           effects->AntialiasingMode() != Antialiasing::None && !effects->Blurs(*this, Rendering::ScreenSize().height);
}

void Camera::ForgetPrepared() {
    m_prepared.reset();
}

void Camera::Draw(RenderTarget& destination, bool leavesCoversUndrawn) {
    std::optional<DrawList> own;
    // A camera that was not prepared gathers its list here, and `own` keeps it alive until the
    // drawing ends.
    const DrawList& scene = m_prepared ? *m_prepared : own.emplace(*this);
    // Effects replace the whole picture, so they are of no use to a camera that draws over another.
    const auto* effects = Object().Peek<PostProcessLayer>();
    const bool processed = effects && effects->IsEnabled() && m_clear == CameraClear::Colour;
    // What covers the window is left undrawn, unless a blur would carry its neighbours into sight.
    const bool covered = leavesCoversUndrawn && !(processed && effects->Blurs(*this, destination.Height()));
    const auto draw = [&](RenderTarget& target) {
        Graphics::SetTarget(target);
        Graphics::Clear(m_clear == CameraClear::Colour ? std::optional(m_background) : std::nullopt);
        // This comes after the clear, which would wipe the depth, and before the scene, which the
        // depth must hide. Covers are measured in the destination's pixels, so a target of another
        // size goes without.
        if (covered && target.Size() == destination.Size()) FillCoveredDepth(target.Size());
        scene.Draw();
    };
    if (processed) {
        effects->Process(*this, draw, destination);
    } else {
        draw(destination);
    }
    OnRendered.Raise();
}

void Camera::FillCoveredDepth(PixelSize window) const {
    static const ShaderProperty mainTexture("_MainTex");
    // Writes depth and no colour, whatever depth was there. It is made once, at the first call
    // that gets here, and shared by all cameras.
    static const auto material =
        std::make_shared<Material>(Shader::Find("Interface"), RenderState{.depthTest = Comparison::Always,
                                                                          .depthWrite = true,
                                                                          .cull = CullMode::None,
                                                                          .colourMask = ColourMask::None});
    Mesh covers;
    for (const IScreenCover* cover : Roster<IScreenCover>::All()) {
        const auto pixels = cover->CoveredPixels(window);
        if (!pixels || pixels->IsEmpty()) continue;
        // At the near plane, in clip space: whatever the camera draws there lies behind it and is not shaded.
        const Vec2 low = pixels->Min() / window.ToVec2() * 2.0f - 1.0f;
        // In a window 1920 wide, x 0 becomes -1, 960 becomes 0 and 1920 becomes 1.
        const Vec2 high = pixels->Max() / window.ToVec2() * 2.0f - 1.0f;
        const auto corner = [](Vec2 point) { return Vertex{.position = Vec3(point, -1)}; };
        covers.AddQuad(corner(low), corner({low.x, high.y}), corner(high), corner({high.x, low.y}));
    }
    if (covers.Vertices().empty()) return;
    // The corners are in clip space already, so the identity passes them through.
    Graphics::SetViewProjection(Mat4(1));
    PropertyBlock overrides;
    overrides.SetTexture(mainTexture, Texture::White());
    Graphics::Draw(covers, *material, {.overrides = &overrides});
}

void Camera::RenderWhenNeeded() {
    // The first picture is drawn at once. Later calls leave a callback with the target, and
    // running it goes through `Render`, which takes it back first.
    if (!m_hasFilledTarget) return Render();
    m_target->DrawWhenNeeded([this] { Render(); });
}

void Camera::OnEnable() {
    Roster<Camera>::Join(this);
}

void Camera::OnDisable() {
    Roster<Camera>::Leave(this);
    // The callback holds `this`, so it must not stay with the target once the camera is off.
    ForgetOwedPicture();
}

void Camera::ForgetOwedPicture() {
    if (m_target) m_target->DrawWhenNeeded(nullptr);
    m_hasFilledTarget = false;
}
