#pragma once

#include "engine/canvas/Masks.h"
#include "engine/canvas/graphics/ImageGraphic.h"

// A fill with holes in it, such as the dimmer that leaves one button lit. Put the holes before the fill, as its
// siblings.

namespace Ombrel::UI {

/// Draws its object's graphic, and keeps the next fill out of all of that graphic's rectangle. The graphic gives the
/// hole its shape: it is usually the fill's colour at its edge, and clear in the middle.
class InverseStencilMaskHole : public Mask, public IMaterialModifier {
public:
    bool IsAutomatic() const override { return false; }
    std::shared_ptr<Material> ModifyMaterial(std::shared_ptr<Material> material) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// An image that is drawn everywhere but in the holes before it, which it then closes.
class InverseStencilMaskFill : public ImageGraphic {
protected:
    std::shared_ptr<Material> BaseMaterial() override;
};

}  // namespace Ombrel::UI
