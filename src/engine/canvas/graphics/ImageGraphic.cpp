/*
 * Lays out an image's quads from its active sprite, or from a plain rectangle when it has none.
 * Changing the sprite, fill or aspect marks the graphic dirty, and `PopulateMesh` later picks a
 * radial fill, a straight fill, slices or one quad, in that order. `SliceCuts` and `FitAspect`
 * serve both the drawing and `OpaqueRect`, so a change to either moves the picture and its
 * reported opaque area together.
 */
#include "engine/canvas/graphics/ImageGraphic.h"

#include <numbers>
#include "engine/assets/Type.h"

VELMORA_TYPE(ImageGraphic)

Rect FitAspect(const Rect& rect, Vec2 shape, Vec2 pivot) {
    if (shape.x <= 0 || shape.y <= 0) return rect;
    // The tighter axis sets the scale: a 50 x 50 shape in a 200 x 100 rectangle gets min(4, 2) = 2
    // and becomes 100 x 100. A pivot of 0.5 then leaves 50 on each side.
    const Vec2 size = shape * std::min(rect.width / shape.x, rect.height / shape.y);
    const Vec2 min = rect.Min() + (rect.Size() - size) * pivot;
    return Rect::FromMinMax(min, min + size);
}

void ImageGraphic::Describe(Type<ImageGraphic>& type) {
    type.Base<Graphic>()
        .Optional("sprite", &ImageGraphic::m_sprite)
        .Optional("fill", &ImageGraphic::m_fill)
        .Optional("fillAmount", &ImageGraphic::m_fillAmount)
        .Optional("preserveAspect", &ImageGraphic::m_preserveAspect)
        .Optional("corner", &ImageGraphic::m_corner)
        .Inline()
        .ShortForm("image", &ImageGraphic::ReadImage)
        .Inline()
        .ShortForm("tint", &ImageGraphic::ReadTint)
        .Inline()
        .ShortForm("blocksTouches", &ImageGraphic::ReadBlocksTouches)
        .Inline();
}

void ImageGraphic::ReadImage(const DataNode& node) {
    Values::Read(m_sprite, node, {});
}
void ImageGraphic::ReadTint(const DataNode& node) {
    SetColour(Values::ReadColour(node));
}

void ImageGraphic::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (std::exchange(m_sprite, sprite) != sprite) SetAllDirty();
}

void ImageGraphic::SetOverrideSprite(std::shared_ptr<Sprite> sprite) {
    if (std::exchange(m_overrideSprite, sprite) != sprite) SetAllDirty();
}

void ImageGraphic::SetFillAmount(float amount) {
    // NaN is unequal even to itself, so storing it would mark the mesh dirty on every call.
    amount = std::isnan(amount) ? 0 : Maths::Clamp01(amount);
    if (std::exchange(m_fillAmount, amount) != amount) SetVerticesDirty();
}

void ImageGraphic::SetPreserveAspect(bool preserve) {
    m_preserveAspect = preserve;
    SetVerticesDirty();
}

void ImageGraphic::SetNativeSize() {
    if (!ActiveSprite()) return;
    for (const Axis axis : {Horizontal, Vertical}) GetRectTransform().SetSize(axis, ActiveSprite()->Size()[axis]);
}

std::shared_ptr<Texture> ImageGraphic::TextureOf(int submesh) const {
    // A sprite without a texture gives null, which leaves the image undrawn; `OpaqueRect` checks
    // for that case too.
    return ActiveSprite() ? ActiveSprite()->GetTexture() : Graphic::TextureOf(submesh);
}

LayoutSizes ImageGraphic::Measure(Axis axis) {
    const auto& sprite = ActiveSprite();
    return {.preferred = sprite && !sprite->HasBorder() ? sprite->Size()[axis] : LayoutSizes::Unset};
}

void ImageGraphic::PopulateMesh(Mesh& mesh) {
    const auto& sprite = ActiveSprite();
    const bool sliced = sprite && sprite->HasBorder();
    const Rect uv = sprite ? sprite->OuterUv() : Rect{0, 0, 1, 1};
    Rect rect = GetRectTransform().GetRect();
    // Fitting comes before filling, so a fill amount is a share of the picture and not of the
    // empty space around it.
    if (sprite && !sliced && m_preserveAspect) rect = FitAspect(rect, sprite->Size(), GetRectTransform().Pivot());

    if (m_fill == Fill::Clockwise || m_fill == Fill::Anticlockwise) return AddRadialFill(mesh, rect, uv);
    if (m_fill != Fill::None) return AddStraightFill(mesh, rect, uv);
    if (sliced) return AddSlices(mesh, rect, *sprite);
    AddQuad(mesh, rect, uv);
}

