#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

/// A named set of root objects that are loaded and unloaded together.
class Scene : public Tracked {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    Scene(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    std::vector<Handle<SceneObject>> Roots() const;

    /// Until a scene wakes its objects are inactive, and no component in it is created.
    bool IsAwake() const { return m_awake; }
    void Wake();
    void DestroyObjects();

    template <class T>
    std::vector<Handle<T>> FindComponents(Inactive inactive = Inactive::Skip) const {
        std::vector<Handle<T>> found;
        for (const auto& root : m_roots) {
            if (inactive == Inactive::Skip && !root->IsActiveInHierarchy()) continue;
            for (auto& component : root->GetComponentsInChildren<T>(inactive)) found.push_back(std::move(component));
        }
        return found;
    }

private:
    friend class SceneObject;
    friend class SceneBuilder;

    std::string m_name;
    std::vector<std::shared_ptr<SceneObject>> m_roots;
    bool m_awake = false;
};

/// A scene's loading or unloading, which can be awaited.
class SceneOperation {
public:
    bool IsComplete() const { return m_complete; }
    /// False for a scene that could not be loaded, which has been logged.
    Handle<Scene> GetScene() const { return m_scene; }
    void Complete(Handle<Scene> scene);

    Event<> OnComplete;

private:
    Handle<Scene> m_scene;
    bool m_complete = false;
};

/// The loaded scenes. A scene's name is that of its file anywhere under assets/scenes. Loading is always additive.
namespace Scenes {

bool Exists(std::string_view name);
/// Throws a `ContentError` for an unknown scene.
Handle<Scene> Load(const std::string& name);
/// These two do their work at the start of the next frame. A load that `mayComeThisFrame` comes in the frame that asks
/// for it, while that has time left (see `Frame`), as a chain of loads behind a loading screen wants.
std::shared_ptr<SceneOperation> LoadAsync(std::string name, bool mayComeThisFrame = false);
std::shared_ptr<SceneOperation> UnloadAsync(Handle<Scene> scene);
void Unload(Handle<Scene> scene);
Handle<Scene> CreateEmpty(std::string name);
/// Builds and wakes a scene from its assembled data.
Handle<Scene> Build(std::string name, const DataNode& data);

Handle<Scene> Find(std::string_view name);
/// The persistent scene first, then in the order of loading.
std::vector<Handle<Scene>> All();
/// Holds the objects that outlive scenes. It is the active scene when no other is.
Scene& Persistent();
/// New root objects go here, and its lights light the world.
Scene& Active();
void SetActive(Scene& scene);

Event<Handle<Scene>>& OnLoaded();
Event<std::string>& OnUnloaded();
Event<>& OnActiveChanged();

template <class T>
std::vector<Handle<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    std::vector<Handle<T>> found;
    for (const auto& scene : All()) {
        for (auto& component : scene->FindComponents<T>(inactive)) found.push_back(std::move(component));
    }
    return found;
}

template <class T>
Handle<T> FindComponent(Inactive inactive = Inactive::Skip) {
    const auto found = FindComponents<T>(inactive);
    return found.empty() ? nullptr : found.front();
}

/// The active objects whose path ends like this.
std::vector<Handle<SceneObject>> FindObjects(std::string_view pathEnd);
std::vector<Handle<SceneObject>> FindWithTag(std::string_view tag);

/// For the frame.
void RunOperations();
/// Runs the loads that may come this frame, as far as the first operation that may not; false when there were none.
bool RunQueuedLoads();
void DestroyEverything();

}  // namespace Scenes
