#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Maths.h"

class AnimationClip;
class Material;
class Mesh;

/// What a binary glTF file holds, in the engine's own terms. A file is mirrored in x, since glTF is right-handed,
/// unless its `asset.extras.leftHanded` says that its numbers are ours already. Content names a part as
/// "props/Sofa#Seat".
struct Model {
    static constexpr std::string_view Folder = "models";

    struct Node {
        std::string name;
        Vec3 position{0.0f};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
        std::shared_ptr<Mesh> mesh;
        /// The name of each submesh's material.
        std::vector<std::string> materials;
        std::vector<Node> children;
    };

    template <class T>
    using Named = std::vector<std::pair<std::string, std::shared_ptr<T>>>;

    /// Throws a `ContentError` that begins with `file`.
    static Model FromGltf(std::string_view bytes, std::string_view file);

    static std::shared_ptr<Model> LoadAsset(const std::string& name);
    /// Starts parsing these models' files (named as `LoadAsset` takes them) on a few threads of their own, for a start
    /// that loads many one after another: `LoadAsset` takes what was parsed, once it is done, if the file has not
    /// changed since. What was parsed stays until it is loaded or forgotten.
    static void ReadAhead(const std::vector<std::string>& names);
    /// Waits for the threads, and drops what they parsed that was not loaded.
    static void ForgetReadAhead();
    /// These give the part after the '#', or the first one if none is named, and throw when there is no such part.
    static std::shared_ptr<Mesh> LoadMesh(std::string_view reference);
    static std::shared_ptr<Material> LoadMaterial(std::string_view reference);
    static std::shared_ptr<AnimationClip> LoadClip(std::string_view reference);

    std::vector<Node> roots;
    Named<Mesh> meshes;
    Named<Material> materials;
    Named<AnimationClip> clips;
};
