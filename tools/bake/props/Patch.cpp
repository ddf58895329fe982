/*
 * Turns rows of vertices into triangles with a flat chart, and moves, winds and reads those
 * triangles afterwards. Grid lays out the chart from distances between neighbours but pays no heed
 * to normals when it winds, so Orient has to settle which way the triangles face. Facing and
 * Interpolate take the position of a triangle's first index, which is a multiple of 3.
 */
#include "bake/props/Patch.h"

#include <numeric>

namespace Bake {

Patch Patch::Grid(std::vector<Vertex> vertices, int columns) {
    const int rows = static_cast<int>(vertices.size()) / columns;
    const auto length = [&](int a, int b) { return glm::distance(vertices[a].Position, vertices[b].Position); };

    Patch patch;
    std::vector<float> across(columns), up(rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int here = row * columns + column, left = here - 1, below = here - columns;
            // A gap between columns is as wide as its longest edge in any row. Gaps of 1 and 3 put
            // the columns at 0, 1 and 4, so at 0, 0.25 and 1 on the chart.
            if (column > 0) across[column] = std::max(across[column], length(here, left));
            if (row > 0) up[row] = std::max(up[row], length(here, below));
            if (row == 0 || column == 0) continue;
            for (const int corner : {below - 1, below, here, below - 1, here, left}) patch.Indices.push_back(corner);
        }
    }
    std::partial_sum(across.begin(), across.end(), across.begin());
    std::partial_sum(up.begin(), up.end(), up.begin());
    patch.Size = glm::max(Vec2(across.back(), up.back()), Vec2(1e-4f));
    for (int i = 0; i < std::ssize(vertices); ++i) {
        vertices[i].Chart = Vec2(across[i % columns], up[i / columns]) / patch.Size;
    }
    patch.Vertices = std::move(vertices);
    return patch;
}

Bounds Patch::Box() const {
    Bounds box;
    for (const Vertex& vertex : Vertices) box.Include(vertex.Position);
    return box;
}

void Patch::Transform(const Mat4& matrix) {
    // The inverse transpose keeps normals square to the surface when the scale differs between
    // axes.
    const glm::mat3 turnsNormals = glm::transpose(glm::inverse(glm::mat3(matrix)));
    for (Vertex& vertex : Vertices) {
        vertex.Position = matrix * Vec4(vertex.Position, 1);
        vertex.Normal = glm::normalize(turnsNormals * vertex.Normal);
    }
    // Size grows by the mean scale: stretching one axis by 8 gives a determinant of 8 and doubles
    // both sides.
    Size *= std::cbrt(std::abs(glm::determinant(matrix)));
}

void Patch::Orient() {
    for (size_t first = 0; first < Indices.size(); first += 3) {
        if (glm::dot(Facing(first), Interpolate(first, Vec3(1.0f / 3)).Normal) < 0) {
            std::swap(Indices[first + 1], Indices[first + 2]);
        }
    }
}

Vec3 Patch::Facing(size_t first) const {
    const auto corner = [&](size_t i) { return Vertices[Indices[first + i]].Position; };
    return glm::cross(corner(1) - corner(0), corner(2) - corner(0));
}

Patch::Vertex Patch::Interpolate(size_t first, Vec3 weights) const {
    Vertex mixed;
    for (int i = 0; i < 3; ++i) {
        const Vertex& corner = Vertices[Indices[first + i]];
        mixed.Position += corner.Position * weights[i];
        mixed.Normal += corner.Normal * weights[i];
        mixed.Chart += corner.Chart * weights[i];
        mixed.Local += corner.Local * weights[i];
    }
    // Opposed normals can cancel out, and the floor on the length then gives a zero normal instead
    // of NaN.
    mixed.Normal /= std::max(glm::length(mixed.Normal), 1e-6f);
    return mixed;
}

}  // namespace Bake
