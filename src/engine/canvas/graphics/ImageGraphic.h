#pragma once

#include <array>

#include "engine/base/Enum.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/Layout.h"

/// Draws a sprite, or a plain rectangle without one. A sprite with a border is sliced, unless it is filled; its corners
/// shrink evenly when there is no room for them, so a sliced circle makes a pill of any height.
///
/// Short forms on an object: `image` (the sprite), `tint` (the colour) and `blocksTouches`.
class ImageGraphic : public Graphic, public ILayoutElement {
public:
    /// Where a partly filled image grows from; `Clockwise` and `Anticlockwise` sweep from the top.
    enum class Fill { None, FromLeft, FromRight, FromBottom, FromTop, Clockwise, Anticlockwise };

    static void Describe(Type<ImageGraphic>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Shown instead of the sprite while it is set.
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& ActiveSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);
    void SetPreserveAspect(bool preserve);
    void SetNativeSize();

    std::shared_ptr<Texture> TextureOf(int submesh) const override;
    std::optional<Rect> OpaqueRect() const override;
    LayoutSizes Measure(Axis axis) override;
    int LayoutPriority() const override { return -1; }

protected:
    void PopulateMesh(Mesh& mesh) override;

private:
    void ReadImage(const DataNode& node);
    void ReadTint(const DataNode& node);
    void ReadBlocksTouches(const DataNode& node) { SetRaycastTarget(node.AsBool()); }

    /// Where the slices of a sliced sprite meet, from the rectangle's lower left corner to its upper right.
    std::array<Vec2, 4> SliceCuts(const Rect& rect, const Sprite& sprite) const;
    void AddSlices(Mesh& mesh, const Rect& rect, const Sprite& sprite) const;
    void AddStraightFill(Mesh& mesh, Rect rect, Rect uv) const;
    void AddRadialFill(Mesh& mesh, const Rect& rect, const Rect& uv) const;

    std::shared_ptr<Sprite> m_sprite, m_overrideSprite;
    Fill m_fill = Fill::None;
    float m_fillAmount = 1;
    /// The size of the widest border in canvas units; 0 keeps the sprite's own.
    float m_corner = 0;
    /// A sprite without a border keeps its shape unless told otherwise.
    bool m_preserveAspect = true;
};
VELMORA_ENUM(ImageGraphic::Fill, None, FromLeft, FromRight, FromBottom, FromTop, Clockwise, Anticlockwise)

/// The largest rectangle of that shape inside `rect`, placed by the pivot.
Rect FitAspect(const Rect& rect, Vec2 shape, Vec2 pivot);
