#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "engine/canvas/graphics/Graphic.h"
#include "lib/ui/widgets/masks/SoftMaskParameters.h"

class Canvas;

namespace Ombrel::UI {

class SoftMask;

/// Puts its object's graphic under the `SoftMask`s on that object and above it: the nearest enabled one gives the
/// material it is drawn with.
class SoftMaskable : public Component, public IMaterialModifier {
public:
    /// The graphic on its object.
    Graphic* GetGraphic() const;
    /// The first of its masks that masks now; null when none does.
    SoftMask* GetActiveMask() const;
    /// Its masks, nearest first, switched on or not.
    const std::vector<Handle<SoftMask>>& Masks() const { return m_masks; }

    std::shared_ptr<Material> ModifyMaterial(std::shared_ptr<Material> baseMaterial) override;
    /// Has the graphic ask its modifiers again for its material.
    void Invalidate() const;
    /// Leaves its masks, finds them again and invalidates.
    void FindMasksAndInvalidate();

protected:
    void OnEnable() override { FindMasksAndInvalidate(); }
    void OnDisable() override;
    void OnParentChanged() override;

private:
    void DetachFromMasks();

    bool m_shaderNotSupported = false;
    std::vector<Handle<SoftMask>> m_masks;
};

/// Fades graphics by the alpha of a sprite or a texture laid over its rectangle; with neither, it cuts them to the
/// rectangle. It takes those on its object and below that have a `SoftMaskable`, or all of them with `masksAll`, as a
/// list does whose cells come from anywhere; of those it takes, a graphic that lies wholly inside the opaque centre of
/// a sliced sprite is drawn as it would be without this mask, and so costs no more to fill, until it moves out of
/// there, as a list's cells do between its fading edges. Masks nest, four deep. A `RectMask` on its object is switched
/// on and off with it, and saves drawing what would be invisible anyway.
///
/// A shader can be masked if it says `#pragma tag SoftMaskMaterial Auto` (each material is copied) or `Manual` (the
/// material is written to, for one that is not shared), or if config/SoftMaskConfig names one to stand in for it.
class SoftMask : public Component, public IInheritedMaterialModifier, public IRectListener {
public:
    enum class MaskSource { Sprite, Texture };
    enum class ShaderType { SupportedAuto, SupportedManual, Unsupported };
    /// Bits.
    enum ImageErrors { NoError = 0, TightPackedSprite = 1, AlphaSplitSprite = 2 };

    /// Why a sprite would mask badly. For tools: nothing in the game asks.
    struct ImageDiagnostics {
        static ImageErrors GetErrors(SoftMask& softMask);
        static ImageErrors CheckSprite(const Sprite* sprite);
    };

    static constexpr size_t MAX_NESTED_DEPTH = 4;
    static constexpr Rect DefaultUVRect{0, 0, 1, 1};

    static void Describe(Type<SoftMask>& type);
    SoftMask();

    /// How many times any mask has measured its level; one that is still measures nothing in a frame.
    static int LevelsComputed();

    /// From the shader's tag "SoftMaskMaterial"; throws a `ContentError` for a value it does not know.
    static ShaderType GetShaderType(const Material& mat);
    /// Whether a graphic drawn with it can be masked, by its shader or by the stand-in the configuration names.
    static bool IsValidShader(const Material& mat);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_sprite; }
    /// Each of these two takes the place of the other.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    void SetTexture(std::shared_ptr<Texture> texture);
    BorderMode GetSpriteBorderMode() const { return m_spriteBorderMode; }
    void SetSpriteBorderMode(BorderMode mode) { Change(m_spriteBorderMode, mode); }
    const Rect& GetTextureUVRect() const { return m_textureUVRect; }
    void SetTextureUVRect(const Rect& uvRect) { Change(m_textureUVRect, uvRect); }
    /// Shows what it would hide, and everything outside its rectangle.
    bool InvertMask() const { return m_invertOutsides; }
    void SetInvertMask(bool invert) { Change(m_invertOutsides, invert); }
    /// For a simple sprite.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { Change(m_preserveAspect, preserve); }
    /// A rectangle to use instead of its own.
    void SetSeperateMask(Handle<RectTransform> rect);

    /// Its separate rectangle, else its own.
    RectTransform& MaskTransform() const;
    /// The nearest enabled canvas from its object upwards, kept until its parents change.
    Canvas* GetCanvas() const;
    bool IsAlive() const { return !m_willBeDestroyed; }
    /// Switched on, on an active object, under a canvas.
    bool IsMaskingEnabled() const;

    /// What graphics below are drawn with instead of `original`. Null when its shader cannot be masked.
    std::shared_ptr<Material> GetMaterialReplacement(const std::shared_ptr<Material>& original);
    /// Its own level, as last computed.
    const SingleMaskParameters& Parameters() const { return m_parameters; }
    /// This mask's level and those of the enabled ones above it, innermost first, four at most.
    void GetSingleMaskParameters(std::vector<const SingleMaskParameters*>& list) const;
    /// The masks on the objects above it, nearest first, and those that have it among theirs.
    const std::vector<Handle<SoftMask>>& ParentMasks() const { return m_parentMasks; }
    const std::vector<Handle<SoftMask>>& ChildMasks() const { return m_childMasks; }
    const std::vector<Handle<SoftMaskable>>& SoftMaskables() const { return m_softMaskables; }

