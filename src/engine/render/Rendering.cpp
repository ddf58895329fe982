#include "engine/render/Rendering.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/base/Console.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Renderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

namespace {

Resettable<Event<>> s_onOverlay;
Resettable<Event<>> s_onPrepareOverlay;

/// Where the overlay of this frame may differ from the last one drawn, as its drawers tell.
struct Damage {
    std::vector<Rect> areas;
    bool everywhere = false;

    Rect Bounding() const {
        Rect all;
        for (const Rect& area : areas) all = all.IsEmpty() ? area : all.Union(area);
        return all;
    }
};

/// Pixels that drawing one more area costs as much as, for the scene it draws again.
constexpr float PixelsOfAPass = 48 * 1024;
/// The same where every camera draws all the areas at once and only shows each: one more then costs its showing and
/// the interface drawn over it.
constexpr float PixelsOfAShownPart = 8 * 1024;
/// Past this many areas, drawing them in one is cheaper.
constexpr size_t MostAreas = 6;

float AreaOf(const PixelRect& rect) {
    return static_cast<float>(rect.width) * static_cast<float>(rect.height);
}

/// Few rectangles that hold all of them: any two that overlap or lie close are joined, and then the pairs that join
/// at the least cost until few are left.
std::vector<PixelRect> Gathered(std::vector<PixelRect> rects, float pixelsOfAPass) {
    std::erase_if(rects, [](const PixelRect& rect) { return rect.IsEmpty(); });
    while (rects.size() > 1) {
        float cheapest = std::numeric_limits<float>::max();
        size_t first = 0, second = 0;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const float cost = AreaOf(rects[i].Joined(rects[j])) - AreaOf(rects[i]) - AreaOf(rects[j]);
                if (cost < cheapest) std::tie(cheapest, first, second) = std::tuple(cost, i, j);
            }
        }
        if (cheapest > pixelsOfAPass && rects.size() <= MostAreas) break;
        rects[first] = rects[first].Joined(rects[second]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(second));
    }
    return rects;
}
Resettable<Damage> s_damage;

std::vector<Handle<Camera>> CamerasByDepth() {
    auto cameras = Roster<Camera>::Snapshot();
    std::ranges::stable_sort(cameras, {}, [](const Handle<Camera>& camera) { return camera->Depth(); });
    return cameras;
}

/// The cameras' picture of the window, kept while covers that allow it hide most of it: the world behind a store does
/// not need drawing anew each frame.
struct Still {
    std::shared_ptr<RenderTarget> picture;
    /// The cameras it shows, each with where it looked from: when any of them changes it is drawn anew.
    std::vector<std::pair<Handle<Camera>, Mat4>> seen;
    /// The backbuffer that the last frame left whole, and the covers it was shown around. Within the same ones, a
    /// frame draws only where the overlay changed.
    const RenderTarget* frame = nullptr;
    PixelSize frameSize;
    std::vector<Rect> holes;
};

Resettable<Still> s_still;

/// What the window's picture was last drawn as, while it is kept from frame to frame outside a still: a frame then
/// draws again only where a camera's picture or the overlay changed.
struct KeptFrame {
    const RenderTarget* frame = nullptr;
    PixelSize size;
    std::vector<Handle<Camera>> cameras;
    std::vector<Rect> covers;
};
Resettable<KeptFrame> s_kept;

/// Where each cover hides part of the window, in order.
std::vector<Rect> AllCovers(PixelSize window) {
    std::vector<Rect> covers;
    for (const IScreenCover* cover : Roster<IScreenCover>::All())
        covers.push_back(cover->CoveredPixels(window).value_or(Rect{}));
    return covers;
}

/// The same of the covers drawn after every camera, under which a part of the window is redrawn without them. One
/// that a camera draws over its own picture shows only where that camera draws.
std::vector<Rect> CoversOverTheCameras(PixelSize window) {
    std::vector<Rect> covers;
    for (const IScreenCover* cover : Roster<IScreenCover>::All()) {
        if (cover->IsDrawnAfterTheCameras()) covers.push_back(cover->CoveredPixels(window).value_or(Rect{}));
    }
    return covers;
}

