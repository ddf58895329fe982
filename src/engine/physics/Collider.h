#pragma once

#include <limits>

#include "engine/physics/Ray.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

/// A solid shape in its object's space, for rays to hit. Nothing is simulated.
class Collider : public Component {
public:
    static void Describe(Type<Collider>& type);

    /// The distance along the ray, if it hits.
    std::optional<float> Raycast(const Ray& ray) const;
    Bounds WorldBounds() const;

protected:
    /// Both about the shape's own centre.
    virtual std::optional<float> Hit(const Ray& ray) const = 0;
    virtual Vec3 Extent() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    Mat4 ShapeToWorld() const;

    Vec3 m_centre{0};
};

class BoxCollider : public Collider {
public:
    static void Describe(Type<BoxCollider>& type);

protected:
    std::optional<float> Hit(const Ray& ray) const override { return ray.HitBox(Bounds::Around(Vec3(0), m_size)); }
    Vec3 Extent() const override { return m_size; }

private:
    Vec3 m_size{1};
};

class SphereCollider : public Collider {
public:
    static void Describe(Type<SphereCollider>& type);

protected:
    std::optional<float> Hit(const Ray& ray) const override { return ray.HitSphere(Vec3(0), m_radius); }
    Vec3 Extent() const override { return Vec3(2 * m_radius); }

private:
    float m_radius = 0.5f;
};

/// `height` is measured along `axis`, from tip to tip.
class CapsuleCollider : public Collider {
public:
    static void Describe(Type<CapsuleCollider>& type);

protected:
    std::optional<float> Hit(const Ray& ray) const override { return ray.HitCapsule(-End(), End(), m_radius); }
    Vec3 Extent() const override { return (glm::abs(End()) + m_radius) * 2.0f; }

private:
    Vec3 End() const { return glm::normalize(m_axis) * std::max(m_height / 2 - m_radius, 0.0f); }

    float m_radius = 0.5f;
    float m_height = 2;
    Vec3 m_axis = Maths::Up;
};

struct RaycastHit {
    Handle<Collider> collider;
    Vec3 point;
    float distance;
};

namespace Physics {

/// The nearest enabled collider on the ray.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::max(),
                                  LayerMask layers = {});

}  // namespace Physics
