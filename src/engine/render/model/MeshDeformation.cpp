/*
 * Poses a mesh's vertices on the CPU. Blend shape offsets are added in the mesh's own space, so
 * they belong on the vertices before skinning carries them through the bone matrices. Influences
 * run parallel to the vertices, and shapes and influences refer to vertices and bones by index, so
 * these lists must change together.
 */
#include "engine/render/model/MeshDeformation.h"

#include <algorithm>
#include <cstring>

namespace {

/// Four floats in one register. glm's own types are computed a float at a time, which makes skinning three times
/// slower.
using Lanes = float __attribute__((vector_size(16)));

// Copies the bytes, since a Vec4 need not be aligned to 16 bytes as the register type is.
Lanes Load(const Vec4& vector) {
    Lanes lanes;
    std::memcpy(&lanes, &vector, sizeof(lanes));
    return lanes;
}

Vec3 Store(Lanes lanes) {
    return {lanes[0], lanes[1], lanes[2]};
}

}  // namespace

int MeshDeformation::BlendShapeIndex(std::string_view name) const {
    const auto found = std::ranges::find(blendShapes, name, &BlendShape::name);
    return found == blendShapes.end() ? -1 : static_cast<int>(found - blendShapes.begin());
}

// Only the heaviest bone of each vertex, in slot 0, has its bounds widened. They are not reset
// here, so a second call keeps the earlier reach.
void MeshDeformation::MeasureReach(std::span<const Vertex> vertices) {
    const auto include = [&](size_t vertex, Vec3 position) {
        Bone& bone = bones[influences[vertex].bones[0]];
        bone.reach.Include(Vec3(bone.bindPose * Vec4(position, 1)));
    };
    for (size_t vertex = 0; vertex < vertices.size(); ++vertex) include(vertex, vertices[vertex].position);
    for (const BlendShape& shape : blendShapes) {
        for (const auto& offset : shape.offsets) {
            include(offset.vertex, vertices[offset.vertex].position + offset.position);
        }
    }
}

void MeshDeformation::AddBlendShapes(std::span<const float> weights, std::span<Vertex> vertices) const {
    for (size_t shape = 0; shape < std::min(weights.size(), blendShapes.size()); ++shape) {
        // A weight of 25 adds a quarter of each offset. Weights are not clamped, so 150 adds one
        // and a half.
        const float amount = weights[shape] / FullWeight;
        if (amount == 0) continue;
        for (const auto& offset : blendShapes[shape].offsets) {
            vertices[offset.vertex].position += offset.position * amount;
            vertices[offset.vertex].normal += offset.normal * amount;
        }
    }
}

void MeshDeformation::Skin(std::span<const Mat4> palette, std::span<const Vertex> rest, std::span<Vertex> posed) const {
    for (size_t index = 0; index < rest.size(); ++index) {
        const Influences& influence = influences[index];
        Lanes x{}, y{}, z{}, origin{};
        // The weights are sorted from the heaviest down, so the first zero ends the list.
        for (int slot = 0; slot < 4 && influence.weights[slot] > 0; ++slot) {
            const Mat4& matrix = palette[influence.bones[slot]];
            const float weight = influence.weights[slot];
            x += Load(matrix[0]) * weight;
            y += Load(matrix[1]) * weight;
            z += Load(matrix[2]) * weight;
            origin += Load(matrix[3]) * weight;
        }
        const Vertex& vertex = rest[index];
        posed[index].position = Store(x * vertex.position.x + y * vertex.position.y + z * vertex.position.z + origin);
        // A normal is a direction, so the translation in `origin` is left out.
        posed[index].normal = Store(x * vertex.normal.x + y * vertex.normal.y + z * vertex.normal.z);
    }
}