template <typename Draw>
void RenderSafely(const Handle<Camera>& camera, Draw&& draw) {
    try {
        if (camera && camera->IsActiveAndEnabled()) draw(*camera);
    } catch (...) {
        Console::Exception(camera ? camera->Object().Path() : "a camera");
    }
}

/// What the covers hide now, in the window's pixels, while one of them holds the world still; otherwise nothing.
std::vector<Rect> StillCovers(PixelSize window) {
    std::vector<Rect> holes;
    bool still = false;
    for (const IScreenCover* cover : Roster<IScreenCover>::All()) {
        const auto pixels = cover->CoveredPixels(window);
        if (!pixels || pixels->IsEmpty()) continue;
        still = still || cover->HoldsTheWorldStill();
        holes.push_back(*pixels);
    }
    return still ? holes : std::vector<Rect>{};
}

/// Whether one cover hides the whole window, so that nothing a camera draws there would be seen.
bool CoveredWhole(PixelSize window) {
    return std::ranges::any_of(Roster<IScreenCover>::All(), [&](const IScreenCover* cover) {
        const auto pixels = cover->CoveredPixels(window);
        return pixels && glm::all(glm::lessThanEqual(pixels->Min(), Vec2(0))) &&
               glm::all(glm::greaterThanEqual(pixels->Max(), window.ToVec2()));
    });
}

/// Pieces of `whole` that lie outside every hole.
std::vector<Rect> Around(const Rect& whole, const std::vector<Rect>& holes) {
    std::vector<Rect> pieces{whole};
    for (const Rect& hole : holes) {
        std::vector<Rect> left;
        for (const Rect& piece : pieces) {
            const Rect cut = piece.Intersection(hole);
            if (cut.IsEmpty()) {
                left.push_back(piece);
                continue;
            }
            const Vec2 low = piece.Min(), high = piece.Max();
            for (const Rect side :
                 {Rect::FromMinMax(low, {high.x, cut.y}), Rect::FromMinMax({low.x, cut.Max().y}, high),
                  Rect::FromMinMax({low.x, cut.y}, {cut.x, cut.Max().y}),
                  Rect::FromMinMax({cut.Max().x, cut.y}, {high.x, cut.Max().y})}) {
                if (!side.IsEmpty()) left.push_back(side);
            }
        }
        pieces = std::move(left);
    }
    return pieces;
}

/// The whole pixels that an area touches, with a margin for what snaps to the nearest pixel, within the target.
PixelRect ToPixels(const Rect& area, PixelSize size) {
    if (area.IsEmpty()) return {};
    const Vec2 low = glm::max(glm::floor(area.Min()) - 2.0f, Vec2(0));
    const Vec2 high = glm::min(glm::ceil(area.Max()) + 2.0f, size.ToVec2());
    if (glm::any(glm::lessThanEqual(high, low))) return {};
    const auto x = static_cast<int>(low.x), y = static_cast<int>(low.y);
    return {x, y, static_cast<int>(high.x) - x, static_cast<int>(high.y) - y};
}

