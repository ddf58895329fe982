/*
 * Cuts holes in a fill through the stencil buffer, using material copies that are shared and
 * counted in one list. A hole's copy marks a stencil bit wherever its graphic draws. The fill then
 * draws where that bit is clear, and its pop material clears the bit so that later holes start
 * afresh. Both classes keep the copies they were given and must return each one exactly once,
 * which is why they swap the member for null while handing it to `Remove`.
 */
#include "lib/ui/widgets/masks/InverseStencilMask.h"

#include "engine/assets/Type.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/render/Material.h"

namespace Ombrel::UI {
namespace {

// Each entry owns its base as well as its copy, so a base's address cannot be reused while the
// entry exists, and comparing pointers is enough to find it.
Resettable<std::vector<InverseStencilMaskMaterial::MatEntry>> entries;

}  // namespace

VELMORA_TYPE(InverseStencilMaskHole)
VELMORA_TYPE(InverseStencilMaskFill)

std::shared_ptr<Material> InverseStencilMaskMaterial::Add(const std::shared_ptr<Material>& baseMat, int stencilID,
                                                          StencilOperation operation, Comparison compareFunction,
                                                          int colorWriteMask, int readMask, int writeMask) {
    // Both conditions are needed: a fill asks for id 0 with colour writes restricted, and that
    // still takes a copy.
    if (!baseMat || (stencilID <= 0 && colorWriteMask == ColourMask::All)) return baseMat;
    for (MatEntry& entry : *entries) {
        if (entry.BaseMat == baseMat && entry.StencilId == stencilID && entry.Operation == operation &&
            entry.CompareFunction == compareFunction && entry.ReadMask == readMask && entry.WriteMask == writeMask &&
            entry.ColorMask == colorWriteMask) {
            ++entry.Count;
            return entry.CustomMat;
        }
    }

    const auto copy = std::make_shared<Material>(*baseMat);
    copy->State().stencil = {compareFunction, operation, stencilID, readMask, writeMask};
    copy->State().colourMask = colorWriteMask;
    // The stencil is written wherever the graphic draws, however faintly.
    copy->SetKeyword("ALPHA_CLIP", false);
    // The order follows `MatEntry`, where the colour mask comes last, not the parameters of `Add`,
    // where it precedes the other two. All three are ints, so a swap would compile.
    entries->push_back({baseMat, copy, 1, stencilID, operation, compareFunction, readMask, writeMask, colorWriteMask});
    return copy;
}

void InverseStencilMaskMaterial::Remove(const std::shared_ptr<Material>& customMat) {
    if (!customMat) return;
    const auto entry = std::ranges::find(*entries, customMat, &MatEntry::CustomMat);
    if (entry != entries->end() && --entry->Count == 0) entries->erase(entry);
}

// Copies still held elsewhere stay alive through their shared pointers, and a later `Remove` of
// one finds no entry and does nothing.
void InverseStencilMaskMaterial::ClearAll() {
    entries->clear();
}

const std::vector<InverseStencilMaskMaterial::MatEntry>& InverseStencilMaskMaterial::Entries() {
    return *entries;
}

std::shared_ptr<Material> InverseStencilMaskHole::ModifyMaterial(std::shared_ptr<Material> material) {
    if (!IsActiveAndEnabled() || !GetComponent<Graphic>()) return material;
    const int depth = DepthOf(Object());
    // Depth 7 takes bit 128 and id 255, the last that fits in eight bits; depth 8 would need bit
    // 256.
    if (depth >= MaxDepth) {
        Console::Error("Attempting to use a stencil mask with depth > 8");
        return material;
    }

    InverseStencilMaskMaterial::Remove(std::exchange(m_maskMaterial, nullptr));
    if (depth == 0) {
        m_maskMaterial = InverseStencilMaskMaterial::Add(material, 1, StencilOperation::Replace, Comparison::Always,
                                                         ColourMask::All);
    } else {
        // Each enclosing mask has one bit, and the hole takes the next.
        const int bit = 1 << depth;
        // At depth 1, bit is 2, read is 1 and id is 3. The test passes only where the enclosing
        // mask has set bit 1, and the write leaves 3 there.
        const int read = bit - 1;
        const int id = bit + read;
        m_maskMaterial = InverseStencilMaskMaterial::Add(material, id, StencilOperation::Replace, Comparison::Equal,
                                                         ColourMask::All, read, id);
    }
    return m_maskMaterial;
}

void InverseStencilMaskHole::OnEnable() {
    Mask::OnEnable();
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetMaterialDirty();
}

void InverseStencilMaskHole::OnDisable() {
    Mask::OnDisable();
    // Being disabled by now, this returns the material unchanged when `ModifyMaterial` is next
    // called.
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetMaterialDirty();
    InverseStencilMaskMaterial::Remove(std::exchange(m_maskMaterial, nullptr));
}

std::shared_ptr<Material> InverseStencilMaskFill::BaseMaterial() {
    const std::shared_ptr<Material>& base = GetMaterial();
    const int value = IsMaskable() ? Mask::DepthOf(Object()) + 1 : 0;
    const int bit = 1 << value;
    const int read = bit - 1;
    const int write = bit + read;

    GiveBack();
    auto draw = base;
    // Here read is 0 and write is 1: comparing 0 with 0 passes everywhere, and replacing with 0
    // clears the lowest bit.
    if (value == 0) {
        // One that is not maskable draws over the holes, but closes them all the same.
        m_unmaskMaterial = InverseStencilMaskMaterial::Add(base, read, StencilOperation::Replace, Comparison::Equal,
                                                           ColourMask::None, read, write);
    } else {
        const auto* mask = GetComponent<Mask>().Get();
        if (!mask || !mask->IsActiveAndEnabled()) {
            // Halving read drops the hole's bit from the expected value. With one enclosing mask,
            // value is 2 and read is 3, so the fill draws where the low bits equal 1: inside the
            // mask, outside the hole.
            m_maskMaterial = InverseStencilMaskMaterial::Add(base, read / 2, StencilOperation::Keep, Comparison::Equal,
                                                             ColourWriteMaskRGB, read, 0);
            draw = m_maskMaterial;
        }
        // Afterwards the holes' bit is cleared wherever this fill lies.
        const int holeBit = bit / 2;
        // With no enclosing mask the whole stencil can be zeroed. Deeper down only the hole's bit
        // may go, or the enclosing masks would lose theirs.
        m_unmaskMaterial = value == 1
                               ? InverseStencilMaskMaterial::Add(base, 1, StencilOperation::Zero, Comparison::Always,
                                                                 ColourMask::None, 255, 255)
                               : InverseStencilMaskMaterial::Add(base, 0, StencilOperation::Zero, Comparison::Always,
                                                                 ColourMask::None, 255, holeBit);
    }
    SetPopMaterial(m_unmaskMaterial);
    return draw;
}

void InverseStencilMaskFill::OnDisable() {
    ImageGraphic::OnDisable();
    SetPopMaterial(nullptr);
    GiveBack();
}

void InverseStencilMaskFill::GiveBack() {
    InverseStencilMaskMaterial::Remove(std::exchange(m_unmaskMaterial, nullptr));
    InverseStencilMaskMaterial::Remove(std::exchange(m_maskMaterial, nullptr));
}

}  // namespace Ombrel::UI
