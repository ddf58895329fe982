#pragma once

#include "engine/base/Enum.h"
#include "engine/render/scene/ShadowMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

/// An ambient light comes from the sky in `colour` and from the floor in `groundColour`.
enum class LightKind { Directional, Point, Ambient };
VELMORA_ENUM(LightKind, Directional, Point, Ambient)

/// Lights the renderers on its layers; a directional one shines along its object's +Z. Intensities are linear, and a
/// surface that gets 1 in all shows its own colour. See `LightSet` for which lights a renderer gets.
class Light : public Component {
public:
    static void Describe(Type<Light>& type);

    LightKind Kind() const { return m_kind; }
    void SetKind(LightKind kind) { m_kind = kind; }
    Colour GetColour() const { return m_colour; }
    void SetColour(Colour colour) { m_colour = colour; }
    Colour GroundColour() const { return m_groundColour; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    /// Where a point light has faded to nothing.
    float Range() const { return m_range; }
    LayerMask CullingMask() const { return m_cullingMask; }
    void SetCullingMask(LayerMask mask) { m_cullingMask = mask; }

    /// From 0, for no shadows, to 1. They fall inside `shadowBox`, which is centred on the light's object, so that
    /// object belongs in the middle of the room. `shadowSoftness` is about the width of their blurred edge.
    float ShadowStrength() const { return m_kind == LightKind::Directional ? m_shadowStrength : 0; }
    ShadowMap::Volume ShadowVolume() const;
    ShadowMap& Shadows() { return m_shadows; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightKind m_kind = LightKind::Directional;
    Colour m_colour;
    Colour m_groundColour;
    float m_intensity = 1;
    float m_range = 10;
    LayerMask m_cullingMask;
    float m_shadowStrength = 0;
    Vec3 m_shadowBox{48, 32, 48};
    float m_shadowSoftness = 0.5f;
    ShadowMap m_shadows;
};
