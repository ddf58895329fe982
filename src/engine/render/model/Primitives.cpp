/*
 * Builds the meshes of simple shapes in code. The quad and the cube are put together from flat
 * squares, while the sphere is a grid of rings and segments bent round the centre.
 */
#include "engine/render/model/Primitives.h"

namespace {

void AddSquare(Mesh& mesh, Vec3 normal, Vec3 up, float distance) {
    // For the quad, a normal of -Z and an up of +Y give +X, so `u` grows to the right for a viewer
    // looking along +Z.
    const Vec3 right = glm::cross(normal, up);
    const auto corner = [&](float u, float v) {
        return Vertex{normal * distance + right * (u - 0.5f) + up * (v - 0.5f), normal, {}, {u, v}, {u, v}};
    };
    mesh.AddQuad(corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

}  // namespace

namespace Primitives {

Mesh Quad() {
    Mesh mesh;
    AddSquare(mesh, -Maths::Forward, Maths::Up, 0);
    return mesh;
}

Mesh Cube() {
    Mesh mesh;
    for (const float side : {-1.0f, 1.0f}) {
        AddSquare(mesh, Maths::Right * side, Maths::Up, 0.5f);
        AddSquare(mesh, Maths::Up * side, Maths::Forward, 0.5f);
        AddSquare(mesh, Maths::Forward * side, Maths::Up, 0.5f);
    }
    return mesh;
}

Mesh Sphere(int rings) {
    // Twice as many segments as rings makes the steps equal: 12 rings step 15 degrees in pitch,
    // and 24 segments 15 degrees in yaw.
    const int segments = rings * 2;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int ring = 0; ring <= rings; ++ring) {
        // One vertex more than there are segments, as the seam needs the same place twice, with
        // `u` at 0 and at 1.
        for (int segment = 0; segment <= segments; ++segment) {
            const Vec2 uv = Vec2(segment, ring) / Vec2(segments, rings);
            const Vec3 normal = Maths::FromEuler({90 - 180 * uv.y, -360 * uv.x, 0}) * Maths::Forward;
            const auto here = static_cast<uint32_t>(vertices.size());
            const auto above = here + static_cast<uint32_t>(segments) + 1;
            vertices.push_back({normal / 2.0f, normal, {}, uv, uv});
            if (ring < rings && segment < segments) {
                indices.insert(indices.end(), {here, above, above + 1, above + 1, here + 1, here});
            }
        }
    }
    return {std::move(vertices), std::move(indices)};
}

}  // namespace Primitives
