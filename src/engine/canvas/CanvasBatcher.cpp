/*
 * Walks the objects under a canvas into a flat list of items in drawing order, then groups items
 * of equal state into batches over one merged mesh in world space. `Prepare` compares the new list
 * with the built one, rebuilds only on a difference, and returns the part of the target that
 * changed; `Draw` uses that result in the same frame or prepares again. The batches point into
 * `m_builtItems`, so that list may change only together with a call to `BuildBatches`. Bounds and
 * drawn texture versions run parallel to it, with an entry even for items that end up in no batch.
 */
#include "engine/canvas/CanvasBatcher.h"

#include "engine/base/Clock.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Masks.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Rendering.h"
#include "engine/render/Texture.h"
#include "engine/scene/Roster.h"

namespace {

constexpr float Invisible = 0.002f;

// Lets changes be gathered from an empty start: an empty side yields the other rectangle as it is.
Rect Joined(const Rect& a, const Rect& b) {
    return a.IsEmpty() ? b : b.IsEmpty() ? a : a.Union(b);
}

Rect ToRect(const PixelRect& rect) {
    return Rect::FromMinMax({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height});
}

PixelRect Clip(Rect rect, const std::optional<PixelRect>& outer) {
    if (outer) rect = rect.Intersection(ToRect(*outer));
    // Both edges are rounded and the size is taken from them, so rectangles that share an edge
    // still share it in pixels. An x of 10.4 with a width of 5.3 ends at 15.7, which gives 10 to
    // 16 and a width of 6; rounding the width alone would give 5.
    const int x = Maths::RoundToInt(rect.x), y = Maths::RoundToInt(rect.y);
    return {x, y, Maths::RoundToInt(rect.Max().x) - x, Maths::RoundToInt(rect.Max().y) - y};
}

/// Passes where the bits of all `depth` enclosing masks are set.
StencilState InsideMasks(int depth) {
    const int bits = (1 << depth) - 1;
    return depth == 0 ? StencilState() : StencilState{Comparison::Equal, StencilOperation::Keep, bits, bits, 0};
}

StencilState WriteMaskBit(int depth, bool set) {
    // At depth 2 the bit is 4: the test reads mask 3, so it passes only inside both outer masks,
    // and only bit 4 is written, from reference 7 to set it or 3 to clear it.
    const int bit = 1 << depth;
    return {Comparison::Equal, StencilOperation::Replace, (bit - 1) | (set ? bit : 0), bit - 1, bit};
}

/// What the opaque windows of the canvases drawn after this one hide, in its pixels: the home's buttons under the
/// store need no drawing.
std::vector<Rect> CoveredLater(const Canvas& canvas) {
    std::vector<Rect> covered;
    if (Roster<IScreenCover>::All().empty() || canvas.WorldCamera()) return covered;
    const auto order = Canvas::InDrawOrder();
    const auto later = std::ranges::find(order, &canvas);
    if (later == order.end()) return covered;
    for (const IScreenCover* cover : Roster<IScreenCover>::All()) {
        const auto* window = dynamic_cast<const CoversTheWorld*>(cover);
        const Canvas* root = window ? Canvas::RootOf(window->Object()) : nullptr;
        // Searching from the entry after this canvas leaves out windows on the canvas itself and
        // on those behind it.
        if (!root || std::find(std::next(later), order.end(), root) == order.end()) continue;
        if (const auto pixels = cover->CoveredPixels(canvas.TargetSize()); pixels && !pixels->IsEmpty())
            covered.push_back(*pixels);
    }
    return covered;
}

}  // namespace