/// Shows the still where no cover hides it, with depth and stencil cleared for the interface over it.
void ShowStill(RenderTarget& window, const std::vector<Rect>& holes) {
    static const ShaderProperty mainTexture("_MainTex");
    static const auto material =
        std::make_shared<Material>(Shader::Find("Interface"), RenderState::Flat(BlendMode::Opaque));
    const Vec2 size = window.Size().ToVec2();
    // A pixel into each cover, so that no edge of an older frame shows beside it.
    std::vector<Rect> inside;
    for (const Rect& hole : holes) {
        inside.push_back(Rect::FromMinMax(glm::ceil(hole.Min()) + 1.0f, glm::floor(hole.Max()) - 1.0f));
    }
    Mesh pieces;
    for (const Rect& piece : Around({0, 0, size.x, size.y}, inside)) {
        const auto corner = [&](Vec2 pixel) {
            return Vertex{
                .position = Vec3(pixel / size * 2.0f - 1.0f, 0), .colour = {255, 255, 255, 255}, .uv = pixel / size};
        };
        pieces.AddQuad(corner(piece.Min()), corner({piece.x, piece.Max().y}), corner(piece.Max()),
                       corner({piece.Max().x, piece.y}));
    }
    Graphics::SetTarget(window);
    Graphics::Clear(std::nullopt);
    if (pieces.Vertices().empty()) return;
    Graphics::SetViewProjection(Mat4(1));
    PropertyBlock overrides;
    overrides.SetTexture(mainTexture, s_still->picture);
    Graphics::Draw(pieces, *material, {.overrides = &overrides});
}

/// The window's pixels that no cover hides, in a few rectangles. What a cover hides whole shows only the interface.
std::vector<Rect> AroundCovers(PixelSize window, const std::vector<Rect>& covers) {
    std::vector<Rect> holes;
    for (const Rect& cover : covers) {
        if (!cover.IsEmpty()) holes.push_back(Rect::FromMinMax(glm::ceil(cover.Min()), glm::floor(cover.Max())));
    }
    return Around(Rect(0, 0, static_cast<float>(window.width), static_cast<float>(window.height)), holes);
}

/// Whether a cover hides every pixel of the part, so that no camera would draw anything there.
bool HiddenWhole(const PixelRect& part, const std::vector<Rect>& covers) {
    return std::ranges::any_of(covers, [&](const Rect& cover) {
        return !cover.IsEmpty() && glm::all(glm::greaterThanEqual(Vec2(part.x, part.y), glm::ceil(cover.Min()))) &&
               glm::all(glm::lessThanEqual(Vec2(part.x + part.width, part.y + part.height), glm::floor(cover.Max())));
    });
}

/// The parts of the window that the cameras draw again, gathered from what changed, and those that they leave to the
/// interface alone, as a cover hides them whole.
std::pair<std::vector<PixelRect>, std::vector<PixelRect>> PartsToDraw(const std::vector<Handle<Camera>>& cameras,
                                                                      const std::vector<Rect>& hiding, PixelSize size) {
    std::vector<PixelRect> inSight, hidden;
    for (const Rect& area : s_damage->areas) {
        const PixelRect pixels = ToPixels(area, size);
        (HiddenWhole(pixels, hiding) ? hidden : inSight).push_back(pixels);
    }
    const bool atOnce = !cameras.empty() && std::ranges::all_of(cameras, [](const Handle<Camera>& camera) {
        return !camera->IsActiveAndEnabled() || camera->DrawsWindowPartsAtOnce();
    });
    return {Gathered(std::move(inSight), atOnce ? PixelsOfAShownPart : PixelsOfAPass),
            Gathered(std::move(hidden), PixelsOfAPass)};
}

bool Overlap(const PixelRect& one, const PixelRect& other) {
    return one.x < other.x + other.width && other.x < one.x + one.width && one.y < other.y + other.height &&
           other.y < one.y + one.height;
}

/// A pose that a camera held back for the next frame shows in this one after all, and whole, wherever the frame draws
/// any of it: drawn in part, it would show two poses at once.
void ShowHeldPosesThatAreDrawn(const std::vector<Handle<Camera>>& cameras, const std::vector<Rect>& hiding,
                               PixelSize size) {
    for (bool added = true; added;) {
        added = false;
        const auto inSight = s_damage->everywhere ? std::vector<PixelRect>{} : PartsToDraw(cameras, hiding, size).first;
        for (const auto& camera : cameras) {
            if (!camera->IsActiveAndEnabled()) continue;
            const auto held = camera->HeldBackPoses();
            for (size_t index = 0; index < held.size(); ++index) {
                if (held[index].IsEmpty()) continue;
                const PixelRect pixels = ToPixels(held[index], size);
                if (!s_damage->everywhere &&
                    std::ranges::none_of(inSight, [&](const PixelRect& part) { return Overlap(part, pixels); }))
                    continue;
                camera->ShowHeldBackPose(index);
                if (!s_damage->everywhere) s_damage->areas.push_back(held[index]);
                added = !s_damage->everywhere;
            }
        }
    }
}

