#pragma once

#include "engine/base/Maths.h"
#include "engine/scene/EngineObject.h"

class Component;
class Scene;

/// Whether a search looks at inactive objects.
enum class Inactive { Skip, Include };
/// What stays as it is when an object gets a new parent.
enum class Keep { Local, World };

/// A node of the scene tree: a name, a transform, components and children. Include Component.h to use it.
class SceneObject : public EngineObject {
public:
    static void Describe(Type<SceneObject>& type);

    /// Without a parent, the object is a root of the active scene.
    static Handle<SceneObject> Create(std::string name, Handle<SceneObject> parent = nullptr);
    /// Copies the subtree with its components' described fields; references inside it point into the copy.
    Handle<SceneObject> Clone(Handle<SceneObject> parent = nullptr) const;
    void DestroyImmediate() override;
    /// True inside the hooks that its destruction, or an ancestor's, runs.
    bool IsBeingDestroyed() const { return m_dying || (m_parent && m_parent->IsBeingDestroyed()); }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    void SetLayerRecursively(int layer);

    bool IsActiveSelf() const { return m_activeSelf; }
    bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Scene& GetScene() const;
    /// Makes it a root of that scene.
    void MoveToScene(Scene& scene);
    /// Makes it a root that survives every scene's unloading.
    void KeepAcrossScenes();

    /// Null for a root.
    SceneObject* Parent() const { return m_parent; }
    void SetParent(Handle<SceneObject> parent, Keep keep = Keep::Local);
    /// True for the object itself too.
    bool IsWithin(const SceneObject& ancestor) const;
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    SceneObject& Child(int index) const { return *m_children.at(index); }
    /// A copy, so the children may be changed while walking it.
    std::vector<Handle<SceneObject>> Children() const;
    /// A descendant by its exact path from here.
    Handle<SceneObject> Find(std::string_view path) const;
    /// The descendants whose path ends like this.
    std::vector<Handle<SceneObject>> FindAll(std::string_view pathEnd) const;
    int SiblingIndex() const;
    /// Clamped to the siblings there are.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    Vec3 LocalPosition() const { return m_position; }
    Quat LocalRotation() const { return m_rotation; }
    Vec3 LocalEulerAngles() const { return Maths::ToEuler(m_rotation); }
    Vec3 LocalScale() const { return m_scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Maths::FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Maths::ToEuler(Rotation()); }
    /// Exact unless a rotated ancestor is scaled unevenly.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Maths::FromEuler(degrees)); }
    void LookAt(Vec3 target, Vec3 up = Maths::Up) { SetRotation(Maths::LookRotation(target - Position(), up)); }
    Vec3 Right() const { return Rotation() * Maths::Right; }
    Vec3 Up() const { return Rotation() * Maths::Up; }
    Vec3 Forward() const { return Rotation() * Maths::Forward; }

    const Mat4& WorldMatrix() const;
    /// Changes whenever the world matrix does, so that what is derived from it can be kept.
    uint32_t WorldVersion() const;
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix() * Vec4(local, 1); }
    Vec3 InverseTransformPoint(Vec3 world) const;

    template <class T>
    Handle<T> AddComponent() {
        const auto component = std::make_shared<T>();
        Attach(component);
        return component.get();
    }
    /// Adds the components it needs first. On an active object it is created and enabled inside this call.
    void Attach(const std::shared_ptr<Component>& component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return m_components; }

    /// In these searches `T` is a class or an interface. Those up and down the tree begin with the object itself.
    template <class T>
    Handle<T> GetComponent() const {
        return Peek<T>();
    }

    /// For hot paths: `GetComponent` without making a handle.
    template <class T>
    T* Peek() const {
        for (const auto& component : m_components) {
            if (T* match = Cast<T>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    Handle<T> GetOrAddComponent() {
        T* existing = Peek<T>();
        return existing ? Handle<T>(existing) : AddComponent<T>();
    }

    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        return Search<T>(Direction::Here, Inactive::Include, false);
    }
    template <class T>
    Handle<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return First(Search<T>(Direction::Up, inactive, true));
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInParent(Inactive inactive = Inactive::Skip) const {
        return Search<T>(Direction::Up, inactive, false);
    }
    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return First(Search<T>(Direction::Down, inactive, true));
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return Search<T>(Direction::Down, inactive, false);
    }

    /// Calls the described method of this name on each of the object's components that has one; false if none has.
    bool CallMethod(std::string_view name, std::span<const DataNode> arguments = {});

private:
    friend class Component;
    friend class Scene;
    friend class SceneBuilder;

    enum class Direction { Here, Up, Down };
    using Siblings = std::vector<std::shared_ptr<SceneObject>>;
    using ComponentList = std::vector<std::shared_ptr<Component>>;

    template <class T, class From>
    static T* Cast(From* component) {
        return dynamic_cast<T*>(component);
    }

    template <class T>
    static Handle<T> First(const std::vector<Handle<T>>& found) {
        return found.empty() ? nullptr : found.front();
    }

    template <class T>
    std::vector<Handle<T>> Search(Direction direction, Inactive inactive, bool firstOnly) const {
        std::vector<Handle<T>> found;
        Visit(direction, inactive, [&](Component* component) {
            if (T* match = Cast<T>(component)) found.emplace_back(match);
            return firstOnly && !found.empty();
        });
        return found;
    }

    /// Stops, and returns true, when the visitor does.
    bool Visit(Direction direction, Inactive inactive, const std::function<bool(Component*)>& visit) const;

    std::shared_ptr<SceneObject> Shared() { return std::static_pointer_cast<SceneObject>(shared_from_this()); }
    Siblings& GetSiblings() const;
    /// Moves it in the tree without telling any component.
    void Link(SceneObject* parent, Scene* scene);
    void Unlink();
    void Reparent(SceneObject* parent, Scene* scene, Keep keep);
    void RefreshActive();
    void PropagateActive(bool parentActive, ComponentList& affected);
    void CollectComponents(ComponentList& components) const;
    void EndSubtree();
    void InvalidateWorld();
    std::shared_ptr<SceneObject> CopyTree(CloneMap& clones) const;

    std::string m_name, m_tag;
    int m_layer = 0;
    bool m_activeSelf = true, m_activeInHierarchy = false, m_dying = false;
    SceneObject* m_parent = nullptr;
    /// Only a root has this.
    Scene* m_scene = nullptr;
    Siblings m_children;
    ComponentList m_components;

    Vec3 m_position{0};
    Quat m_rotation{1, 0, 0, 0};
    Vec3 m_scale{1};
    mutable Mat4 m_world{1};
    mutable uint32_t m_worldVersion = 0;
    mutable bool m_worldStale = true;
};

/// Clones the object that a component (or an object) is on, and returns the clone's counterpart.
template <class T>
Handle<T> Instantiate(const Handle<T>& original, Handle<SceneObject> parent = nullptr) {
    if constexpr (std::is_same_v<T, SceneObject>) {
        return original->Clone(parent);
    } else {
        return original->Object().Clone(parent)->template GetComponent<T>();
    }
}
