/*
 * Builds a camera-facing or surface-aligned ribbon mesh from a list of points. WorldPath turns the
 * points into a world-space path, optionally curved, and both WorldBounds and MeshToDraw start
 * from it. The vertices are therefore already in world space, which is why the model matrix is the
 * identity.
 */
#include "engine/render/effects/LineRenderer.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Spline.h"
#include "engine/render/scene/Camera.h"

VELMORA_TYPE(LineRenderer)

void LineRenderer::Describe(Type<LineRenderer>& type) {
    type.Base<Renderer>()
        .Optional("points", &LineRenderer::m_points)
        .Optional("width", &LineRenderer::m_width)
        .Optional("colour", &LineRenderer::m_colour)
        .Optional("smooth", &LineRenderer::m_smooth)
        .Optional("normal", &LineRenderer::m_normal);
}

Bounds LineRenderer::WorldBounds() const {
    Bounds bounds;
    for (const Vec3& point : WorldPath()) bounds.Include(Bounds::Around(point, Vec3(m_width)));
    return bounds;
}

const Mesh* LineRenderer::MeshToDraw(const Camera& camera) {
    const std::vector<Vec3> path = WorldPath();
    if (path.size() < 2 || m_width <= 0) return nullptr;
    std::vector<float> distances{0};
    for (size_t i = 1; i < path.size(); ++i)
        distances.push_back(distances.back() + glm::distance(path[i - 1], path[i]));

    const Vec3 normal = m_normal ? Object().Rotation() * *m_normal : -camera.Object().Forward();
    const auto edge = [&](size_t index, float side) {
        // Runs from the previous point to the next, so the two quads meeting at a point share one
        // edge and leave no gap.
        const Vec3 along = path[std::min(index + 1, path.size() - 1)] - path[index == 0 ? 0 : index - 1];
        const Vec3 across = glm::cross(along, normal);
        const float share = distances[index] / distances.back();
        // Side 0 and 1 lie half the width either way: 0.125 for a width of 0.25. The floor on the
        // length avoids dividing by zero where the path runs along the normal.
        return Vertex{path[index] + across * ((side - 0.5f) * m_width / std::max(glm::length(across), 1e-6f)), normal,
                      Colour32::From(m_colour.Evaluate(share)), Vec2(share, side),
                      Vec2(distances[index] / m_width, side)};
    };
    m_ribbon.Clear();
    for (size_t i = 1; i < path.size(); ++i) m_ribbon.AddQuad(edge(i - 1, 0), edge(i - 1, 1), edge(i, 1), edge(i, 0));
    return &m_ribbon;
}

std::vector<Vec3> LineRenderer::WorldPath() const {
    constexpr int StepsInACurve = 8;
    std::vector<Vec3> path = m_points;
    if (m_smooth && m_points.size() > 2) {
        // Four points make 24 steps and so 25 path points, both ends included.
        const int steps = (static_cast<int>(m_points.size()) - 1) * StepsInACurve;
        path.clear();
        for (int step = 0; step <= steps; ++step) path.push_back(PointOnSpline(m_points, float(step) / float(steps)));
    }
    for (Vec3& point : path) point = Object().TransformPoint(point);
    // Without equal neighbours, a path of two or more points has a length above zero, which
    // MeshToDraw divides by.
    path.erase(std::unique(path.begin(), path.end()), path.end());
    return path;
}
