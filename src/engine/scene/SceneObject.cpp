/*
 * Implements the tree of objects that makes up a scene: cloning, destruction, activation,
 * parenting, path searches and transforms. A parent or scene owns its objects through a list of
 * shared pointers, and `m_parent` or, for a root, `m_scene` points back. Moves in the tree go
 * through Unlink and Link and then RefreshActive, which hands the components whose objects changed
 * state to Lifecycle for their hooks. World matrices are computed on demand, and a change marks
 * them stale from the object downwards.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/Type.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

VELMORA_TYPE(SceneObject)

void SceneObject::Describe(Type<SceneObject>& type) {
    type.Method("SetActive", &SceneObject::SetActive);
}

// Without a parent the object becomes a root of the active scene. The tree owns it; the returned
// handle does not.
Handle<SceneObject> SceneObject::Create(std::string name, Handle<SceneObject> parent) {
    const auto object = std::make_shared<SceneObject>();
    object->m_name = std::move(name);
    if (parent) object->m_layer = parent->m_layer;
    object->Reparent(parent.Get(), &Scenes::Active(), Keep::Local);
    return object.get();
}

// Copies the subtree without linking it to a scene or calling lifecycle hooks, and notes in
// `clones` which copy stands for which original. The active state in the hierarchy is not copied,
// because Reparent works it out later.
std::shared_ptr<SceneObject> SceneObject::CopyTree(CloneMap& clones) const {
    auto copy = std::make_shared<SceneObject>();
    clones[this] = copy.get();
    copy->m_name = m_name;
    copy->m_tag = m_tag;
    copy->m_layer = m_layer;
    copy->m_activeSelf = m_activeSelf;
    copy->m_position = m_position;
    copy->m_rotation = m_rotation;
    copy->m_scale = m_scale;

    for (const auto& component : m_components) {
        const TypeInfo& type = component->GetType();
        const auto twin = std::dynamic_pointer_cast<Component>(type.Create());
        if (!twin) throw std::logic_error(fmt::format("{} cannot be cloned: it has no VELMORA_TYPE", type.Name()));
        type.Copy(dynamic_cast<void*>(twin.get()), dynamic_cast<void*>(component.get()));
        twin->m_enabled = component->m_enabled;
        // Set directly and not through Attach, which would add needed components that are about to
        // be copied anyway.
        twin->m_object = copy.get();
        clones[component.get()] = twin.get();
        copy->m_components.push_back(twin);
    }
    for (const auto& child : m_children) child->CopyTree(clones)->Link(copy.get(), nullptr);
    return copy;
}

Handle<SceneObject> SceneObject::Clone(Handle<SceneObject> parent) const {
    CloneMap clones;
    const auto copy = CopyTree(clones);
    ComponentList components;
    copy->CollectComponents(components);
    // References can point anywhere in the subtree, so they are redirected once the map is
    // complete. The loaded hooks follow, and linking comes last because it may activate the copy
    // and call its creation hooks.
    for (const auto& component : components) component->GetType().Remap(dynamic_cast<void*>(component.get()), clones);
    for (const auto& component : components) component->OnLoaded();
    copy->Reparent(parent.Get(), &Scenes::Active(), Keep::Local);
    return copy.get();
}

void SceneObject::DestroyImmediate() {
    // Set first, so that a hook which destroys the object again returns here, and so that
    // RefreshActive below finds the subtree inactive and disables its components.
    if (std::exchange(m_dying, true)) return;
    // Unlink drops the owning pointer in the sibling list; this one keeps the object alive until
    // it is buried.
    const auto self = Shared();
    // A handle, because a hook may destroy the parent before it is told about its children.
    const Handle<SceneObject> parent = m_parent;
    RefreshActive();

    // A destruction hook may add components or children, which must be retired as well.
    ComponentList components;
    for (bool retired = true; retired;) {
        components.clear();
        CollectComponents(components);
        // Another round follows as long as this one found a component that was not yet dying; the
        // last round finds none.
        retired = std::ranges::any_of(components, [](const auto& component) { return !component->m_dying; });
        std::ranges::stable_sort(components, {}, &Component::ExecutionOrder);
        for (const auto& component : components) {
            // A hook may have moved the component's object to safety.
            if (component->m_object && component->m_object->IsWithin(*this)) Lifecycle::Retire(*component);
        }
    }
    Unlink();
    EndSubtree();
    Lifecycle::Bury(self);
    if (parent) Lifecycle::NotifyChildrenChanged(parent->m_components);
}

// Ends what the hooks left in the subtree. The components have been retired by then, so no hooks
// are called here, and the memory goes to Bury piece by piece.
void SceneObject::EndSubtree() {
    m_dying = true;
    EndLifetime();
    for (auto& component : std::exchange(m_components, {})) {
        component->EndLifetime();
        Lifecycle::Bury(std::move(component));
    }
    for (auto& child : std::exchange(m_children, {})) {
        // Cleared so that the child, which stays in memory for a while, does not point to a parent
        // that may be freed first.
        child->m_parent = nullptr;
        child->EndSubtree();
        Lifecycle::Bury(std::move(child));
    }
}

std::string SceneObject::Path() const {
    return m_parent ? m_parent->Path() + '/' + m_name : m_name;
}

void SceneObject::SetLayerRecursively(int layer) {
    m_layer = layer;
    for (const auto& child : m_children) child->SetLayerRecursively(layer);
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(m_activeSelf, active) == active) return;
    RefreshActive();
    if (m_parent) Lifecycle::NotifyChildrenChanged(m_parent->m_components);
}

void SceneObject::RefreshActive() {
    ComponentList affected;
    // A root depends on whether its scene is awake, and an unlinked object counts as inactive. The
    // flags of the whole subtree are settled before the first hook runs, so hooks see a consistent
    // state.
    PropagateActive(m_parent ? m_parent->m_activeInHierarchy : m_scene && m_scene->IsAwake(), affected);
    Lifecycle::Refresh(std::move(affected));
}

void SceneObject::PropagateActive(bool parentActive, ComponentList& affected) {
    const bool active = parentActive && m_activeSelf && !m_dying;
    // Where an object's state stays the same, its descendants' does too. Switching off an object
    // under an inactive parent ends here, without any hooks.
    if (std::exchange(m_activeInHierarchy, active) == active) return;
    affected.insert(affected.end(), m_components.begin(), m_components.end());
    for (const auto& child : m_children) child->PropagateActive(active, affected);
}

void SceneObject::CollectComponents(ComponentList& components) const {
    components.insert(components.end(), m_components.begin(), m_components.end());
    for (const auto& child : m_children) child->CollectComponents(components);
}

Scene& SceneObject::GetScene() const {
    if (m_parent) return m_parent->GetScene();
    // Neither parent nor scene: the object is unlinked, as during cloning or after destruction.
    if (!m_scene) ThrowEmptyHandle(true);
    return *m_scene;
}

void SceneObject::MoveToScene(Scene& scene) {
    Reparent(nullptr, &scene, Keep::World);
}

void SceneObject::KeepAcrossScenes() {
    MoveToScene(Scenes::Persistent());
}

void SceneObject::SetParent(Handle<SceneObject> parent, Keep keep) {
    // IsWithin counts the object itself, so this also refuses an object as its own parent.
    if (parent && parent->IsWithin(*this)) throw std::logic_error(Path() + " cannot become its own descendant");
    Reparent(parent.Get(), &GetScene(), keep);
}

SceneObject::Siblings& SceneObject::GetSiblings() const {
    return m_parent ? m_parent->m_children : GetScene().m_roots;
}

void SceneObject::Link(SceneObject* parent, Scene* scene) {
    m_parent = parent;
    // Only a root stores its scene; descendants find it by climbing, so moving a root takes its
    // whole subtree along.
    m_scene = parent ? nullptr : scene;
    GetSiblings().push_back(Shared());
    InvalidateWorld();
}

void SceneObject::Unlink() {
    // GetSiblings throws for an object without parent and scene, such as one just made, so the
    // check has to come first.
    if (m_parent || m_scene) std::erase(GetSiblings(), Shared());
    m_parent = nullptr;
    m_scene = nullptr;
}

void SceneObject::Reparent(SceneObject* parent, Scene* scene, Keep keep) {
    // Nothing to do under the same parent, or for a root that stays in the same scene. A dying
    // object is not moved.
    if (m_dying || (parent == m_parent && (parent || scene == m_scene))) return;
    const auto self = Shared();
    const Handle<SceneObject> previous = m_parent;
    // Read before Unlink, after which the old parent no longer counts towards them.
    const Vec3 position = Position(), scale = WorldScale();
    const Quat rotation = Rotation();

    Unlink();
    Link(parent, scene);
    if (keep == Keep::World) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 inherited = parent ? parent->WorldScale() : Vec3(1);
        // A world scale of 6 under a parent scaled by 2 becomes a local 3. Along an axis where the
        // parent's scale is 0 the division has no usable result, so the old local scale is kept
        // there.
        SetLocalScale(glm::mix(scale / inherited, m_scale, glm::equal(inherited, Vec3(0))));
    }

    ComponentList components;
    CollectComponents(components);
    Lifecycle::NotifyParentChanged(components);
    RefreshActive();
    if (previous) Lifecycle::NotifyChildrenChanged(previous->m_components);
    // Reads `m_parent` afresh, because the hooks above may have moved the object again.
    if (m_parent) Lifecycle::NotifyChildrenChanged(m_parent->m_components);
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

std::vector<Handle<SceneObject>> SceneObject::Children() const {
    // A list of handles, so that the caller can change the tree while walking it.
    std::vector<Handle<SceneObject>> children;
    for (const auto& child : m_children) children.emplace_back(child.get());
    return children;
}

Handle<SceneObject> SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : m_children) {
        // The first child with the right name decides: with two children called `Row`, `Row/Label`
        // is looked for in the first alone.
        if (child->m_name != path.substr(0, slash)) continue;
        return slash == std::string_view::npos ? Handle(child.get()) : child->Find(path.substr(slash + 1));
    }
    return nullptr;
}

// Tries the path from this object and from each descendant, parents before children. All matches
// lie the same number of steps below their starting point, so none is found twice.
std::vector<Handle<SceneObject>> SceneObject::FindAll(std::string_view pathEnd) const {
    std::vector<Handle<SceneObject>> found;
    if (const auto match = Find(pathEnd)) found.push_back(match);
    for (const auto& child : m_children) std::ranges::move(child->FindAll(pathEnd), std::back_inserter(found));
    return found;
}

int SceneObject::SiblingIndex() const {
    const Siblings& siblings = GetSiblings();
    return static_cast<int>(std::ranges::find(siblings, this, &std::shared_ptr<SceneObject>::get) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    Siblings& siblings = GetSiblings();
    // With three siblings, 10 becomes 2 and -1 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (index == SiblingIndex()) return;
    const auto self = Shared();
    std::erase(siblings, self);
    // The index counts after the removal: moving A to 1 in A, B, C gives B, A, C.
    siblings.insert(siblings.begin() + index, self);
    if (m_parent) Lifecycle::NotifyChildrenChanged(m_parent->m_components);
}

void SceneObject::InvalidateWorld() {
    // A stale object's descendants are stale already.
    if (std::exchange(m_worldStale, true)) return;
    for (const auto& child : m_children) child->InvalidateWorld();
}

void SceneObject::SetLocalPosition(Vec3 position) {
    if (std::exchange(m_position, position) != position) InvalidateWorld();
}

void SceneObject::SetLocalRotation(Quat rotation) {
    if (std::exchange(m_rotation, rotation) != rotation) InvalidateWorld();
}

void SceneObject::SetLocalScale(Vec3 scale) {
    if (std::exchange(m_scale, scale) != scale) InvalidateWorld();
}

const Mat4& SceneObject::WorldMatrix() const {
    if (m_worldStale) {
        m_world = Maths::Compose(m_position, m_rotation, m_scale);
        // Asking the parent freshens all ancestors too. A fresh object thus has no stale ancestor,
        // which is what lets InvalidateWorld stop at the first stale one.
        if (m_parent) m_world = m_parent->WorldMatrix() * m_world;
        m_worldStale = false;
        ++m_worldVersion;
    }
    return m_world;
}

uint32_t SceneObject::WorldVersion() const {
    // Brings the matrix up to date first, so that a pending change shows in the number. Several
    // changes between two calls can count as one.
    WorldMatrix();
    return m_worldVersion;
}

Quat SceneObject::Rotation() const {
    return m_parent ? m_parent->Rotation() * m_rotation : m_rotation;
}

Vec3 SceneObject::WorldScale() const {
    // Multiplied axis by axis, without regard to rotations between the levels.
    return m_parent ? m_parent->WorldScale() * m_scale : m_scale;
}

void SceneObject::SetPosition(Vec3 position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quat rotation) {
    // Normalised so that rounding errors do not build up over repeated changes.
    SetLocalRotation(m_parent ? glm::normalize(glm::inverse(m_parent->Rotation()) * rotation) : rotation);
}

// Works from the root down, undoing position, rotation and scale in turn. For a root at x = 1 with
// scale 2 and no rotation, a world x of 7 gives (7 - 1) / 2 = 3.
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    const Vec3 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(m_rotation) * (inParent - m_position);
    // Along an axis that is scaled to nothing, every point is the origin.
    return glm::mix(unrotated / m_scale, Vec3(0), glm::equal(m_scale, Vec3(0)));
}

void SceneObject::Attach(const std::shared_ptr<Component>& component) {
    if (IsDestroyed()) ThrowEmptyHandle(true);
    // Needed components go in first, along with their own needs, and so stand earlier in the list.
    // A subclass of the needed type will do.
    for (const TypeInfo* needed : component->GetType().NeededComponents()) {
        const auto isNeeded = [&](const auto& other) { return other->GetType().IsA(needed->FullName()); };
        if (std::ranges::none_of(m_components, isNeeded))
            Attach(std::dynamic_pointer_cast<Component>(needed->Create()));
    }
    component->m_object = this;
    m_components.push_back(component);
    // On an inactive object the component waits; RefreshActive picks it up when the object becomes
    // active.
    if (m_activeInHierarchy) Lifecycle::Refresh({component});
}

bool SceneObject::Visit(Direction direction, Inactive inactive, const std::function<bool(Component*)>& visit) const {
    // Downwards, the object that is asked counts as active, so that prefabs and sleeping views can be searched.
    if (inactive == Inactive::Include || direction == Direction::Down || m_activeInHierarchy) {
        for (const auto& component : m_components) {
            if (visit(component.get())) return true;
        }
    }
    // An inactive object is passed over on the way up, but the walk goes on to its ancestors.
    if (direction == Direction::Up) return m_parent && m_parent->Visit(direction, inactive, visit);
    return direction == Direction::Down && std::ranges::any_of(m_children, [&](const auto& child) {
               // Tests the child's own switch and not its state in the hierarchy, which is false
               // throughout a tree that is not in an awake scene. A child switched off hides its
               // whole subtree.
               return (inactive == Inactive::Include || child->m_activeSelf) &&
                      child->Visit(direction, inactive, visit);
           });
}

bool SceneObject::CallMethod(std::string_view name, std::span<const DataNode> arguments) {
    bool called = false;
    // Walks a copy, because a called method may add or remove components. Those destroyed
    // meanwhile are skipped below.
    for (const auto& component : ComponentList(m_components)) {
        const BoundMethod method = FindMethod(*component, name);
        if (!method || component->IsDestroyed()) continue;
        method.Call(arguments, {this});
        called = true;
    }
    return called;
}
