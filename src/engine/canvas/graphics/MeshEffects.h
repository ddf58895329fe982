#pragma once

#include "engine/canvas/graphics/Graphic.h"

/// A mesh modifier that keeps its graphic up to date as it is switched or animated.
class AMeshEffect : public Component, public IMeshModifier {
public:
    void OnFieldsAnimated() override { Invalidate(); }

protected:
    void Invalidate() const;
    void OnEnable() override { Invalidate(); }
    void OnDisable() override { Invalidate(); }
};

/// Draws a copy of the graphic behind it, moved by `distance`.
class ShadowEffect : public AMeshEffect {
public:
    static void Describe(Type<ShadowEffect>& type);

    Colour EffectColour() const { return m_colour; }
    void SetEffectColour(Colour colour);
    Vec2 EffectDistance() const { return m_distance; }
    void ModifyMesh(Mesh& mesh) override;

protected:
    virtual std::vector<Vec2> Offsets(Vec2 distance) const { return {distance}; }

private:
    Colour m_colour{0, 0, 0, 0.25f};
    Vec2 m_distance{0, -4};
};

/// Draws copies all around the graphic, `distance` away.
class OutlineEffect : public ShadowEffect {
private:
    std::vector<Vec2> Offsets(Vec2 distance) const override;
};

/// Multiplies the graphic by a blend from one colour at its top (or left) to another at its bottom (or right).
class GradientEffect : public AMeshEffect {
public:
    static void Describe(Type<GradientEffect>& type);

    void SetColours(Colour from, Colour to);
    Colour From() const { return m_from; }
    Colour To() const { return m_to; }
    void ModifyMesh(Mesh& mesh) override;

private:
    Colour m_from, m_to;
    bool m_horizontal = false;
};
