#pragma once

#include <vector>

#include "engine/canvas/graphics/Graphic.h"
#include "lib/ui/widgets/masks/SoftMaskLevel.h"

namespace Ombrel::UI {

/// Puts its object's graphic under the `SoftMask`s on that object and above it.
class SoftMaskable : public Component {
public:
    /// True the first time only: the warning that its material cannot be masked is given once.
    bool WarnOnce();

protected:
    void OnEnable() override { Invalidate(); }
    void OnDisable() override { Invalidate(); }

private:
    void Invalidate() const;

    bool m_shaderNotSupported = false;
};

/// Fades graphics by the alpha of a sprite or a texture laid over its rectangle; with neither, it cuts them to the
/// rectangle. It takes those on its object and below that have a `SoftMaskable`, or all of them with `masksAll`, as a
/// list does whose cells come from anywhere. Masks nest, four deep. A `RectMask` on its object is switched on and off
/// with it, and saves drawing what would be invisible anyway.
///
/// A shader can be masked if it says `#pragma tag SoftMaskMaterial Auto` (each material is copied) or `Manual` (the
/// material is written to, for one that is not shared), or if config/SoftMaskConfig names one to stand in for it.
class SoftMask : public Component, public IInheritedMaterialModifier {
public:
    static void Describe(Type<SoftMask>& type);

    /// How many times any mask has measured its level; one that is still measures nothing in a frame.
    static int LevelsComputed();

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    /// Each of these two takes the place of the other.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    void SetTexture(std::shared_ptr<Texture> texture);
    void SetSpriteBorderMode(BorderMode mode) { Change(m_spriteBorderMode, mode); }
    void SetTextureUVRect(const Rect& uvRect) { Change(m_textureUVRect, uvRect); }
    /// Shows what it would hide, and everything outside its rectangle.
    void SetInvertMask(bool invert) { Change(m_invertOutsides, invert); }
    /// For a simple sprite.
    void SetPreserveAspect(bool preserve) { Change(m_preserveAspect, preserve); }
    /// A rectangle to use instead of its own.
    void SetSeperateMask(Handle<RectTransform> rect) { Change(m_separateMask, std::move(rect)); }

    /// What graphics below are drawn with instead of `original`. Null when its shader cannot be masked.
    std::shared_ptr<Material> GetMaterialReplacement(const std::shared_ptr<Material>& original);
    /// This mask and the enabled ones above it, innermost first.
    std::vector<SoftMaskLevel> Levels() const;

    std::shared_ptr<Material> ModifyInheritedMaterial(const Graphic& graphic,
                                                      std::shared_ptr<Material> material) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFieldsAnimated() override { m_dirty = true; }

private:
    struct Replacement {
        std::weak_ptr<Material> Original;
        std::weak_ptr<Material> Masked;
        bool Unmaskable = false;
    };

    template <class T>
    void Change(T& field, T value) {
        field = std::move(value);
        m_dirty = true;
    }

    /// The nearest enabled one above; null when there is none.
    SoftMask* ActiveParentMask() const;
    const RectTransform& MaskTransform() const;
    /// Whether its level must be measured again: it changed, or its rectangle moved or changed size.
    bool LevelIsStale() const;
    /// Its level, measured again only when stale.
    const SoftMaskLevel& CurrentLevel();
    void CollectLevels(std::vector<SoftMaskLevel>& levels);
    SoftMaskLevel CalculateMaskParameters() const;
    /// Writes the levels into the materials when they changed, or else into the one just added.
    void RefreshMaterials(Material* added);
    void OnWillRenderCanvases();
    void OnSwitched(bool enabled) const;

    std::shared_ptr<Sprite> m_sprite;
    BorderMode m_spriteBorderMode = BorderMode::Simple;
    std::shared_ptr<Texture> m_texture;
    Rect m_textureUVRect{0, 0, 1, 1};
    Handle<RectTransform> m_separateMask;
    bool m_invertOutsides = false;
    bool m_preserveAspect = false;
    bool m_masksAll = false;

    /// One for each material, however many graphics share it, so that they are still drawn together.
    std::vector<Replacement> m_replacementMaterials;
    std::vector<SoftMaskLevel> m_appliedLevels, m_measuredLevels;
    SoftMaskLevel m_level;
    /// What its level was measured from.
    bool m_dirty = true;
    uint32_t m_measuredVersion = 0;
    Rect m_measuredRect;
    /// Tells one measurement from every other, of any mask.
    int m_levelStamp = 0;
    /// The stamps of the levels last written, innermost first.
    std::vector<int> m_appliedStamps;
    bool m_hasWarned = false;
};

}  // namespace Ombrel::UI
