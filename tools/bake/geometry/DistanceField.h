#pragma once

#include "bake/geometry/Primitive.h"

#include <optional>
#include <vector>

namespace Bake {

/// A soft solid: primitives melted together, or carved out, in the order they were added.
class DistanceField {
public:
    struct Box {
        Vec3 Min{0.0f};
        Vec3 Max{0.0f};
    };

    /// `blend` is the width of the fillet where the primitive meets what is already there.
    void Add(const Primitive& primitive, float blend);
    void Carve(const Primitive& primitive, float blend);

    /// Negative inside.
    float Distance(Vec3 point) const;
    /// `spread` smooths away detail smaller than itself.
    Vec3 Normal(Vec3 point, float spread = 0.004f) const;
    /// The nearest point of the surface, for a point that is already close to it.
    Vec3 Project(Vec3 point) const;
    /// Where a ray that starts inside first leaves the solid, if it does within `limit`.
    std::optional<Vec3> Exit(Vec3 origin, Vec3 direction, float limit) const;
    /// Where a ray that starts outside first meets the solid within `limit`, or else where it passes closest.
    Vec3 Entry(Vec3 origin, Vec3 direction, float limit) const;
    /// 1 where the surface faces open space for `reach`, falling towards 0 in creases.
    float Openness(Vec3 point, float reach) const;
    Box Bounds() const;

private:
    struct Term {
        Primitive Shape;
        float Blend = 0.0f;
        bool Carves = false;
        Vec3 Centre{0.0f};
        float Reach = 0.0f;
    };

    std::vector<Term> m_terms;
};

}  // namespace Bake
