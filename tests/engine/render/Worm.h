#pragma once

#include "bake/geometry/Model.h"
#include "engine/assets/Content.h"
#include "engine/render/model/Primitives.h"

/// A model to test with: an upright worm four units tall and one across, whose upper half follows the bone "Top" at a
/// height of 2. Its blend shape "Fat" doubles its width.
inline std::string WormGlb(int rings = 16) {
    Bake::ModelMesh worm{.Name = "Skin"};
    auto& fat = worm.BlendShapes.emplace_back("Fat");
    const Mesh sphere = Primitives::Sphere(rings);
    for (const Vertex& vertex : sphere.Vertices()) {
        const Vec3 position = vertex.position * Vec3(1, 4, 1) + Vec3(0, 2, 0);
        const float top = glm::smoothstep(1.0f, 3.0f, position.y);
        worm.Positions.push_back(position);
        worm.Normals.push_back(glm::normalize(vertex.normal / Vec3(1, 4, 1)));
        worm.Colours.push_back(glm::mix(Vec4(0.9f, 0.3f, 0.05f, 1), Vec4(1, 0.75f, 0.4f, 1), top));
        worm.Influences.push_back({{0, 1, 0, 0}, {1 - top, top, 0, 0}});
        fat.PositionDeltas.push_back(position * Vec3(1, 0, 1));
        fat.NormalDeltas.emplace_back(0);
    }
    worm.Submeshes.push_back({"Hide", sphere.Indices()});

    Bake::Model model;
    model.Nodes = {{.Name = "Foot"}, {.Name = "Top", .Parent = 0, .Position = {0, 2, 0}}, {.Name = "Skin", .Mesh = 0}};
    model.Meshes = {worm};
    model.BoneCount = 2;
    return model.ToGlb();
}

/// Makes `model: NAME` load these bytes.
inline void MountModel(const std::string& name, std::string glb) {
    struct OneFile : IContentSource {
        bool Contains(std::string_view wanted) const override { return wanted == path; }
        std::optional<std::string> Read(std::string_view wanted) const override {
            return Contains(wanted) ? std::optional(bytes) : std::nullopt;
        }

        std::string path, bytes;
    };
    const auto source = std::make_shared<OneFile>();
    source->path = "models/" + name + ".glb";
    source->bytes = std::move(glb);
    Content::Mount(source);
}
