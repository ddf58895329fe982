#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

/// How a mesh's vertices follow bones and blend shapes. The work is done on the CPU: one result then serves every
/// camera and shadow, and it is several times faster than a software rasteriser's vertex stage.
struct MeshDeformation {
    struct Bone {
        /// Bones are found by name, so any mesh made for a rig can be swapped onto it.
        std::string name;
        /// From the mesh's space to the bone's.
        Mat4 bindPose{1.0f};
        /// Around the vertices that follow this bone, in its space and with any one blend shape applied.
        Bounds reach{};
    };

    /// Sorted from the heaviest down.
    struct Influences {
        std::array<std::uint16_t, 4> bones{};
        Vec4 weights{1, 0, 0, 0};
    };

    struct BlendShape {
        struct Offset {
            std::uint32_t vertex;
            Vec3 position;
            Vec3 normal;
        };

        std::string name;
        /// Only the vertices that move.
        std::vector<Offset> offsets;
    };

    static constexpr float FullWeight = 100;

    /// -1 when there is no such shape.
    int BlendShapeIndex(std::string_view name) const;

    void MeasureReach(std::span<const Vertex> vertices);
    void AddBlendShapes(std::span<const float> weights, std::span<Vertex> vertices) const;
    /// Writes positions and normals, which are not of unit length. `palette` holds each bone's matrix times its bind
    /// pose.
    void Skin(std::span<const Mat4> palette, std::span<const Vertex> rest, std::span<Vertex> posed) const;

    std::vector<Bone> bones;
    std::vector<Influences> influences;
    std::vector<BlendShape> blendShapes;
};
