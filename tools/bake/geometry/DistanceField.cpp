/*
 * Keeps an ordered list of primitives and folds them into one signed distance, which the other
 * queries sample. Normals come from differences of that distance, projection walks along the
 * normals, and the ray queries step by the distance itself. Because the terms are folded in order,
 * a carving cuts only what was added before it.
 */
#include "bake/geometry/DistanceField.h"

#include <algorithm>

namespace Bake {
namespace {

constexpr float FAR_AWAY = 1e6f;

// Inputs further apart than `width` give the plain minimum. Equal inputs sink by a quarter of it:
// 0 and 0 with width 0.1 give -0.025. A zero width never reaches the division.
float SmoothMin(float a, float b, float width) {
    const float overlap = std::max(width - std::abs(a - b), 0.0f);
    return overlap > 0.0f ? std::min(a, b) - overlap * overlap / (4.0f * width) : std::min(a, b);
}

}  // namespace

void DistanceField::Add(const Primitive& primitive, float blend) {
    // The centre and reach are worked out once here, since Distance tests them for every point.
    m_terms.push_back({primitive, blend, false, primitive.Centre(), primitive.Reach()});
}

void DistanceField::Carve(const Primitive& primitive, float blend) {
    m_terms.push_back({primitive, blend, true, primitive.Centre(), primitive.Reach()});
}

float DistanceField::Distance(Vec3 point) const {
    float distance = FAR_AWAY;
    for (const Term& term : m_terms) {
        // Most terms are too far off to change the result.
        const float range = term.Reach + term.Blend + (term.Carves ? -distance : distance);
        const Vec3 offset = point - term.Centre;
        // A range of zero or less must be caught before squaring, which would lose its sign. At
        // distance -0.5, an added term with reach 0.2 and blend 0.1 has range -0.2 and is skipped.
        if (range <= 0.0f || glm::dot(offset, offset) > range * range) {
            continue;
        }
        const float own = term.Shape.Distance(point);
        distance = term.Carves ? -SmoothMin(-distance, own, term.Blend) : SmoothMin(distance, own, term.Blend);
    }
    return distance;
}

Vec3 DistanceField::Normal(Vec3 point, float spread) const {
    Vec3 gradient(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 step(0.0f);
        step[axis] = spread;
        gradient[axis] = Distance(point + step) - Distance(point - step);
    }
    const float length = glm::length(gradient);
    // The differences need no division by twice the spread, as only their direction is kept. Where
    // the field is flat, up stands in.
    return length > 0.0f ? gradient / length : Vec3(0, 1, 0);
}

Vec3 DistanceField::Project(Vec3 point) const {
    for (int step = 0; step < 6; ++step) {
        const float distance = Distance(point);
        if (std::abs(distance) < 3e-4f) {
            break;
        }
        point -= Normal(point) * distance;
    }
    return point;
}

std::optional<Vec3> DistanceField::Exit(Vec3 origin, Vec3 direction, float limit) const {
    constexpr float SHORTEST_STEP = 0.01f;
    float travelled = 0.0f;
    float distance = Distance(origin);
    if (distance >= 0.0f) {
        return std::nullopt;
    }
    while (travelled < limit) {
        // The least step keeps the walk moving near the surface, where the distance shrinks
        // towards zero.
        const float step = std::max(-distance, SHORTEST_STEP);
        const float next = Distance(origin + direction * (travelled + step));
        if (next >= 0.0f) {
            // Interpolates between the last two samples: -0.02 then 0.03 puts the surface 0.4 of
            // the way along the step.
            return origin + direction * (travelled + step * distance / (distance - next));
        }
        travelled += step;
        distance = next;
    }
    return std::nullopt;
}

Vec3 DistanceField::Entry(Vec3 origin, Vec3 direction, float limit) const {
    Vec3 closest = origin;
    float least = FAR_AWAY;
    for (float travelled = 0.0f; travelled < limit && least > 5e-4f;) {
        const Vec3 point = origin + direction * travelled;
        const float distance = Distance(point);
        if (distance < least) {
            least = distance;
            closest = point;
        }
        travelled += std::max(distance, 0.002f);
    }
    return Project(closest);
}

float DistanceField::Openness(Vec3 point, float reach) const {
    constexpr int SAMPLES = 4;
    const Vec3 normal = Normal(point);
    float open = 0.0f;
    for (int i = 1; i <= SAMPLES; ++i) {
        const float height = reach * static_cast<float>(i) / SAMPLES;
        // Above a flat, open surface the distance equals the height and the ratio is 1; nearby
        // walls make it smaller.
        open += std::clamp(Distance(point + normal * height) / height, 0.0f, 1.0f);
    }
    return open / SAMPLES;
}

DistanceField::Box DistanceField::Bounds() const {
    Box box{Vec3(FAR_AWAY), Vec3(-FAR_AWAY)};
    for (const Term& term : m_terms) {
        if (!term.Carves) {
            // The blend widens the box because a fillet can bulge beyond both shapes it joins.
            // Carvings only remove, so they are left out. With nothing added, Min stays above Max.
            box.Min = glm::min(box.Min, term.Centre - (term.Reach + term.Blend));
            box.Max = glm::max(box.Max, term.Centre + (term.Reach + term.Blend));
        }
    }
    return box;
}

}  // namespace Bake
