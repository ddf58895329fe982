#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"

namespace Bake {

class Painting;

/// How a shape is coloured and lit.
struct Finish {
    Vec3 Base{1.0f};                        ///< sRGB.
    std::shared_ptr<const Painting> Paint;  ///< Over `Base`.
    float Detail = 1;                       ///< Scales the paint's resolution.
    bool Glows = false;                     ///< Shows its own colour whatever the light.
    bool BlocksSun = true;
};

/// A piece of a shape's surface that unfolds into one rectangle of the model's texture.
struct Patch {
    struct Vertex {
        Vec3 Position{0.0f};
        Vec3 Normal{0.0f};
        Vec2 Chart{0.0f};  ///< In the rectangle, from 0 to 1.
        Vec3 Local{0.0f};  ///< The position before the shape was placed, which is what paint sticks to.
    };

    /// Joins rows of `columns` vertices, and unfolds them so that lengths are kept as well as a rectangle allows.
    static Patch Grid(std::vector<Vertex> vertices, int columns);

    Bounds Box() const;
    void Transform(const Mat4& matrix);
    /// Winds every triangle to face the way that its normals point.
    void Orient();
    /// For the triangle that starts at an index: its outward normal times twice its area.
    Vec3 Facing(size_t first) const;
    Vertex Interpolate(size_t first, Vec3 weights) const;

    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> Indices;
    Vec2 Size{0.0f};  ///< Of the rectangle, in world units.
    Finish Look;
};

}  // namespace Bake
