// How textures, materials and meshes are read from the content.

#include <fmt/format.h>

#include "engine/assets/Content.h"
#include "engine/assets/Values.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/model/Model.h"
#include "engine/render/model/Primitives.h"

namespace {

// Leaves the value alone when the file has no such entry, so whatever default it held before the
// call stands.
template <class T>
void ReadIfGiven(T& value, const DataNode& node) {
    if (!node.IsNull()) Values::Read(value, node, {});
}

std::shared_ptr<Texture> ReadTexture(const std::string& name, const TextureOptions& options) {
    auto texture = Texture::FromFile(Content::Read(name + ".png"), options);
    if (!texture) throw ContentError(fmt::format("'{}' is not a readable picture", name));
    texture->SetName(name);
    texture->DecodeAhead();
    return texture;
}

/// A number, a list of numbers, a colour, or a texture, which is told from a colour's name by its folder.
PropertyBlock::Value ReadProperty(const DataNode& node) {
    if (node.IsList()) {
        // Checked before the loop below, which writes one component per item into a vector that
        // has room for four.
        if (node.Items().size() > 4) node.Fail("expected at most four numbers");
        // Components that the list leaves out keep these values: [0.5, 0.2] becomes (0.5, 0.2, 0,
        // 1), and three numbers given as a colour come out opaque.
        Vec4 vector(0, 0, 0, 1);
        for (int i = 0; const DataNode& item : node.Items()) vector[i++] = item.AsFloat();
        return vector;
    }
    if (node.IsMap() || node.AsString().find('/') != std::string::npos) {
        std::shared_ptr<Texture> texture;
        Values::Read(texture, node, {});
        return texture;
    }
    // The first character alone decides: "-0.5" and ".5" are read as numbers, while "red" goes to
    // the colour reader.
    const bool isNumber = node.AsString().find_first_of("0123456789+-.") == 0;
    return isNumber ? node.AsVec4() : Values::ReadColour(node).ToVec();
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& name) {
    return ReadTexture(name, {});
}

std::shared_ptr<Texture> Texture::FromData(const DataNode& data) {
    data.AllowOnly({"image", "filter", "wrap", "mipmaps"});
    TextureOptions options;
    ReadIfGiven(options.filter, data["filter"]);
    ReadIfGiven(options.wrap, data["wrap"]);
    ReadIfGiven(options.mipmaps, data["mipmaps"]);
    const std::string& name = data.Require("image").AsString();
    // Checked here so that a missing picture is reported against the data that names it. The error
    // in ReadTexture is for a picture that is there but cannot be read.
    if (!Content::Exists(name + ".png")) data.Fail(fmt::format("there is no picture '{}'", name));
    return ReadTexture(name, options);
}

std::shared_ptr<Material> Material::LoadAsset(const std::string& name) {
    // A name with '#' in it is a material inside a model. The model is given the name without the
    // folder and the separator after it.
    if (name.find('#') != std::string::npos) return Model::LoadMaterial(name.substr(Folder.size() + 1));
    return FromData(*Assets::ReadData(name));
}

std::shared_ptr<Material> Material::FromData(const DataNode& data) {
    data.AllowOnly({"shader", "keywords", "properties", "blend", "cull", "depthTest", "depthWrite", "order"});
    const DataNode& shader = data.Require("shader");
    auto material = std::make_shared<Material>(Shader::TryFind(shader.AsString()));
    // Tested before anything else is read into the material, since the lookup gives null for an
    // unknown shader.
    if (!material->m_shader) shader.Fail(fmt::format("there is no shader '{}'", shader.AsString()));

    std::vector<std::string> keywords;
    ReadIfGiven(keywords, data["keywords"]);
    material->m_keywords.insert(keywords.begin(), keywords.end());
    for (const DataNode& property : data["properties"].Items()) material->Set(property.Key(), ReadProperty(property));

    RenderState& state = material->m_state;
    ReadIfGiven(state.blend, data["blend"]);
    // This default has to be set after the file's blend is in place, as it follows from whether
    // the material is transparent, and before depthWrite is read, or it would overwrite what the
    // file asks for.
    state.depthWrite = !material->IsTransparent();
    ReadIfGiven(state.depthWrite, data["depthWrite"]);
    ReadIfGiven(state.depthTest, data["depthTest"]);
    ReadIfGiven(state.cull, data["cull"]);
    ReadIfGiven(material->m_order, data["order"]);
    return material;
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& name) {
    // Only the built-in shapes are compared without the folder; any other name is passed on to the
    // model loader whole. Each request for a built-in shape builds a new mesh.
    const std::string_view shape = std::string_view(name).substr(Folder.size() + 1);
    if (shape == "Quad") return std::make_shared<Mesh>(Primitives::Quad());
    if (shape == "Cube") return std::make_shared<Mesh>(Primitives::Cube());
    if (shape == "Sphere") return std::make_shared<Mesh>(Primitives::Sphere());
    return Model::LoadMesh(name);
}