    void AttachSoftMaskable(SoftMaskable& softMaskable);
    void DetachSoftMaskable(SoftMaskable& softMaskable);
    /// Brings the source settings into effect.
    const SourceParameters& DeduceSourceParameters();

    /// Packs a chain of levels, innermost first, into the shared arrays.
    static AllMaskParameters& GetAllMaskParameters(std::span<const SingleMaskParameters* const> singleParams,
                                                   bool isFullUpdate);
    /// Writes the packed levels, and on a full update the keywords, textures and flags that go with them.
    static void ApplyParametersToMaterial(Material& mat, const AllMaskParameters& allMaskParams,
                                          std::span<const SingleMaskParameters* const> singleParams, bool isFullUpdate);
    static void EnableKeyword(Material& mat, std::string_view keyword, bool enabled);

    /// For tools; nothing in the game asks. One more than the masks on the active objects above it.
    int GetMaskDepth() const;
    /// The maskables on its object and below that cannot be masked: without a graphic, a material or a shader that can.
    std::vector<SoftMaskable*> FindUnsupportedSoftmaskables() const;
    /// Counts the masks below `transform` that lie deeper than four, `depth` being the level of `transform` itself.
    static void FindNestedMasksTooDeep(const SceneObject& transform, int depth, int& nestedTooDeepCount);
    /// The graphics below that have neither a maskable nor a mask on their object.
    static void FindChildrenWithoutMaskables(const SceneObject& parentTransform,
                                             std::vector<const SceneObject*>& foundChildren);

    std::shared_ptr<Material> ModifyInheritedMaterial(const Graphic& graphic,
                                                      std::shared_ptr<Material> material) override;
    void OnRectChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnFieldsAnimated() override { m_dirty = true; }

private:
    struct Replacement {
        /// Null for an original that cannot be masked.
        std::shared_ptr<Material> Masked() const { return unmaskable ? nullptr : copy ? copy : original.lock(); }

        /// Not kept alive: a graphic that makes itself a new material each time leaves no trail of old ones.
        std::weak_ptr<Material> original;
        /// None for an original that takes the levels itself.
        std::shared_ptr<Material> copy;
        bool unmaskable = false;
    };

    template <class T>
    void Change(T& field, T value) {
        field = std::move(value);
        UpdateMask();
    }

    /// Measures the level again at once; the materials follow at the next refresh.
    void UpdateMask();
    void CalculateMaskParameters(bool isFullUpdate);
    void CalculateSpriteBased(const Sprite& sprite, bool isFullUpdate);
    void CalculateSpriteBasedCommon(const Sprite& sprite);
    void CalculateTextureBased(std::shared_ptr<Texture> texture, const Rect& uvRect);
    Mat4 WorldToMask() const;
    Vec4 LocalMaskRect(const Vec4& border) const;
    float SpriteToCanvasScale(const Sprite* sprite) const;
    Vec4 CalculateAspectRatio(const Sprite& sprite) const;

    void ApplyCurrentParametersToMaterial(Material& material);
    void DoMaterialUpdate(bool isFullUpdate);
    void DoMaterialUpdateIncludingParentsAndChildren(bool isFullUpdate);
    void OnWillRenderCanvases();
    /// Whether the graphic's mesh lies wholly where this mask lets everything through, so that masking it changes
    /// nothing: inside the opaque centre of a sliced sprite, by the levels as last computed.
    bool LetsThrough(const Graphic& graphic) const;
    /// Has each graphic that it takes without a maskable ask for its material again once it has moved into or out of
    /// where the mask lets it through, and with `askAgain` each one let through.
    void FollowGraphicsLetThrough(bool askAgain);
    bool MaskTransformHasChanged() const;
    void ClearMaskTransformChanged();
    void FindParentMasks();
    void LeaveParentMasks();
    void DestroyMaterials();
    void InvalidateSoftMaskables() const;
    SoftMask* ActiveParentMask() const;

    MaskSource m_source = MaskSource::Sprite;
    Handle<RectTransform> m_separateMask;
    std::shared_ptr<Sprite> m_sprite;
    BorderMode m_spriteBorderMode = BorderMode::Simple;
    std::shared_ptr<Texture> m_texture;
    Rect m_textureUVRect = DefaultUVRect;
    bool m_invertOutsides = false;
    bool m_preserveAspect = false;
    bool m_masksAll = false;

    bool m_willBeDestroyed = false;
    SingleMaskParameters m_parameters;
    bool m_dirty = true;
    mutable Handle<Canvas> m_canvas;
    SourceParameters m_sourceParameters;
    std::vector<Handle<SoftMaskable>> m_softMaskables;
    std::unordered_map<const Tracked*, uint32_t> m_softMaskablesDictionary;
    /// One for each material, however many graphics share it, so that they are still drawn together.
    std::unordered_map<const Material*, Replacement> m_replacementMaterials;
    std::vector<Handle<SoftMask>> m_parentMasks;
    std::vector<Handle<SoftMask>> m_childMasks;
    bool m_maskParamsHaveBeenCalculated = false;
    bool m_doFullUpdateForNextTransformChange = false;
    /// Where the mask's rectangle was when the materials were last written: it has changed when it moved since.
    uint32_t m_seenVersion = 0;
    Rect m_seenRect;
    bool m_hasWarned = false;
    /// For each graphic taken by `masksAll`, whether it was last given its material unmasked.
    std::unordered_map<const Graphic*, bool> m_letThrough;
};

VELMORA_ENUM(SoftMask::MaskSource, Sprite, Texture)

}  // namespace Ombrel::UI