Rect CanvasBatcher::Prepare(const Canvas& canvas) {
    m_preparedFrame = Clock::FrameCount();
    const Mat4 viewProjection = canvas.ViewProjection();
    m_items.clear();
    // `Collect` applies the canvas's own group, so the starting alpha comes from the parent
    // upwards; starting at the canvas would count that group twice.
    Collect(canvas.Object(), {.alpha = CanvasGroup::EffectOn(canvas.Object().Parent()).alpha}, true);
    auto covered = CoveredLater(canvas);
    // Must run before the lists are swapped, as it pairs `m_builtItems` with the bounds of the
    // same build.
    Rect changed = ChangedInPlace();
    const bool moved =
        viewProjection != m_viewProjection || covered != m_covered || canvas.TargetSize() != m_targetSize;
    if (m_items != m_builtItems || moved) {
        // From here `m_items` holds the old list. Its graphics may be gone, so the comparison
        // below looks only at stored values and does not follow their pointers.
        m_builtItems.swap(m_items);
        const std::vector<Rect> oldBounds = std::move(m_builtBounds);
        m_covered = std::move(covered);
        m_viewProjection = viewProjection;
        m_targetSize = canvas.TargetSize();
        BuildBatches();

        // What now stands where something else stood, or nothing, is changed; the rest is drawn as it was.
        const std::vector<Item>& old = m_items;
        std::vector<std::uint32_t> versions(m_builtItems.size());
        for (std::size_t i = 0; i < std::max(old.size(), m_builtItems.size()); ++i) {
            const bool same = i < old.size() && i < m_builtItems.size() && old[i] == m_builtItems[i];
            // An unchanged item keeps the version it was last drawn with, so the last loop still
            // notices a texture drawn into since. A new item takes the current version, as its
            // bounds are counted here already.
            if (i < versions.size()) versions[i] = same ? m_drawnVersions[i] : m_builtItems[i].state.texture->Version();
            if (same) continue;
            // The old and the new place both count: a graphic that moved must vanish from the one
            // and appear in the other.
            if (i < old.size()) changed = Joined(changed, oldBounds[i]);
            if (i < m_builtItems.size()) changed = Joined(changed, m_builtBounds[i]);
        }
        m_drawnVersions = std::move(versions);
        if (moved) changed = Everywhere;
    }
    // Textures drawn into since the last frame, such as a camera's picture.
    for (std::size_t i = 0; i < m_builtItems.size(); ++i) {
        const std::uint32_t version = m_builtItems[i].state.texture->Version();
        if (std::exchange(m_drawnVersions[i], version) != version) changed = Joined(changed, m_builtBounds[i]);
    }
    return changed;
}

bool CanvasBatcher::IsStale() const {
    return std::ranges::any_of(m_builtItems,
                               [](const Item& item) { return item.graphic->MeshVersion() != item.meshVersion; });
}

// Comparing items sees only which material they use, not an edit to the material itself, so this
// compares copies by value. A material missing from the last record counts as changed. That
// includes one that came in with the last rebuild, since the record is taken before rebuilding.
Rect CanvasBatcher::ChangedInPlace() {
    std::vector<DrawnMaterial> now;
    std::vector<const Material*> changedMaterials;
    for (const Item& item : m_builtItems) {
        const Material* material = item.state.material.get();
        if (std::ranges::find(now, material, &DrawnMaterial::material) != now.end()) continue;
        now.push_back({material, *material, material->TextureVersions()});
        const auto before = std::ranges::find(m_drawnMaterials, material, &DrawnMaterial::material);
        if (before == m_drawnMaterials.end() || before->copy != now.back().copy ||
            before->textureVersions != now.back().textureVersions)
            changedMaterials.push_back(material);
    }
    m_drawnMaterials = std::move(now);

    Rect changed;
    for (std::size_t i = 0; i < m_builtItems.size(); ++i) {
        if (std::ranges::find(changedMaterials, m_builtItems[i].state.material.get()) != changedMaterials.end())
            changed = Joined(changed, m_builtBounds[i]);
    }
    return changed;
}

void CanvasBatcher::Draw(const Canvas& canvas) {
    if (m_preparedFrame != Clock::FrameCount()) {
        Prepare(canvas);
    } else if (IsStale() && !Prepare(canvas).IsEmpty()) {
        // Changed after the frame chose where to draw, as a camera's canvas may when its camera lays it out again:
        // the next frame draws it everywhere, so that no part of the window keeps the old picture.
        Rendering::RedrawWholeWindow();
    }
    // Uses up the prepared list, so another draw in the same frame prepares anew.
    m_preparedFrame = -1;
    DrawBatches();
}

void CanvasBatcher::DrawFaded(float alpha) {
    // The vertices already carry the last fade, so only the ratio is applied: going from 1 to 0.5
    // and then 0.25, the step is 0.5 both times and a vertex alpha of 200 becomes 100, then 50.
    // Once the fade is 0 it stays there, without a division by zero.
    const float step = m_fade > 0 ? alpha / m_fade : 0;
    m_fade = alpha;
    for (Vertex& vertex : m_mesh.EditVertices()) vertex.colour.a = static_cast<uint8_t>(vertex.colour.a * step);
    DrawBatches();
}

void CanvasBatcher::DrawBatches() const {
    static const ShaderProperty mainTexture("_MainTex");
    Graphics::SetViewProjection(m_viewProjection);
    PropertyBlock overrides;
    for (const Batch& batch : m_batches) {
        const State& state = *batch.state;
        overrides.SetTexture(mainTexture, state.texture);
        Graphics::Draw(m_mesh, *state.material,
                       {.range = batch.range, .overrides = &overrides, .scissor = state.clip, .state = &state.render});
    }
}

