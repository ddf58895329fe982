#pragma once

#include <array>

#include "engine/canvas/Masks.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/Layout.h"
#include "lib/ui/widgets/SetPropertyUtility.h"

namespace Ombrel::UI {

/// A rectangle cut in nine, with the part of a sprite that covers each piece.
struct NineSlice {
    /// `border` is left, bottom, right and top in canvas units. Opposite borders shrink when there is no room for both.
    /// The outer cuts lie `padding` inside the rectangle, the inner ones the borders inside its edges.
    NineSlice(const Rect& rect, Vec4 border, const Sprite& sprite, Vec4 padding = Vec4(0));

    /// Columns and rows count from 0 to 2.
    Rect Piece(int column, int row) const { return Between(Points, column, row); }
    Rect PieceUv(int column, int row) const { return Between(Uvs, column, row); }
    Vec2 UvAt(Vec2 point) const;

    /// The four cuts on each axis, from the lowest.
    std::array<Vec2, 4> Points;
    std::array<Vec2, 4> Uvs;

private:
    static Rect Between(const std::array<Vec2, 4>& cuts, int column, int row);
};

/// What the two sliced images share: a sprite, its layout size, and touches that can be limited to where it is opaque.
class ASlicedImage : public Graphic, public ILayoutElement, public IRaycastFilter {
public:
    static void Describe(Type<ASlicedImage>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    /// Shown instead of the sprite while it is set.
    void SetOverrideSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& ActiveSprite() const { return m_overrideSprite ? m_overrideSprite : m_sprite; }

    void SetFillCenter(bool fill) { ChangeMesh(m_fillCenter, fill); }
    /// Above 1 it makes the borders smaller.
    void SetPixelsPerUnitMultiplier(float multiplier) {
        ChangeMesh(m_pixelsPerUnitMultiplier, std::max(multiplier, 0.01f));
    }
    /// The least alpha of the sprite at which a touch counts; at 0, the whole rectangle does.
    float AlphaHitTestMinimumThreshold() const { return m_alphaHitTestMinimumThreshold; }
    void SetAlphaHitTestMinimumThreshold(float alpha) { m_alphaHitTestMinimumThreshold = alpha; }

    std::shared_ptr<Texture> TextureOf(int submesh) const override;
    std::optional<Rect> OpaqueRect() const override;
    /// Just the borders.
    LayoutSizes Measure(Axis axis) override;
    bool AcceptsRaycast(Vec2 screenPoint) const override;

protected:
    template <class T>
    void ChangeMesh(T& field, T value) {
        if (SetPropertyUtility::SetStruct(field, value)) SetVerticesDirty();
    }

    /// These three are asked only while there is a sprite. Sizes are in canvas units.
    Vec2 SpriteSize() const;
    Vec4 SpriteBorder() const;
    /// A sliced sprite's margins keep their size; a whole one's stretch with it. `rect` is where it is drawn whole.
    Vec4 SpritePadding() const;
    Rect WithoutPadding(const Rect& rect) const;
    /// The rectangle less the sprite's margins.
    Rect PaddedRect() const;
    virtual NineSlice Slices() const;

    /// The part of the rectangle that is drawn.
    virtual Rect ShownRect() const;

    void PopulateMesh(Mesh& mesh) override;

private:
    float PixelsPerUnit() const;

    std::shared_ptr<Sprite> m_sprite;
    std::shared_ptr<Sprite> m_overrideSprite;
    bool m_fillCenter = true;
    float m_pixelsPerUnitMultiplier = 1;
    /// Where there is no room for the borders on one axis, shrinks them on both, so that round corners stay round.
    bool m_evenCorners = false;
    float m_alphaHitTestMinimumThreshold = 0;
};

}  // namespace Ombrel::UI
