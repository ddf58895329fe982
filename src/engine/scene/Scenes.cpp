/*
 * Keeps a persistent scene, a scene of prefabs and the loaded scenes in one World, and builds,
 * searches and destroys them. Building makes the objects asleep, lists the scene, wakes it and
 * then raises the loaded event. Unloading destroys the objects while the scene is still listed,
 * frees it and then raises the unloaded event. The async calls only queue this same work, which
 * runs when RunOperations or RunQueuedLoads is called. Searches walk the persistent and the loaded
 * scenes, so they do not find prefabs.
 */
#include "engine/scene/Scenes.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneBuilder.h"

namespace {

struct PendingOperation {
    std::shared_ptr<SceneOperation> operation;
    std::function<Handle<Scene>()> work;
    bool mayComeThisFrame = false;
};

struct World {
    World() { persistent.Wake(); }

    Scene persistent{"Persistent"};
    /// Never wakes.
    Scene prefabs{"Prefabs"};
    std::map<std::string, Handle<SceneObject>, std::less<>> prefabsByName;
    std::vector<std::unique_ptr<Scene>> loaded;
    /// Those whose objects are being destroyed; a hook may ask for the same unloading again.
    std::set<const Scene*> unloading;
    Handle<Scene> active;
    std::vector<PendingOperation> pending;
    Event<Handle<Scene>> onLoaded;
    Event<std::string> onUnloaded;
    Event<> onActiveChanged;
};
Resettable<World> s_world;

std::shared_ptr<SceneOperation> Queue(std::function<Handle<Scene>()> work, bool mayComeThisFrame) {
    return s_world->pending.emplace_back(std::make_shared<SceneOperation>(), std::move(work), mayComeThisFrame)
        .operation;
}

// Work that throws still completes its operation, with a null scene, so whoever awaits it is not
// left waiting.
void Run(const PendingOperation& pending) {
    Handle<Scene> scene;
    try {
        scene = pending.work();
    } catch (...) {
        Console::Exception("loading a scene");
    }
    pending.operation->Complete(scene);
}

void CollectActive(SceneObject& object, const std::function<bool(SceneObject&)>& matches,
                   std::vector<Handle<SceneObject>>& found) {
    // An object is active only if its ancestors are, so the whole subtree can be skipped.
    if (!object.IsActiveInHierarchy()) return;
    if (matches(object)) found.emplace_back(&object);
    for (int i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), matches, found);
}

std::vector<Handle<SceneObject>> FindActive(const std::function<bool(SceneObject&)>& matches) {
    std::vector<Handle<SceneObject>> found;
    for (const auto& scene : Scenes::All()) {
        for (const auto& root : scene->Roots()) CollectActive(*root, matches, found);
    }
    return found;
}

}  // namespace

std::vector<Handle<SceneObject>> Scene::Roots() const {
    std::vector<Handle<SceneObject>> roots;
    for (const auto& root : m_roots) roots.emplace_back(root.get());
    return roots;
}

void Scene::Wake() {
    m_awake = true;
    Lifecycle::Components affected;
    for (const auto& root : m_roots) root->PropagateActive(true, affected);
    // Called after the loop, so that whatever it sets off may add or remove roots without
    // disturbing the walk.
    Lifecycle::Refresh(std::move(affected));
}

void Scene::DestroyObjects() {
    // Destruction hooks may create objects here.
    while (!m_roots.empty()) {
        const auto root = m_roots.back();
        root->DestroyImmediate();
        root->Unlink();
    }
}

void SceneOperation::Complete(Handle<Scene> scene) {
    m_scene = std::move(scene);
    // Set before the event is raised, so that a listener finds the operation finished and its
    // scene in place.
    m_complete = true;
    OnComplete.Raise();
}

Handle<SceneObject> Assets::LoadPrefab(std::string_view name) {
    // "prefabs/ui/Button" becomes "ui/Button", so both spellings share one entry.
    if (name.starts_with("prefabs/")) name.remove_prefix(name.find('/') + 1);
    // A map's references survive insertions, so this one holds while the builder loads further
    // prefabs. If reading the data throws, the entry stays null and the next call tries again.
    auto& prefab = s_world->prefabsByName[std::string(name)];
    if (prefab) return prefab;

    const auto data = ReadData("prefabs/" + std::string(name));
    SceneBuilder builder(s_world->prefabs);
    // Listed before its fields are read, so that a prefab can refer to itself.
    prefab = builder.AddRoot(*data);
    builder.Finish();
    return prefab;
}

