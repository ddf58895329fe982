#pragma once

#include "engine/render/Gradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/Renderer.h"

/// Draws a ribbon through points in its object's space, usually with the shader "Line". It turns to face the camera,
/// unless it is given the `normal` of a surface to lie on.
class LineRenderer : public Renderer {
public:
    static void Describe(Type<LineRenderer>& type);

    const std::vector<Vec3>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec3> points) { m_points = std::move(points); }

    Bounds WorldBounds() const override;
    const Mesh* MeshToDraw(const Camera& camera) override;
    Mat4 ModelMatrix() const override { return Mat4(1); }

private:
    std::vector<Vec3> WorldPath() const;

    std::vector<Vec3> m_points;
    float m_width = 0.25f;
    Gradient m_colour;
    /// Curves through the points instead of turning sharply at them.
    bool m_smooth = false;
    std::optional<Vec3> m_normal;
    Mesh m_ribbon;
};
