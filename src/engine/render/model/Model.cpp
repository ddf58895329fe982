/*
 * Loads whole models, and single parts of them by reference; the mesh, material and clip lookups
 * differ only in the list they search and the word used in the error.
 */
#include "engine/render/model/Model.h"

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/assets/Content.h"

namespace {

template <class T>
std::shared_ptr<T> LoadPart(std::string_view reference, Model::Named<T> Model::* list, std::string_view kind) {
    // Without a '#', `mark` is npos, and `substr(0, npos)` keeps the whole reference as the
    // model's name.
    const size_t mark = reference.find('#');
    const auto model = Assets::Load<Model>(reference.substr(0, mark));
    for (const auto& [name, part] : *model.*list) {
        // A part keeps its model, which the next scene to show the model would otherwise read again.
        if (mark == std::string_view::npos || name == reference.substr(mark + 1)) return {model, part.get()};
    }
    // Reached for an unknown name, and also for an empty list when no part was named.
    throw ContentError(fmt::format("there is no {} '{}'", kind, reference));
}

}  // namespace

std::shared_ptr<Model> Model::LoadAsset(const std::string& name) {
    const std::string file = name + ".glb";
    return std::make_shared<Model>(FromGltf(Content::Read(file), file));
}

std::shared_ptr<Mesh> Model::LoadMesh(std::string_view reference) {
    return LoadPart(reference, &Model::meshes, "mesh");
}

std::shared_ptr<Material> Model::LoadMaterial(std::string_view reference) {
    return LoadPart(reference, &Model::materials, "material");
}

std::shared_ptr<AnimationClip> Model::LoadClip(std::string_view reference) {
    return LoadPart(reference, &Model::clips, "clip");
}
