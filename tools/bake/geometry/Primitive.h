#pragma once

#include "engine/base/Maths.h"

class DataNode;

namespace Bake {

/// A round cone: two spheres and the hull between them, stretched by `Squash` along the axes of `Rotation`.
/// With both ends in one place it is an ellipsoid.
struct Primitive {
    /// Reads `{at, size}` or `{from, to, radius, squash}`, either with an optional `turn`.
    static Primitive Read(const DataNode& recipe);

    /// Negative inside. Exact for spheres, and close enough near the surface for the rest.
    float Distance(Vec3 point) const;
    /// The place on `other` that matches `point`'s place on this one, minus that place: how the skin there moves when
    /// this primitive becomes the other.
    Vec3 Displacement(Vec3 point, const Primitive& other) const;
    /// The same primitive on the other side of x = 0.
    Primitive Mirrored() const;

    Vec3 Centre() const { return (From + To) * 0.5f; }
    /// The radius of a sphere about `Centre` that holds it.
    float Reach() const;

    Vec3 From{0.0f};
    Vec3 To{0.0f};
    Vec2 Radius{1.0f};  ///< At `From` and at `To`.
    Vec3 Squash{1.0f};
    Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Bake
