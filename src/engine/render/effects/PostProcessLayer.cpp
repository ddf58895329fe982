#include "engine/render/effects/PostProcessLayer.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/effects/PostProcessPasses.h"
#include "engine/render/effects/PostProcessVolume.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Roster.h"

VELMORA_TYPE(PostProcessLayer)

void PostProcessLayer::Describe(Type<PostProcessLayer>& type) {
    type.Optional("volumeMask", &PostProcessLayer::m_volumeMask)
        .Optional("antialiasing", &PostProcessLayer::m_antialiasing)
        .Optional("fastMode", &PostProcessLayer::m_fastMode);
}

std::optional<DepthOfField> PostProcessLayer::CurrentDepthOfField() const {
    if (m_cameraFocus) return m_cameraFocus;
    const PostProcessVolume* best = nullptr;
    for (const PostProcessVolume* volume : Roster<PostProcessVolume>::All()) {
        const bool applies =
            m_volumeMask.Contains(volume->Object().Layer()) && volume->Profile() && volume->Profile()->depthOfField;
        if (applies && (!best || volume->Priority() >= best->Priority())) best = volume;
    }
    return best ? best->Profile()->depthOfField : std::nullopt;
}

bool PostProcessLayer::Blurs(const Camera& camera, int height) const {
    const auto lens = camera.IsOrthographic() ? std::nullopt : CurrentDepthOfField();
    return lens && PostProcessPasses::IsNoticeable(*lens, height);
}

int PostProcessLayer::Reach() const {
    if (m_antialiasing != Antialiasing::FastApproximate) return 0;
    // The fast version reads the four pixels beside; the full one blurs up to 2.25 pixels along an edge, filtered.
    return m_fastMode ? 1 : 4;
}

void PostProcessLayer::Process(const Camera& camera, const std::function<void(RenderTarget&)>& drawScene,
                               RenderTarget& destination) const {
    const auto lens = camera.IsOrthographic() ? std::nullopt : CurrentDepthOfField();
    const bool blurs = Blurs(camera, destination.Height());
    const bool isSmoothAlready = destination.Options().samples > 1;
    if (!blurs && (m_antialiasing == Antialiasing::None || isSmoothAlready)) return drawScene(destination);

    const bool multisamples = m_antialiasing == Antialiasing::Multisample || isSmoothAlready;
    const bool smooths = m_antialiasing == Antialiasing::FastApproximate && !multisamples;
    // A picture that resolves straight into the destination takes its format.
    const bool resolvesStraight = multisamples && !blurs;
    const RenderTargetOptions options{.samples = multisamples ? 4 : 1,
                                      .alpha = !resolvesStraight || destination.HasAlpha()};
    if ((resolvesStraight || (smooths && !blurs)) &&
        ShowsOnePartOfMany(drawScene, destination, options, smooths ? Reach() : 0))
        return;
    m_partsDrawn.reset();
    auto picture = RenderTarget::Temporary(destination.Size(), options);
    // Where only part of the destination is drawn, a picture that is copied pixel for pixel needs only that part, and
    // one that is smoothed that part and the pixels it reads around it.
    auto limit = resolvesStraight || (smooths && !blurs) ? Graphics::DrawingLimit(destination) : std::nullopt;
    if (limit && smooths) {
        const int reach = Reach();
        const int x = std::max(limit->x - reach, 0), y = std::max(limit->y - reach, 0);
        limit = PixelRect{x, y, std::min(limit->x + limit->width + reach, picture->Width()) - x,
                          std::min(limit->y + limit->height + reach, picture->Height()) - y};
    }
    Graphics::LimitDrawing(*picture, limit);
    drawScene(*picture);
    Graphics::LimitDrawing(*picture, std::nullopt);

    if (blurs) {
        const auto blurred = smooths ? RenderTarget::Temporary(destination.Size(), {.depth = false}) : nullptr;
        PostProcessPasses::BlurOutOfFocus(picture, smooths ? *blurred : destination, *lens, camera.NearClip(),
                                          camera.FarClip());
        picture = blurred;
    }
    if (smooths) {
        PostProcessPasses::SmoothEdges(picture, destination, m_fastMode);
    } else if (resolvesStraight && !picture->ResolveInto(destination)) {
        Graphics::Blit(picture, destination);
    }
    // What is drawn on top must not meet the depth and stencil of an earlier frame. The scene was drawn in the picture,
    // so those of the destination are clean unless something drew them since they were last cleared whole: the
    // interface tests no depth and writes stencil only for its masks, and a camera drawn over clears its own.
    Graphics::SetTarget(destination);
    if (destination.HoldsDepthOrStencil()) Graphics::Clear(std::nullopt);
}

bool PostProcessLayer::ShowsOnePartOfMany(const std::function<void(RenderTarget&)>& drawScene,
                                          RenderTarget& destination, const RenderTargetOptions& options,
                                          int reach) const {
    const auto parts = Graphics::FrameParts(destination);
    const auto limit = Graphics::DrawingLimit(destination);
    const auto part = limit ? std::ranges::find(parts, *limit) : parts.end();
    if (part == parts.end()) return false;
    // The scene is drawn once for every part, in their bounds but shaded only in them and as far around them as the
    // smoothing reads, and each part then shows its own: a pass of the scene costs far more than the pixels between
    // the parts that the depth turns away.
    const bool drawn = m_partsDrawn && part != parts.begin() && std::ranges::equal(m_partsDrawn->parts, parts);
    if (!drawn) {
        m_partsDrawn = PartsDrawn{RenderTarget::Temporary(destination.Size(), options), {parts.begin(), parts.end()}};
        RenderTarget& picture = *m_partsDrawn->picture;
        std::vector<PixelRect> shaded;
        for (const PixelRect& it : parts) {
            const int x = std::max(it.x - reach, 0), y = std::max(it.y - reach, 0);
            shaded.push_back({x, y, std::min(it.x + it.width + reach, picture.Width()) - x,
                              std::min(it.y + it.height + reach, picture.Height()) - y});
        }
        PixelRect bounds = shaded.front();
        for (const PixelRect& it : shaded) bounds = bounds.Joined(it);
        const auto lift = [&] {
            Graphics::MaskDrawing(picture, {});
            Graphics::LimitDrawing(picture, std::nullopt);
        };
        Graphics::LimitDrawing(picture, bounds);
        Graphics::MaskDrawing(picture, std::move(shaded));
        try {
            drawScene(picture);
        } catch (...) {
            lift();
            m_partsDrawn.reset();
            throw;
        }
        lift();
    }
    if (reach > 0) {
        PostProcessPasses::SmoothEdges(m_partsDrawn->picture, destination, m_fastMode);
    } else if (!m_partsDrawn->picture->ResolveInto(destination)) {
        Graphics::Blit(m_partsDrawn->picture, destination);
    }
    if (part == std::prev(parts.end())) m_partsDrawn.reset();
    Graphics::SetTarget(destination);
    if (destination.HoldsDepthOrStencil()) Graphics::Clear(std::nullopt);
    return true;
}
