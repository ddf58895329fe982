#pragma once

#include "bake/cats/CatFigure.h"
#include "bake/cats/CoatAtlas.h"

#include <optional>

namespace Bake {

/// A grid of vertices that is laid over the skin. Its shape follows the figure but its layout never does, so the same
/// patch built on another figure, or with its lids closed, is a blend shape of the first.
struct FacePatch {
    struct Vertex {
        Vec3 Position{0.0f};
        Vec3 Normal{0.0f};
        /// Without one, the vertex shows the coat of the skin at `FurFrom`.
        std::optional<Vec2> Uv;
        Vec3 FurFrom{0.0f};
    };

    /// Joins two rows of `columns` vertices that begin at these indexes.
    void JoinRows(std::size_t first, std::size_t second, std::size_t columns);
    /// Turns every triangle over, as a mirrored patch needs.
    void TurnOver();

    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> Indices;
};

/// Builds the parts of a face that are too fine for the distance field: eyes, lids, nose, tongue and whiskers.
class CatFace {
public:
    enum class Lid { Upper, Lower };

    CatFace(const CatFigure& figure, bool closeUp);

    FacePatch Eyeball(float side) const;
    /// Fur that reaches from the surrounding skin to a dark edge, which is the eye's rim while it is open.
    FacePatch Eyelid(float side, Lid lid, bool closed) const;
    FacePatch Nose() const;
    FacePatch Tongue() const;
    FacePatch Whiskers(float side) const;

    /// Moves a point of the skin back, if it would otherwise show through an eye.
    Vec3 ClearOfEyes(Vec3 point) const;

private:
    void FitEye();
    Vec3 SkinFromFront(Vec2 place) const;
    /// Places on the right eye are measured across and up from its middle.
    Vec3 SkinAround(Vec2 place) const;
    Vec3 OnEyeball(Vec2 place, float lift) const;
    FacePatch Blob(Vec3 centre, Vec3 size, float taper, CoatAtlas::Swatch swatch) const;

    const CatFigure& m_figure;
    bool m_closeUp;
    Vec3 m_eyeCentre{0.0f};
    Vec3 m_eyeAcross{0.0f};
    Vec3 m_eyeUp{0.0f};
    Vec3 m_eyeAxis{0.0f};
    float m_eyeRadius = 0.0f;
};

}  // namespace Bake
