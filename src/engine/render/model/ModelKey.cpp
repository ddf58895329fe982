// The object key `model`, which makes a model's nodes the object's children:
//
//     model: props/Sofa
//     model: {file: props/Sofa, castShadows: true, materials: {Cloth: Velvet}}

#include "engine/assets/Type.h"
#include "engine/render/Material.h"
#include "engine/render/model/Model.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "engine/scene/SceneBuilder.h"

namespace {

// Reads the key's settings in the constructor and creates the objects in `Build`, so a bad
// replacement fails before any child exists.
class ModelBuilder {
public:
    ModelBuilder(SceneObject& root, const DataNode& data) : m_root(root) {
        Values::Read(m_model, data.IsMap() ? data.Require("file") : data, {});
        // A copy of the model's list by name, so that the replacements below serve this object
        // alone and leave the model's own list as it was. Of materials with the same name, the
        // first is kept.
        m_materials.insert(m_model->materials.begin(), m_model->materials.end());
        if (!data.IsMap()) return;

        data.AllowOnly({"file", "materials", "castShadows"});
        if (const DataNode* casts = data.Find("castShadows")) m_castShadows = casts->AsBool();
        for (const DataNode& replacement : data["materials"].Items()) {
            const auto slot = m_materials.find(replacement.Key());
            if (slot == m_materials.end()) replacement.Fail("the model has no material '" + replacement.Key() + "'");
            Values::Read(slot->second, replacement, {});
        }
    }

    void Build() const {
        for (const Model::Node& node : m_model->roots) AddNode(node, m_root);
    }

private:
    void AddNode(const Model::Node& node, SceneObject& parent) const {
        const auto object = SceneObject::Create(node.name, &parent);
        // The layer is handed down from parent to child, so the whole tree ends up on the root
        // object's layer.
        object->SetLayer(parent.Layer());
        object->SetLocalPosition(node.position);
        object->SetLocalRotation(node.rotation);
        object->SetLocalScale(node.scale);
        if (node.mesh) AddRenderer(node, *object);
        for (const Model::Node& child : node.children) AddNode(child, *object);
    }

    void AddRenderer(const Model::Node& node, SceneObject& object) const {
        Handle<MeshRenderer> renderer;
        if (node.mesh->Deformation()) {
            const auto skinned = object.AddComponent<SkinnedMeshRenderer>();
            // Every skinned mesh gets the same rig, the object that has the key, whatever node
            // holds the mesh.
            skinned->SetRig(&m_root);
            renderer = skinned;
        } else {
            renderer = object.AddComponent<MeshRenderer>();
        }
        renderer->SetMesh(node.mesh);
        Renderer::MaterialList materials;
        // One for each submesh, in order, with replacements already applied; `at` throws if the
        // node names a material that is not in the map.
        for (const std::string& name : node.materials) materials.push_back(m_materials.at(name));
        renderer->SetMaterials(std::move(materials));
        // Left alone unless the key gives `castShadows`, so the renderer's own default stands.
        if (m_castShadows) renderer->SetCastsShadows(*m_castShadows);
    }

    SceneObject& m_root;
    std::shared_ptr<Model> m_model;
    std::map<std::string, std::shared_ptr<Material>> m_materials;
    std::optional<bool> m_castShadows;
};

const ObjectKey s_modelKey("model",
                           [](SceneObject& object, const DataNode& data) { ModelBuilder(object, data).Build(); });

}  // namespace