void CanvasBatcher::Collect(const SceneObject& object, Scope scope, bool isTop) {
    const auto* rect = object.Peek<RectTransform>();
    const RectTransform::Roles roles = rect ? rect->roles : RectTransform::Roles();
    // A nested canvas that overrides the order is drawn by itself. The top one is exempt, or it
    // would list nothing when its own turn comes.
    if (!isTop && roles.canvas && roles.canvas->OverridesSorting()) return;
    if (!roles.canvas && object.Peek<Canvas>()) return;
    if (roles.group) scope.alpha = roles.group->Alpha() * (roles.group->IgnoresParentGroups() ? 1 : scope.alpha);

    Graphic* graphic = roles.graphic;
    // Must come before `Add`, which records the mesh version and reads the submeshes.
    if (graphic) graphic->Rebuild();
    // Beyond `MaxDepth` a mask cuts nothing, and its graphic is listed like an ordinary one even
    // if the mask would not show it.
    const bool masks = graphic && roles.mask && scope.stencilDepth < Mask::MaxDepth;
    const bool writesStencil = masks && roles.mask->IsAutomatic();
    RenderState render;
    if (graphic) {
        render = graphic->RenderedMaterial()->State();
        if (graphic->IsMaskable() && render.stencil == StencilState()) render.stencil = InsideMasks(scope.stencilDepth);
        if (!masks || roles.mask->ShowsGraphic()) Add(*graphic, scope, graphic->RenderedMaterial(), render);
        render.colourMask = ColourMask::None;
    }
    if (writesStencil) {
        render.stencil = WriteMaskBit(scope.stencilDepth, true);
        Add(*graphic, scope, Graphic::StencilMaterial(), render);
    }

    Scope inner = scope;
    inner.stencilDepth += masks;
    // Only the inner scope gets the clip, so the object's own graphic is not cut by its own
    // rectangle.
    if (roles.clip) inner.clip = Clip(rect->ScreenRect(), scope.clip);
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).IsActiveSelf()) Collect(object.Child(i), inner, false);
    }

    if (writesStencil) {
        // The bit is cleared after the last child, so that a sibling mask at the same depth can
        // use it again. This relies on the list order of set, children, clear.
        render.stencil = WriteMaskBit(scope.stencilDepth, false);
        Add(*graphic, scope, Graphic::DefaultMaterial(), render);
    }
    if (graphic && graphic->PopMaterial())
        Add(*graphic, scope, graphic->PopMaterial(), graphic->PopMaterial()->State());
}

void CanvasBatcher::Add(Graphic& graphic, const Scope& scope, const std::shared_ptr<Material>& material,
                        const RenderState& render) {
    Colour tint = graphic.Tint();
    tint.a *= scope.alpha;
    const bool changesStencil = render.stencil.pass != StencilOperation::Keep;
    if (render.colourMask == ColourMask::None) tint.a = 1;
    // Something that changes the stencil stays listed even when it can't be seen, because the
    // children are tested against what it writes.
    if (tint.a < Invisible && !changesStencil) return;

    const Mesh& mesh = graphic.GetMesh();
    for (int submesh = 0; submesh < mesh.SubmeshCount(); ++submesh) {
        // Later steps rely on empty submeshes being dropped here: `ScreenBounds` reads the first
        // vertex and `AppendToMesh` the lowest index.
        auto texture = mesh.Submesh(submesh).count > 0 ? graphic.TextureOf(submesh) : nullptr;
        if (!texture) continue;
        m_items.push_back({&graphic,
                           graphic.InstanceId(),
                           submesh,
                           graphic.MeshVersion(),
                           graphic.Object().WorldVersion(),
                           tint,
                           {material, std::move(texture), render, graphic.IsMaskable() ? scope.clip : std::nullopt}});
    }
}

