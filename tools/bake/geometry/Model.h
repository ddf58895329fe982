#pragma once

#include "engine/base/Maths.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Bake {

/// The bones that move one vertex. The weights add up to 1.
struct Influence {
    static Influence Of(int bone) { return {{static_cast<std::uint16_t>(bone), 0, 0, 0}, Vec4(1, 0, 0, 0)}; }

    std::array<std::uint16_t, 4> Bones{};
    Vec4 Weights{0.0f};
};

/// A generated mesh. Every list but `Positions` is either empty or has an entry for each vertex.
struct ModelMesh {
    struct Submesh {
        std::string Material;
        std::vector<std::uint32_t> Indices;
    };

    struct BlendShape {
        std::string Name;
        std::vector<Vec3> PositionDeltas;
        std::vector<Vec3> NormalDeltas;
    };

    std::size_t TriangleCount() const;

    std::string Name;
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<Vec2> Uvs;      ///< v = 0 is a picture's top row.
    std::vector<Vec4> Colours;  ///< Linear.
    std::vector<Influence> Influences;
    std::vector<Submesh> Submeshes;
    std::vector<BlendShape> BlendShapes;
};

struct ModelNode {
    std::string Name;
    int Parent = -1;  ///< An earlier node.
    Vec3 Position{0.0f};
    Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    int Mesh = -1;
};

/// Keys joined by straight lines.
struct ModelChannel {
    enum class Property { Position, Rotation, Scale };

    int Node = 0;
    Property Animates = Property::Position;
    std::vector<float> Times;
    /// A rotation is a quaternion's x, y, z and w; the others leave w unused.
    std::vector<Vec4> Values;
};

struct ModelClip {
    std::string Name;
    std::vector<ModelChannel> Channels;
};

/// How a material shows the model's texture. An overlay is unlit and blended by its alpha.
enum class ModelShading { Lit, Glowing, Overlay };

/// What a generator hands to the glTF writer, in the engine's own coordinates.
struct Model {
    /// The bytes of a binary glTF file.
    std::string ToGlb() const;

    std::vector<ModelNode> Nodes;
    std::vector<ModelMesh> Meshes;
    std::vector<ModelClip> Clips;
    /// The first this many nodes are the bones of every mesh that has influences, bound as they stand.
    int BoneCount = 0;
    /// A PNG file that every material shows, without mipmaps; or empty.
    std::string Texture;
    /// By material; the others are lit.
    std::map<std::string, ModelShading> Shadings;
};

}  // namespace Bake
