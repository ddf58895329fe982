/*
 * Places box, sphere and capsule shapes in the world and finds the nearest one that a ray hits.
 * Enabled colliders sit in a roster, which Physics::Raycast walks; Collider::Raycast brings the
 * ray into the shape's own space, where each subclass tests it about the origin.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/Type.h"
#include "engine/scene/Roster.h"

VELMORA_TYPE(BoxCollider)
VELMORA_TYPE(SphereCollider)
VELMORA_TYPE(CapsuleCollider)

void Collider::Describe(Type<Collider>& type) {
    type.Optional("centre", &Collider::m_centre);
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    type.Base<Collider>().Optional("size", &BoxCollider::m_size);
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    type.Base<Collider>().Optional("radius", &SphereCollider::m_radius);
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Optional("radius", &CapsuleCollider::m_radius)
        .Optional("height", &CapsuleCollider::m_height)
        .Optional("axis", &CapsuleCollider::m_axis);
}

std::optional<float> Collider::Raycast(const Ray& ray) const {
    const Mat4 toWorld = ShapeToWorld();
    // An object scaled to zero along an axis has no inverse matrix, so it cannot be hit.
    if (glm::determinant(toWorld) == 0) return std::nullopt;
    // The distance needs no conversion: at scale 2, a surface 10 away becomes 5 away, but the
    // direction shrinks to 0.5, so the answer is still 10.
    return Hit(ray.Transformed(glm::inverse(toWorld)));
}

Bounds Collider::WorldBounds() const {
    return Bounds::Around(Vec3(0), Extent()).Transformed(ShapeToWorld());
}

void Collider::OnEnable() {
    Roster<Collider>::Join(this);
}

void Collider::OnDisable() {
    Roster<Collider>::Leave(this);
}

Mat4 Collider::ShapeToWorld() const {
    return glm::translate(Object().WorldMatrix(), m_centre);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    std::optional<RaycastHit> nearest;
    for (Collider* collider : Roster<Collider>::All()) {
        if (!layers.Contains(collider->Object().Layer())) continue;
        const auto distance = collider->Raycast(ray);
        // A hit at exactly `maxDistance` counts, and on a tie the later collider in the roster
        // wins.
        if (distance && *distance <= (nearest ? nearest->distance : maxDistance)) {
            nearest = {collider, ray.PointAt(*distance), *distance};
        }
    }
    return nearest;
}
