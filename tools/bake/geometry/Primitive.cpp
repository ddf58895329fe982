/*
 * Measures and moves points against a round cone by first undoing its rotation and squash, so that
 * it becomes a plain sweep of spheres. FindNearest does that step for both Distance and
 * Displacement, and PlaceOn goes the other way. Read guarantees the positive sizes that their
 * divisions rely on.
 */
#include "bake/geometry/Primitive.h"

#include "bake/geometry/Recipe.h"

#include <algorithm>

namespace Bake {
namespace {

/// A point in the space where the primitive is not stretched, relative to the nearest of the spheres it sweeps.
struct Nearest {
    // From 0 at `From` to 1 at `To`.
    float Along = 0.0f;
    float Radius = 0.0f;
    Vec3 Offset{0.0f};
};

Nearest FindNearest(const Primitive& primitive, Vec3 point) {
    const Quat toLocal = glm::conjugate(primitive.Rotation);
    const Vec3 local = toLocal * (point - primitive.From) / primitive.Squash;
    // An ellipsoid has no axis, and the divisions by its length below would fail.
    if (primitive.From == primitive.To) {
        return {0.0f, primitive.Radius.x, local};
    }
    const Vec3 axis = toLocal * (primitive.To - primitive.From) / primitive.Squash;
    const float length = glm::length(axis);
    const float height = glm::dot(local, axis) / length;
    const float aside = glm::length(local - axis * (height / length));
    // On a tapering cone the nearest sphere lies towards the thick end.
    const float taper = std::clamp((primitive.Radius.x - primitive.Radius.y) / length, -0.95f, 0.95f);
    // With length 1, radii 0.5 and 0.2, height 0.5 and 0.5 aside, the taper is 0.3 and `along`
    // drops from 0.5 to about 0.34. Limiting the taper to 0.95 keeps the root above zero when one
    // end swallows the other.
    const float along = std::clamp((height - aside * taper / std::sqrt(1.0f - taper * taper)) / length, 0.0f, 1.0f);
    return {along, glm::mix(primitive.Radius.x, primitive.Radius.y, along), local - axis * along};
}

Vec3 PlaceOn(const Primitive& primitive, float along, Vec3 unitOffset) {
    const float radius = glm::mix(primitive.Radius.x, primitive.Radius.y, along);
    return glm::mix(primitive.From, primitive.To, along) +
           primitive.Rotation * (unitOffset * radius * primitive.Squash);
}

}  // namespace

Primitive Primitive::Read(const DataNode& recipe) {
    Primitive primitive;
    primitive.Rotation = Maths::FromEuler(Or(recipe["turn"], Vec3(0.0f)));
    if (recipe.Find("at")) {
        const Vec3 size = recipe.Require("size").AsVec3();
        primitive.From = primitive.To = recipe.Require("at").AsVec3();
        primitive.Radius = Vec2(std::max({size.x, size.y, size.z}));
        // A size of (1, 2, 0.5) gives radius 2 and squash (0.5, 1, 0.25).
        primitive.Squash = size / primitive.Radius.x;
    } else {
        primitive.From = recipe.Require("from").AsVec3();
        primitive.To = recipe.Require("to").AsVec3();
        primitive.Radius = recipe.Require("radius").AsVec2();
        primitive.Squash = Or(recipe["squash"], Vec3(1.0f));
    }
    // Asking whether all are greater also refuses NaN, which a size of zero produces through 0 /
    // 0.
    if (!glm::all(glm::greaterThan(primitive.Squash * std::min(primitive.Radius.x, primitive.Radius.y), Vec3(0.0f)))) {
        recipe.Fail("a shape's sizes must be above zero");
    }
    return primitive;
}

float Primitive::Distance(Vec3 point) const {
    const Nearest nearest = FindNearest(*this, point);
    const float length = glm::length(nearest.Offset);
    if (length < 1e-6f) {
        // At the centre the formula below would divide zero by zero, so the shortest half-width is
        // used.
        return -nearest.Radius * std::min({Squash.x, Squash.y, Squash.z});
    }
    // Dividing by the gradient's length turns the stretched distance back into a true one.
    return (length - nearest.Radius) * length / glm::length(nearest.Offset / Squash);
}

Vec3 Primitive::Displacement(Vec3 point, const Primitive& other) const {
    const Nearest nearest = FindNearest(*this, point);
    // A point outside counts as lying on the skin, while one inside keeps its share of the radius.
    const Vec3 unitOffset = nearest.Offset / std::max(nearest.Radius, glm::length(nearest.Offset));
    return PlaceOn(other, nearest.Along, unitOffset) - PlaceOn(*this, nearest.Along, unitOffset);
}

Primitive Primitive::Mirrored() const {
    Primitive mirrored = *this;
    mirrored.From.x = -From.x;
    mirrored.To.x = -To.x;
    // Mirroring in x keeps turns about x and reverses those about y and z. Quat takes w first.
    mirrored.Rotation = Quat(Rotation.w, Rotation.x, -Rotation.y, -Rotation.z);
    return mirrored;
}

float Primitive::Reach() const {
    // May be larger than needed but should not be too small, since DistanceField skips terms by
    // it.
    return glm::distance(From, To) * 0.5f + std::max(Radius.x, Radius.y) * std::max({Squash.x, Squash.y, Squash.z});
}

}  // namespace Bake
