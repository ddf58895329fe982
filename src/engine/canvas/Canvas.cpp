#include "engine/canvas/Canvas.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/canvas/CanvasBatcher.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Frame.h"

VELMORA_TYPE(Canvas)

namespace {

struct Afterimage {
    std::unique_ptr<CanvasBatcher> picture;
    float start, end;
};

struct Canvases : Tracked {
    std::vector<Afterimage> afterimages;
    std::vector<Canvas*> enabled;
    Event<> onMaterialsWillRender, onWillRender;
    /// The overlay's canvases and their batchers, in the order in which the last frame drew them.
    std::vector<std::pair<const Canvas*, const CanvasBatcher*>> overlay;
};
Resettable<Canvases> s_canvases;

const FrameHook s_hook(FramePhase::Layout, Canvas::UpdateAll);

Canvas* EnabledCanvasOn(const SceneObject& object) {
    const auto* rect = object.Peek<RectTransform>();
    return rect ? rect->roles.canvas : nullptr;
}

bool IsInsideDisabledCanvas(const Canvas& canvas) {
    for (const SceneObject* above = canvas.Object().Parent(); above; above = above->Parent()) {
        if (const auto* outer = above->Peek<Canvas>(); outer && !outer->IsEnabled()) return true;
    }
    return false;
}

void Prepare(CanvasBatcher& batcher, const Canvas& canvas) {
    const Rect changed = batcher.Prepare(canvas);
    if (changed == CanvasBatcher::Everywhere) Rendering::DamageEverywhere();
    Rendering::Damage(changed);
}

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
    type.Needs<RectTransform>()
        .Optional("camera", &Canvas::m_camera)
        .Optional("planeDistance", &Canvas::m_planeDistance)
        .Optional("referenceSize", &Canvas::m_referenceSize)
        .Optional("fadeOutSeconds", &Canvas::m_fadeOutSeconds)
        .Optional("sortOrder", &Canvas::m_sortOrder)
        .Optional("overrideSorting", &Canvas::m_overrideSorting);
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* above = object.Parent() ? RootOf(*object.Parent()) : nullptr;
    return above ? above : EnabledCanvasOn(object);
}

Canvas* Canvas::NearestTo(const SceneObject& object) {
    Canvas* own = EnabledCanvasOn(object);
    return own || !object.Parent() ? own : NearestTo(*object.Parent());
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> canvases = s_canvases->enabled;
    std::erase_if(canvases, [](const Canvas* canvas) {
        return IsInsideDisabledCanvas(*canvas) || (!canvas->m_overrideSorting && !canvas->IsRoot());
    });
    // Among equals, the one that was enabled last is on top.
    std::ranges::stable_sort(canvases, {}, [](const Canvas* canvas) {
        const auto camera = canvas->WorldCamera();
        return std::pair(camera ? camera->Depth() : std::numeric_limits<float>::infinity(), canvas->m_sortOrder);
    });
    return canvases;
}

void Canvas::UpdateAll() {
    for (size_t i = 0; i < s_canvases->enabled.size(); ++i) s_canvases->enabled[i]->FitToScreen();
    Layout::RebuildMarked();
    s_canvases->onMaterialsWillRender.Raise();
    s_canvases->onWillRender.Raise();
}

Event<>& Canvas::OnMaterialsWillRender() {
    return s_canvases->onMaterialsWillRender;
}

Event<>& Canvas::OnWillRender() {
    return s_canvases->onWillRender;
}

const Canvas& Canvas::Root() const {
    const Canvas* root = RootOf(Object());
    return root ? *root : *this;
}

Handle<Camera> Canvas::WorldCamera() const {
    return Root().m_camera;
}

void Canvas::SetWorldCamera(Handle<Camera> camera) {
    m_camera = std::move(camera);
    if (IsActiveAndEnabled()) FollowCamera();
}

float Canvas::ScaleFactor() const {
    return Root().m_scaleFactor;
}

bool Canvas::IsOnScreen() const {
    const auto camera = WorldCamera();
    return !camera || (camera->IsActiveAndEnabled() && !camera->Target());
}

PixelSize Canvas::TargetSize() const {
    return WorldCamera() ? WorldCamera()->Size() : Rendering::ScreenSize();
}

Mat4 Canvas::ViewProjection() const {
    if (const auto camera = WorldCamera()) return camera->ViewProjection();
    const Vec2 size = TargetSize().ToVec2();
    return Maths::Compose({-1, -1, 0}, Quat(1, 0, 0, 0), Vec3(2.0f / size, 0));
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    return WorldCamera() ? WorldCamera()->WorldToScreenPoint(world) : world;
}