Rect CanvasBatcher::ScreenBounds(const Item& item) const {
    const Mesh& mesh = item.graphic->GetMesh();
    Vec2 low = mesh.Vertices().front().position, high = low;
    float strongest = 0;
    for (const Vertex& vertex : mesh.Vertices()) {
        low = glm::min(low, Vec2(vertex.position));
        high = glm::max(high, Vec2(vertex.position));
        strongest = std::max<float>(strongest, vertex.colour.a);
    }
    // A clear graphic only catches touches, and filling it would cost as much as a visible one.
    if (strongest == 0) return {};

    const Mat4 toClip = m_viewProjection * item.graphic->Object().WorldMatrix();
    Vec2 min(Everywhere.Max()), max(Everywhere.Min());
    // All four corners are needed, since a rotated rectangle may have any of them outermost. Clip
    // space from -1 to 1 becomes 0 to the target's size: 0.5 on a width of 2000 gives 1.5 * 2000 /
    // 2 = 1500.
    for (const Vec2& corner : {low, high, Vec2(low.x, high.y), Vec2(high.x, low.y)}) {
        const Vec4 clip = toClip * Vec4(corner, 0, 1);
        const Vec2 point = (Vec2(clip) / clip.w + 1.0f) * m_targetSize.ToVec2() / 2.0f;
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    const PixelRect visible = item.state.clip.value_or(PixelRect{0, 0, m_targetSize.width, m_targetSize.height});
    return Rect::FromMinMax(min, max).Intersection(ToRect(visible));
}

void CanvasBatcher::BuildBatches() {
    m_batches.clear();
    m_builtBounds.clear();
    for (const Item& item : m_builtItems) {
        const Rect bounds = item.state.render.stencil.pass == StencilOperation::Keep ? ScreenBounds(item) : Everywhere;
        // Stored before the skips below, so that indices keep matching `m_builtItems`.
        m_builtBounds.push_back(bounds);
        if (bounds.IsEmpty()) continue;
        const auto hides = [&](const Rect& cover) {
            return glm::all(glm::lessThanEqual(cover.Min(), bounds.Min())) &&
                   glm::all(glm::greaterThanEqual(cover.Max(), bounds.Max()));
        };
        // A single cover must contain the whole item; one hidden half by each of two windows is
        // still drawn.
        if (std::ranges::any_of(m_covered, hides)) continue;

        // An item may join an earlier batch as long as it overlaps nothing that is drawn in between.
        const auto stop = std::find_if(m_batches.rbegin(), m_batches.rend(), [&](const Batch& batch) {
            return *batch.state == item.state ||
                   (batch.bounds.Overlaps(bounds) &&
                    std::ranges::any_of(batch.items, [&](const auto& other) { return other.second.Overlaps(bounds); }));
        });
        // Overlapping the batch it joins does no harm, as items within a batch keep their list
        // order. With states A, B, A, the last item joins the first batch if it is clear of B's
        // items; if it overlaps one, the search stops at B and a third batch begins.
        const bool joins = stop != m_batches.rend() && *stop->state == item.state;
        Batch& batch = joins ? *stop : m_batches.emplace_back(Batch{.state = &item.state, .bounds = bounds});
        batch.items.emplace_back(&item, bounds);
        batch.bounds = batch.bounds.Union(bounds);
    }

    // The mesh is filled only once all batches are complete: a late item may join an early batch,
    // yet each batch needs its indices in one unbroken range.
    m_mesh.Clear();
    for (Batch& batch : m_batches) {
        batch.range.first = static_cast<int>(m_mesh.Indices().size());
        for (const auto& [item, bounds] : batch.items) AppendToMesh(*item);
        batch.range.count = static_cast<int>(m_mesh.Indices().size()) - batch.range.first;
    }
}

Vec4 CanvasBatcher::NearestPixelCorner(const Mat4& world) const {
    const Mat4 toClip = m_viewProjection * world;
    const glm::mat2 axes(toClip);
    // Axes that collapse on the screen, such as at a scale of zero, cannot be inverted, so the
    // position stays as it is.
    if (glm::determinant(axes) == 0) return world[3];

    const Vec4 clip = toClip[3];
    const Vec2 halfSize = m_targetSize.ToVec2() / 2.0f;
    const Vec2 pixel = (Vec2(clip) / clip.w + 1.0f) * halfSize;
    // The way to the nearest whole pixel, turned back into clip space: from pixel 100.3 on a width
    // of 2000 it is -0.3 / 1000, times w. The inverse axes then make it an offset in the object's
    // own space.
    const Vec2 shift = (glm::round(pixel) - pixel) / halfSize * clip.w;
    return world * Vec4(glm::inverse(axes) * shift, 0, 1);
}

void CanvasBatcher::AppendToMesh(const Item& item) {
    const Mesh& source = item.graphic->GetMesh();
    Mat4 world = item.graphic->Object().WorldMatrix();
    if (item.graphic->SnapsToPixels()) world[3] = NearestPixelCorner(world);
    const IndexRange range = source.Submesh(item.submesh);
    const auto indices = std::span(source.Indices()).subspan(range.first, range.count);
    const auto [first, last] = std::ranges::minmax(indices);

    auto& vertices = m_mesh.EditVertices();
    const auto base = static_cast<uint32_t>(vertices.size());
    // Copies just the span of vertices the submesh refers to and shifts its indices to match: with
    // a lowest index of 4 and 100 vertices merged so far, index 5 becomes 101.
    for (Vertex vertex : std::span(source.Vertices()).subspan(first, last - first + 1)) {
        vertex.position = world * Vec4(vertex.position, 1);
        vertex.normal = world * Vec4(vertex.normal, 0);
        if (item.tint != Colour::White()) vertex.colour = Colour32::From(vertex.colour.ToColour() * item.tint);
        vertices.push_back(vertex);
    }
    auto& merged = m_mesh.EditIndices();
    for (const uint32_t index : indices) merged.push_back(index - first + base);
}
