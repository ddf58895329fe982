#pragma once

#include <unordered_map>

#include "engine/scene/Scenes.h"

/// Gives objects in scenes and prefabs a key of one's own, such as `model`. It runs before the object's listed
/// components and children are added: `const ObjectKey s_key("model", BuildModel);` at namespace scope.
struct ObjectKey {
    ObjectKey(std::string_view key, void (*build)(SceneObject& object, const DataNode& value));
};

/// Makes objects from assembled data, in a scene that is not awake. An object's keys are `name`, `active`, `layer`,
/// `tag`, `position`, `rotation`, `scale`, `components`, `children`, an `ObjectKey`, or a component's inline field.
/// A child with `at: Path` instead of a name amends an object that is there already, such as a model's bone.
class SceneBuilder {
public:
    explicit SceneBuilder(Scene& scene) : m_scene(scene) {}

    /// Builds a scene's `objects`.
    static void Build(Scene& scene, const DataNode& data);

    /// The data must live until `Finish`.
    Handle<SceneObject> AddRoot(const DataNode& node);
    /// Reads the fields, now that everything they can refer to exists. On any mistake it destroys what it built and
    /// throws one `ContentError` that lists them all.
    void Finish();

private:
    struct Unread {
        std::shared_ptr<Component> component;
        DataNode fields;
        bool isNew;
    };

    void AddChild(SceneObject& parent, const DataNode& node);
    void Fill(SceneObject& object, const DataNode& node);
    void ApplyKey(SceneObject& object, const DataNode& item);
    void AddListedComponent(SceneObject& object, const DataNode& entry);
    DataNode& FieldsOf(SceneObject& object, const TypeInfo& type, const DataNode& place);
    void Try(const std::function<void()>& work);

    Scene& m_scene;
    std::vector<std::shared_ptr<SceneObject>> m_roots;
    std::vector<Unread> m_unread;
    /// Where each component's fields are in `m_unread`: a scene has thousands.
    std::unordered_map<const Component*, size_t> m_unreadOf;
    std::vector<std::string> m_errors;
};
