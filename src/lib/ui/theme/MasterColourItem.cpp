/*
 * Paints graphics, shadows, particle systems and renderers in colours from the master list.
 * UpdateColour resolves the key and alpha and calls Apply, which finds the target and passes it to
 * the Paint of the concrete class. Enabling paints and then subscribes to the list's set changes,
 * and disabling unsubscribes, so an item follows those changes only while it is enabled.
 */
#include "lib/ui/theme/MasterColourItem.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/render/effects/ParticleSystem.h"
#include "lib/ui/theme/MasterColourList.h"

namespace Ombrel::UI {
namespace {

/// An item whose `target` is a `T`: by default, the one on its own object.
template <class T>
class TargetedItem : public AMasterColourItem {
public:
    static void Describe(Type<TargetedItem>& type) {
        type.template Base<AMasterColourItem>().Optional("target", &TargetedItem::m_target);
    }

private:
    virtual void Paint(T& target, Colour colour) const = 0;

    void Apply(Colour colour) final {
        // Without a set target the component is looked up on each call rather than stored; when
        // there is none, nothing is painted.
        if (const Handle<T> target = m_target ? m_target : GetComponent<T>()) Paint(*target, colour);
    }

    Handle<T> m_target;
};

class MasterColourUIGraphic : public TargetedItem<Graphic> {
    void Paint(Graphic& target, Colour colour) const override { target.SetColour(colour); }
};

class MasterColourShadowOrOutline : public TargetedItem<ShadowEffect> {
    void Paint(ShadowEffect& target, Colour colour) const override { target.SetEffectColour(colour); }
};

class MasterColourParticleSystem : public TargetedItem<ParticleSystem> {
    void Paint(ParticleSystem& target, Colour colour) const override { target.SetStartColour(colour); }
};

class MasterColourRenderer : public TargetedItem<Renderer> {
public:
    static void Describe(Type<MasterColourRenderer>& type) {
        type.Base<TargetedItem>()
            .Required("propertyName", &MasterColourRenderer::m_propertyName)
            .Optional("materialIndex", &MasterColourRenderer::m_materialIndex);
    }

private:
    void Paint(Renderer& target, Colour colour) const override {
        // The colour is set as an override on the renderer for one material slot; no material is
        // written here.
        PropertyBlock overrides;
        overrides.SetColour(m_propertyName, colour);
        target.SetOverrides(m_materialIndex, std::move(overrides));
    }

    std::string m_propertyName;
    int m_materialIndex = 0;
};

VELMORA_TYPE(MasterColourUIGraphic)
VELMORA_TYPE(MasterColourShadowOrOutline)
VELMORA_TYPE(MasterColourParticleSystem)
VELMORA_TYPE(MasterColourRenderer)

}  // namespace

void AMasterColourItem::Describe(Type<AMasterColourItem>& type) {
    type.Required("masterColour", &AMasterColourItem::m_masterColour)
        .Optional("defaultAlpha", &AMasterColourItem::m_defaultAlpha);
}

void AMasterColourItem::SetColour(std::string masterColourKey, float defaultAlpha) {
    m_masterColour = std::move(masterColourKey);
    m_defaultAlpha = defaultAlpha;
}

void AMasterColourItem::UpdateColour() {
    // With no list the target keeps the colour it has. An opaque palette colour used with a
    // default alpha of 0.5 is painted at 0.5, while one whose own alpha is 0.4 stays at 0.4.
    if (const auto colours = MasterColourList::Instance())
        Apply(colours->GetColour(m_masterColour).Over(m_defaultAlpha));
}

void AMasterColourItem::OnEnable() {
    // Painting on enabling also catches up with a set change missed while disabled.
    UpdateColour();
    if (const auto colours = MasterColourList::Instance())
        colours->OverrideSetChanged.Subscribe(this, &AMasterColourItem::UpdateColour);
}

void AMasterColourItem::OnDisable() {
    if (const auto colours = MasterColourList::Instance()) colours->OverrideSetChanged.Unsubscribe(this);
}

}  // namespace Ombrel::UI