Ray Canvas::ScreenToRay(Vec2 screenPoint) const {
    return WorldCamera() ? WorldCamera()->ScreenPointToRay(screenPoint) : Ray{Vec3(screenPoint, -1000)};
}

void Canvas::Draw() {
    if (!m_batcher) m_batcher = std::make_unique<CanvasBatcher>();
    m_batcher->Draw(*this);
}

void Canvas::DrawAll(const Camera* camera) {
    // A camera that is told to render once comes before the frame's own layout.
    if (camera) UpdateAll();
    for (Canvas* canvas : InDrawOrder()) {
        if (canvas->WorldCamera().Get() == camera) canvas->Draw();
    }
    if (camera) return;

    const float now = Clock::UnscaledTime();
    std::erase_if(s_canvases->afterimages, [now](const Afterimage& image) { return now >= image.end; });
    for (const auto& image : s_canvases->afterimages)
        image.picture->DrawFaded(Maths::InverseLerp(image.end, image.start, now));
}

void Canvas::PrepareOverlay() {
    std::vector<std::pair<const Canvas*, const CanvasBatcher*>> overlay;
    for (Canvas* canvas : InDrawOrder()) {
        // One drawn with a camera's picture tells where it changed as the overlay does, in the window's pixels, as
        // long as that camera draws into the window; a camera that moves changes it everywhere.
        if (!canvas->IsOnScreen()) continue;
        if (!canvas->m_batcher) canvas->m_batcher = std::make_unique<CanvasBatcher>();
        Prepare(*canvas->m_batcher, *canvas);
        overlay.emplace_back(canvas, canvas->m_batcher.get());
    }
    // A text that grows the glyph atlas moves the glyphs of every other text, and those of the canvases listed before
    // it would be drawn from the wrong places for a frame. Listing them again asks for no new glyph, so one more round
    // settles them but for a text that asks for new ones at every listing.
    for (int round = 0; round < 3; ++round) {
        bool again = false;
        for (const auto& [canvas, batcher] : overlay) {
            if (!batcher->IsStale()) continue;
            Prepare(*canvas->m_batcher, *canvas);
            again = true;
        }
        if (!again) break;
    }
    // A canvas that came, went or changed its place, and a fading picture, change what lies under them.
    if (overlay != s_canvases->overlay || !s_canvases->afterimages.empty()) Rendering::DamageEverywhere();
    s_canvases->overlay = std::move(overlay);
}

void Canvas::OnEnable() {
    RectTransform::Of(*this).roles.canvas = this;
    s_canvases->enabled.push_back(this);
    FollowCamera();
}

void Canvas::OnDisable() {
    RectTransform::Of(*this).roles.canvas = nullptr;
    std::erase(s_canvases->enabled, this);
    auto picture = std::move(m_batcher);
    if (!picture || m_fadeOutSeconds <= 0 || m_camera) return;
    s_canvases->afterimages.push_back(
        {std::move(picture), Clock::UnscaledTime(), Clock::UnscaledTime() + m_fadeOutSeconds});
}

void Canvas::FollowCamera() {
    // One listener serves all the canvases of a camera, or of the overlay.
    Event<>& onDrawn = m_camera ? m_camera->OnRendered : Rendering::OnOverlay();
    onDrawn.Unsubscribe(&*s_canvases);
    onDrawn.Subscribe(&*s_canvases, [camera = m_camera.Get()] { DrawAll(camera); });
    Rendering::OnPrepareOverlay().Unsubscribe(&*s_canvases);
    Rendering::OnPrepareOverlay().Subscribe(&*s_canvases, [] { PrepareOverlay(); });
    FitToScreen();
}

void Canvas::FitToScreen() {
    if (!IsRoot() || IsInsideDisabledCanvas(*this)) return;
    const Vec2 pixels = glm::max(TargetSize().ToVec2(), Vec2(1));
    const float scale = std::min(pixels.x / m_referenceSize.x, pixels.y / m_referenceSize.y);
    if (std::exchange(m_scaleFactor, scale) != scale) {
        // Text is drawn for the pixels it covers.
        for (const auto& graphic : GetComponentsInChildren<Graphic>()) graphic->SetAllDirty();
    }

    SceneObject& object = Object();
    if (m_camera) {
        object.SetPosition(m_camera->Object().Position() + m_camera->Object().Forward() * m_planeDistance);
        object.SetRotation(m_camera->Object().Rotation());
    } else {
        object.SetPosition(Vec3(pixels / 2.0f, 0));
    }
    object.SetLocalScale(Vec3(m_camera ? scale * m_camera->ViewHeightAt(m_planeDistance) / pixels.y : scale));

    RectTransform& rect = RectTransform::Of(*this);
    if (rect.SizeDelta() != pixels / scale) rect.SetSizeDelta(pixels / scale);
}
