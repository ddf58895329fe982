#pragma once

#include "engine/canvas/Masks.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/render/RenderState.h"

// A fill with holes in it, such as the dimmer that leaves one button lit. Put the holes before the fill, as its
// siblings.

namespace Ombrel::UI {

/// Stencil copies of materials, shared by everything that asks for the same settings and counted, so that a hole's
/// copy lives exactly as long as someone draws with it.
class InverseStencilMaskMaterial {
public:
    struct MatEntry {
        std::shared_ptr<Material> BaseMat;
        std::shared_ptr<Material> CustomMat;
        int Count = 0;
        int StencilId = 0;
        StencilOperation Operation = StencilOperation::Keep;
        Comparison CompareFunction = Comparison::Always;
        int ReadMask = 255;
        int WriteMask = 255;
        int ColorMask = ColourMask::All;
    };

    /// A copy of `baseMat` with these settings, counted once more; `baseMat` itself, uncounted, when there is nothing
    /// to change.
    static std::shared_ptr<Material> Add(const std::shared_ptr<Material>& baseMat, int stencilID,
                                         StencilOperation operation, Comparison compareFunction, int colorWriteMask,
                                         int readMask = 255, int writeMask = 255);
    /// Gives back one count of what `Add` returned; the copy goes with its last count. Anything else is ignored.
    static void Remove(const std::shared_ptr<Material>& customMat);
    static void ClearAll();
    static const std::vector<MatEntry>& Entries();
};

/// Draws its object's graphic, and keeps the next fill out of all of that graphic's rectangle. The graphic gives the
/// hole its shape: it is usually the fill's colour at its edge, and clear in the middle. Its mark stays until a fill
/// closes it.
class InverseStencilMaskHole : public Mask, public IMaterialModifier {
public:
    bool IsAutomatic() const override { return false; }
    std::shared_ptr<Material> ModifyMaterial(std::shared_ptr<Material> material) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> m_maskMaterial;
};

/// An image that is drawn everywhere but in the holes before it, which it then closes. It leaves the alpha of what is
/// beneath it alone.
class InverseStencilMaskFill : public ImageGraphic {
public:
    static constexpr int ColourWriteMaskRGB = ColourMask::Red | ColourMask::Green | ColourMask::Blue;

protected:
    std::shared_ptr<Material> BaseMaterial() override;
    void OnDisable() override;

private:
    void GiveBack();

    std::shared_ptr<Material> m_unmaskMaterial, m_maskMaterial;
};

}  // namespace Ombrel::UI