/// Draws the cameras and the overlay into the window's kept picture where they changed since the last frame drawn.
void DrawChanges(RenderTarget& backbuffer, const std::vector<Handle<Camera>>& cameras, bool anyClears) {
    KeptFrame now{
        .frame = &backbuffer, .size = backbuffer.Size(), .cameras = {}, .covers = AllCovers(backbuffer.Size())};
    Damage damage;
    bool wholeWorld = false;
    for (const auto& camera : cameras) {
        if (!camera->IsActiveAndEnabled()) continue;
        now.cameras.push_back(camera);
        try {
            const auto changed = camera->PrepareForWindow();
            wholeWorld = wholeWorld || !changed;
            if (changed) damage.areas.insert(damage.areas.end(), changed->begin(), changed->end());
        } catch (...) {
            Console::Exception(camera->Object().Path());
            damage.everywhere = true;
        }
    }
    KeptFrame& kept = *s_kept;
    damage.everywhere = damage.everywhere || kept.frame != now.frame || kept.size != now.size ||
                        kept.cameras != now.cameras || kept.covers != now.covers;
    // A world drawn whole, as behind a list while its camera moves, changes only what the covers leave in sight.
    if (wholeWorld && !damage.everywhere) {
        const auto around = AroundCovers(now.size, now.covers);
        damage.everywhere = around.size() == 1 && around.front() == Rect(0, 0, static_cast<float>(now.size.width),
                                                                         static_cast<float>(now.size.height));
        damage.areas.insert(damage.areas.end(), around.begin(), around.end());
    }
    kept = std::move(now);
    *s_damage = std::move(damage);
    s_onPrepareOverlay->Raise();

    const std::vector<Rect> hiding = CoversOverTheCameras(kept.size);
    ShowHeldPosesThatAreDrawn(cameras, hiding, backbuffer.Size());
    std::vector<std::optional<PixelRect>> parts{std::nullopt};
    if (!s_damage->everywhere) {
        // What changed under a cover, such as a list that scrolls in a window, is gathered apart from what is in sight.
        auto [inSight, hidden] = PartsToDraw(cameras, hiding, backbuffer.Size());
        // With none, the picture stays as the last frame left it.
        parts.assign(inSight.begin(), inSight.end());
        for (const PixelRect& part : hidden) parts.emplace_back(part);
        // The cameras draw these, one after another; one that can draws them all in the first.
        if (inSight.size() > 1) Graphics::SetFrameParts(backbuffer, std::move(inSight));
    }
    for (const auto& part : parts) {
        Graphics::LimitDrawing(backbuffer, part);
        // Where a cover hides everything the cameras would draw nothing, and its opaque pixels go over the old ones.
        const bool hidden = part && HiddenWhole(*part, hiding);
        // Without a camera, only the depth and stencil that the interface uses need clearing under a cover.
        if (hidden || !anyClears || cameras.empty()) {
            Graphics::SetTarget(backbuffer);
            Graphics::Clear(anyClears || hidden ? std::nullopt : std::optional(Colour::Black()));
        }
        if (!hidden) {
            for (const auto& camera : cameras) RenderSafely(camera, [](Camera& it) { it.Render(); });
        }
        Graphics::SetTarget(backbuffer);
        s_onOverlay->Raise();
    }
    Graphics::LimitDrawing(backbuffer, std::nullopt);
    Graphics::SetFrameParts(backbuffer, {});
    for (const auto& camera : kept.cameras) camera->ForgetPrepared();
}