std::array<Vec2, 4> ImageGraphic::SliceCuts(const Rect& rect, const Sprite& sprite) const {
    const Vec4 pixels = sprite.Border();
    const Vec2 low(pixels.x, pixels.y), high(pixels.z, pixels.w);
    // Both axes share one scale, so corners keep their shape. With borders of 20 pixels, one pixel
    // to a unit and a height of 30, the 40 needed shrink by 0.75, and the vertical cuts fall at 0,
    // 15, 15 and 30. Callers check for a border first, as a set `m_corner` is divided by the
    // widest one.
    float scale = m_corner > 0 ? m_corner / std::max({low.x, low.y, high.x, high.y}) : 1 / sprite.PixelsPerUnit();
    for (const Axis axis : {Horizontal, Vertical}) {
        if (low[axis] + high[axis] > 0) scale = std::min(scale, rect.Size()[axis] / (low[axis] + high[axis]));
    }
    return {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
}

std::optional<Rect> ImageGraphic::OpaqueRect() const {
    if (GetColour().a < 1 || m_fill != Fill::None) return std::nullopt;
    const Rect rect = GetRectTransform().GetRect();
    const auto& sprite = ActiveSprite();
    if (!sprite) return rect;
    if (!sprite->HasOpaqueCentre() || !sprite->GetTexture()) return std::nullopt;
    if (!sprite->HasBorder())
        return m_preserveAspect ? FitAspect(rect, sprite->Size(), GetRectTransform().Pivot()) : rect;
    const auto cuts = SliceCuts(rect, *sprite);
    // Only the middle slice is taken as opaque; the border around it may hold round corners.
    return Rect::FromMinMax(cuts[1], cuts[2]);
}

void ImageGraphic::AddSlices(Mesh& mesh, const Rect& rect, const Sprite& sprite) const {
    const auto points = SliceCuts(rect, sprite);
    const Rect outer = sprite.OuterUv(), inner = sprite.InnerUv();
    const Vec2 uvs[] = {outer.Min(), inner.Min(), inner.Max(), outer.Max()};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            AddQuad(mesh, Rect::FromMinMax({points[x].x, points[y].y}, {points[x + 1].x, points[y + 1].y}),
                    Rect::FromMinMax({uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}));
        }
    }
}

void ImageGraphic::AddStraightFill(Mesh& mesh, Rect rect, Rect uv) const {
    Vec2 from(0), to(1);
    const Axis axis = m_fill == Fill::FromLeft || m_fill == Fill::FromRight ? Horizontal : Vertical;
    if (m_fill == Fill::FromLeft || m_fill == Fill::FromBottom) {
        to[axis] = m_fillAmount;
    } else {
        // `FromRight` at 0.3 keeps the shares 0.7 to 1, so a bar from 0 to 200 is drawn from 140
        // to 200.
        from[axis] = 1 - m_fillAmount;
    }
    const auto part = [&](const Rect& whole) {
        return Rect::FromMinMax(whole.Min() + whole.Size() * from, whole.Min() + whole.Size() * to);
    };
    // A bar keeps its round ends however full it is.
    if (ActiveSprite() && ActiveSprite()->HasBorder()) return AddSlices(mesh, part(rect), *ActiveSprite());
    AddQuad(mesh, part(rect), part(uv));
}

void ImageGraphic::AddRadialFill(Mesh& mesh, const Rect& rect, const Rect& uv) const {
    const auto at = [&](Vec2 share) {
        return Vertex{.position = Vec3(rect.Min() + rect.Size() * share, 0),
                      .colour = Colour32::From(GetColour()),
                      .uv = uv.Min() + uv.Size() * share};
    };
    const auto onEdge = [&](float turn) {
        const float angle =
            std::min(turn, m_fillAmount) * (m_fill == Fill::Clockwise ? 2 : -2) * std::numbers::pi_v<float>;
        // Sine for x and cosine for y start the sweep at the top. Dividing by the longer component
        // pushes the point out to the edge: an eighth of a turn clockwise gives (0.71, 0.71), then
        // (1, 1), the top right corner.
        const Vec2 direction(std::sin(angle), std::cos(angle));
        return at(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    // Each quad covers a quarter turn, with its middle point at a corner of the rectangle. At 0.3
    // the second quad's last two points are both held at 0.3, which leaves a triangle; at 0
    // nothing is added.
    for (float turn = 0; turn < m_fillAmount; turn += 0.25f) {
        mesh.AddQuad(at(Vec2(0.5f)), onEdge(turn), onEdge(turn + 0.125f), onEdge(turn + 0.25f));
    }
}
