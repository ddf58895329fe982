#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/graphics/Graphic.h"
#include "engine/render/scene/Camera.h"

/// A mesh modifier that keeps its graphic up to date as it is switched or animated.
class AMeshEffect : public Component, public IMeshModifier {
public:
    void OnFieldsAnimated() override { Invalidate(); }

protected:
    void Invalidate() const;
    void OnEnable() override { Invalidate(); }
    void OnDisable() override { Invalidate(); }
};

/// Leaves out of the mesh what lies inside `hole`, in the mesh's space. Each quad whose sides run along the axes is cut
/// to the parts outside it, its colours and texture coordinates carried over; other triangles stay whole.
void CutOut(Mesh& mesh, const Rect& hole);

/// Draws a copy of the graphic behind it, moved by `distance`. Under the graphic's opaque centre the copy would never
/// be seen, so while the graphic is drawn opaque the copy leaves that part out: a panel's shadow then costs a strip
/// along its edge instead of a second panel.
class ShadowEffect : public AMeshEffect {
public:
    static void Describe(Type<ShadowEffect>& type);

    Colour EffectColour() const { return m_colour; }
    void SetEffectColour(Colour colour);
    Vec2 EffectDistance() const { return m_distance; }
    void ModifyMesh(Mesh& mesh) override;

protected:
    virtual std::vector<Vec2> Offsets(Vec2 distance) const { return {distance}; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWillRender();
    std::optional<Rect> Hidden() const;

    Colour m_colour{0, 0, 0, 0.25f};
    Vec2 m_distance{0, -4};
    /// What the copy left out when it was last made.
    std::optional<Rect> m_left;
};

/// Leaves out the part of its graphic that other graphics, drawn over it, hide with their opaque centres: a backdrop
/// under a window, or a panel under a sheet laid on it, then fills only what shows. A cover counts while it is drawn
/// opaque, neither faded nor masked, and its sides run along this graphic's; it must be drawn after this one.
class CoverCutout : public AMeshEffect {
public:
    static void Describe(Type<CoverCutout>& type);
    void ModifyMesh(Mesh& mesh) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWillRender();
    /// Each cover's opaque part in this graphic's space, where it is drawn opaque now.
    std::vector<Rect> Holes() const;

    std::vector<Handle<Graphic>> m_covers;
    std::vector<Rect> m_cut;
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
    bool IsHorizontal() const { return m_horizontal; }
    /// Runs from `to` to `from` instead: a horizontal blend from the right, as a language read from the right needs.
    void SetReversed(bool reversed);
    void ModifyMesh(Mesh& mesh) override;

private:
    Colour m_from, m_to;
    bool m_horizontal = false;
    bool m_reversed = false;
};

/// Tells the cameras that draw into the window that its graphic hides their picture wherever that graphic is drawn
/// opaque, so that they shade nothing there: the room behind a window that fills most of the screen then costs what
/// shows around it. For a graphic of an overlay canvas, which is drawn after every camera. With `stillBehind`, what
/// shows around it is drawn once and kept, until a camera moves: for a window over a world that nobody is looking at.
/// The camera brains hold their settled shots meanwhile (`CameraBrain`).
class CoversTheWorld : public Component, public IScreenCover {
public:
    static void Describe(Type<CoversTheWorld>& type);
    std::optional<Rect> CoveredPixels(PixelSize window) const override;
    bool HoldsTheWorldStill() const override { return m_stillBehind; }
    bool IsDrawnAfterTheCameras() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_stillBehind = false;
};