namespace Scenes {

bool Exists(std::string_view name) {
    return Assets::HasData("scenes/" + std::string(name));
}

Handle<Scene> Load(const std::string& name) {
    return Build(name, *Assets::ReadData("scenes/" + name));
}

Handle<Scene> Build(std::string name, const DataNode& data) {
    auto built = std::make_unique<Scene>(std::move(name));
    SceneBuilder::Build(*built, data);
    // Listed before it wakes, so that code run by the waking can find it. The handle points to the
    // scene itself, not to its slot, which moves when the vector grows.
    const Handle<Scene> scene = s_world->loaded.emplace_back(std::move(built)).get();
    scene->Wake();
    s_world->onLoaded.Raise(scene);
    return scene;
}

Handle<Scene> CreateEmpty(std::string name) {
    return Build(std::move(name), DataNode());
}

std::shared_ptr<SceneOperation> LoadAsync(std::string name, bool mayComeThisFrame) {
    return Queue([name = std::move(name)] { return Load(name); }, mayComeThisFrame);
}

std::shared_ptr<SceneOperation> UnloadAsync(Handle<Scene> scene) {
    return Queue(
        [scene] {
            Unload(scene);
            return nullptr;
        },
        false);
}

void Unload(Handle<Scene> scene) {
    // The insertion fails when this scene is already being unloaded, so a nested call returns at
    // once and leaves the rest to the outer one.
    if (!scene || scene.Get() == &Persistent() || !s_world->unloading.insert(scene.Get()).second) return;
    const std::string name = scene->Name();
    // Done before the destruction, so that root objects created by hooks go to the persistent
    // scene and not into the dying one.
    if (scene == s_world->active) SetActive(Persistent());
    scene->DestroyObjects();
    // A later scene may be allocated at the same address, and would count as already unloading if
    // this stayed.
    s_world->unloading.erase(scene.Get());
    std::erase_if(s_world->loaded, [unloaded = scene.Get()](const auto& other) { return other.get() == unloaded; });
    s_world->onUnloaded.Raise(name);
}

Handle<Scene> Find(std::string_view name) {
    const auto scene = std::ranges::find(s_world->loaded, name, &Scene::Name);
    return scene == s_world->loaded.end() ? nullptr : scene->get();
}

std::vector<Handle<Scene>> All() {
    std::vector<Handle<Scene>> scenes{&Persistent()};
    for (const auto& scene : s_world->loaded) scenes.emplace_back(scene.get());
    return scenes;
}

Scene& Persistent() {
    return s_world->persistent;
}
Scene& Active() {
    return s_world->active ? *s_world->active : Persistent();
}

void SetActive(Scene& scene) {
    // Compares with the effective scene, so choosing the persistent one while none is set raises
    // no event.
    if (&Active() == &scene) return;
    s_world->active = &scene;
    s_world->onActiveChanged.Raise();
}

Event<Handle<Scene>>& OnLoaded() {
    return s_world->onLoaded;
}
Event<std::string>& OnUnloaded() {
    return s_world->onUnloaded;
}
Event<>& OnActiveChanged() {
    return s_world->onActiveChanged;
}

std::vector<Handle<SceneObject>> FindObjects(std::string_view pathEnd) {
    // The slash makes names match whole: "b/Door" finds "a/b/Door" but not "a/bb/Door".
    const std::string suffix = '/' + std::string(pathEnd);
    return FindActive([&](SceneObject& object) {
        // The name is tested first because building the path means walking up the tree.
        return suffix.ends_with(object.Name()) && ('/' + object.Path()).ends_with(suffix);
    });
}

std::vector<Handle<SceneObject>> FindWithTag(std::string_view tag) {
    return FindActive([&](SceneObject& object) { return object.Tag() == tag; });
}

void RunOperations() {
    // The queue is emptied before anything runs, so operations queued meanwhile wait for the next
    // call.
    for (const PendingOperation& pending : std::exchange(s_world->pending, {})) Run(pending);
}

bool RunQueuedLoads() {
    auto& queue = s_world->pending;
    // With two loads that may come, an unload and another such load, the first two run and the
    // others stay, which keeps the order of requests.
    const auto firstToWait = std::ranges::find(queue, false, &PendingOperation::mayComeThisFrame);
    if (firstToWait == queue.begin()) return false;
    std::vector<PendingOperation> loads(std::make_move_iterator(queue.begin()), std::make_move_iterator(firstToWait));
    queue.erase(queue.begin(), firstToWait);
    for (const PendingOperation& pending : loads) Run(pending);
    return true;
}

void DestroyEverything() {
    while (!s_world->loaded.empty()) Unload(s_world->loaded.back().get());
    // Goes after the loaded scenes, because unloading the active one falls back to this scene.
    s_world->persistent.DestroyObjects();
    s_world->prefabs.DestroyObjects();
}

}  // namespace Scenes
