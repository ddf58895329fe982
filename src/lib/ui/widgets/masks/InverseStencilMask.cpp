#include "lib/ui/widgets/masks/InverseStencilMask.h"

#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/render/Material.h"

namespace Ombrel::UI {
namespace {

/// Each enclosing mask has one bit of the stencil, and the holes take the next.
struct StencilBits {
    explicit StencilBits(int depth) : enclosing((1 << depth) - 1), withHole((2 << depth) - 1) {}

    int enclosing;
    int withHole;
};

std::shared_ptr<Material> WithStencil(const Material& base, const StencilState& stencil, int colourMask) {
    const auto material = std::make_shared<Material>(base);
    material->State().stencil = stencil;
    material->State().colourMask = colourMask;
    material->SetKeyword("ALPHA_CLIP", false);
    return material;
}

}  // namespace

VELMORA_TYPE(InverseStencilMaskHole)
VELMORA_TYPE(InverseStencilMaskFill)

std::shared_ptr<Material> InverseStencilMaskHole::ModifyMaterial(std::shared_ptr<Material> material) {
    const int depth = DepthOf(Object());
    if (depth >= MaxDepth) {
        Console::Error("Attempting to use a stencil mask with depth > 8");
        return material;
    }
    const StencilBits bits(depth);
    return WithStencil(*material,
                       {Comparison::Equal, StencilOperation::Replace, bits.withHole, bits.enclosing, bits.withHole},
                       ColourMask::All);
}

void InverseStencilMaskHole::OnEnable() {
    Mask::OnEnable();
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetMaterialDirty();
}

void InverseStencilMaskHole::OnDisable() {
    Mask::OnDisable();
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetMaterialDirty();
}

std::shared_ptr<Material> InverseStencilMaskFill::BaseMaterial() {
    // One that is not maskable draws over the holes, but closes them all the same.
    const StencilBits bits(IsMaskable() ? Mask::DepthOf(Object()) : 0);
    const int holeBit = bits.withHole - bits.enclosing;
    if (!IsMaskable()) {
        SetPopMaterial(
            WithStencil(*GetMaterial(), {Comparison::Always, StencilOperation::Zero, 0, 0, holeBit}, ColourMask::None));
        return GetMaterial();
    }
    SetPopMaterial(
        WithStencil(*GetMaterial(), {Comparison::Always, StencilOperation::Zero, 0, 0, holeBit}, ColourMask::None));
    return WithStencil(*GetMaterial(), {Comparison::Equal, StencilOperation::Keep, bits.enclosing, bits.withHole, 0},
                       ColourMask::All);
}

}  // namespace Ombrel::UI