void DrawWindow(Window& window) {
    auto cameras = CamerasByDepth();
    std::erase_if(cameras, [](const Handle<Camera>& camera) { return camera->Target() != nullptr; });
    // A camera that clears the colour hides every camera before it.
    const auto clears = [](const Handle<Camera>& camera) { return camera->Clears() == CameraClear::Colour; };
    const auto lastToClear = std::ranges::find_if(cameras.rbegin(), cameras.rend(), clears);
    const bool anyClears = lastToClear != cameras.rend();
    if (anyClears) cameras.erase(cameras.begin(), std::prev(lastToClear.base()));

    if (CoveredWhole(window.RenderSize())) {
        // The cover paints every pixel, so no camera draws, and the interface only where it changed.
        *s_still = {};
        window.KeepPicture(true);
        DrawChanges(window.Backbuffer(), {}, true);
        return;
    }
    const auto holes = StillCovers(window.RenderSize());
    window.KeepPicture(true);
    RenderTarget& backbuffer = window.Backbuffer();
    if (holes.empty()) {
        *s_still = {};
        DrawChanges(backbuffer, cameras, anyClears);
        return;
    } else {
        *s_kept = {};
        std::vector<std::pair<Handle<Camera>, Mat4>> seen;
        for (const auto& camera : cameras) {
            if (camera->IsActiveAndEnabled()) seen.emplace_back(camera, camera->ViewProjection());
        }
        Still& still = *s_still;
        bool everywhere = still.frame != &backbuffer || still.frameSize != backbuffer.Size() || still.holes != holes;
        if (!still.picture || still.picture->Size() != backbuffer.Size() || seen != still.seen) {
            everywhere = true;
            if (!still.picture || still.picture->Size() != backbuffer.Size())
                still.picture = std::make_shared<RenderTarget>(backbuffer.Size());
            still.seen = std::move(seen);
            Graphics::SetTarget(*still.picture);
            if (!anyClears) Graphics::Clear(Colour::Black());
            for (const auto& camera : cameras) {
                RenderSafely(camera, [&](Camera& it) { it.RenderStill(*still.picture); });
            }
        }
        still.frame = &backbuffer;
        still.frameSize = backbuffer.Size();
        still.holes = holes;

        *s_damage = {.everywhere = everywhere};
        s_onPrepareOverlay->Raise();
        if (!s_damage->everywhere)
            Graphics::LimitDrawing(backbuffer, ToPixels(s_damage->Bounding(), backbuffer.Size()));
        ShowStill(backbuffer, holes);
        Graphics::SetTarget(backbuffer);
        s_onOverlay->Raise();
        Graphics::LimitDrawing(backbuffer, std::nullopt);
    }
}

void RenderFrame() {
    Renderer::RaiseVisibilityChanges();
    Window* window = Window::Current();
    if (!window) return;
    for (const auto& camera : CamerasByDepth()) {
        if (camera && camera->Target()) {
            RenderSafely(camera, [](Camera& it) { Frame::IsDrawing() ? it.Render() : it.RenderWhenNeeded(); });
        }
    }
    if (Frame::IsDrawing()) DrawWindow(*window);
}

const FrameHook s_hook(FramePhase::Render, RenderFrame);

}  // namespace

PixelSize Rendering::ScreenSize() {
    return Window::Current() ? Window::Current()->RenderSize() : WindowOptions().size;
}

Event<>& Rendering::OnOverlay() {
    return *s_onOverlay;
}

Event<>& Rendering::OnPrepareOverlay() {
    return *s_onPrepareOverlay;
}

void Rendering::Damage(const Rect& area) {
    if (area.IsEmpty()) return;
    s_damage->areas.push_back(area);
}

void Rendering::DamageEverywhere() {
    s_damage->everywhere = true;
}

void Rendering::RedrawWholeWindow() {
    s_still->frame = nullptr;
    s_kept->frame = nullptr;
}
