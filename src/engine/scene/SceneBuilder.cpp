/*
 * Builds objects and their components from scene or prefab data in two stages. Fill walks an
 * object's node, applies its keys, attaches components and descends into the children, while the
 * components' fields gather in `m_unread`. Finish then reads those fields, when the objects they
 * refer to exist, and sends the loaded notices if nothing failed. Try collects content errors
 * along the way, so that one exception can report them together.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/scene/Layers.h"

namespace {

using KeyBuilders = std::map<std::string_view, void (*)(SceneObject&, const DataNode&)>;

// A static inside the function exists as soon as the first ObjectKey at namespace scope registers
// itself, whatever the order of initialisation between source files. The map holds views of the
// keys, so their text must outlive it, as a literal does.
KeyBuilders& ObjectKeys() {
    static KeyBuilders keys{
        {"name", [](SceneObject& object, const DataNode& value) { object.SetName(value.AsString()); }},
        {"tag", [](SceneObject& object, const DataNode& value) { object.SetTag(value.AsString()); }},
        {"active", [](SceneObject& object, const DataNode& value) { object.SetActive(value.AsBool()); }},
        {"layer",
         [](SceneObject& object, const DataNode& value) { object.SetLayerRecursively(Layers::FromData(value)); }},
        {"position", [](SceneObject& object, const DataNode& value) { object.SetLocalPosition(value.AsVec3()); }},
        {"scale", [](SceneObject& object, const DataNode& value) { object.SetLocalScale(value.AsVec3()); }},
        {"rotation",
         [](SceneObject& object, const DataNode& value) {
             // A single number turns about the z axis: 90 becomes (0, 0, 90).
             object.SetLocalEulerAngles(value.IsScalar() ? Vec3(0, 0, value.AsFloat()) : value.AsVec3());
         }},
    };
    return keys;
}

const TypeInfo* TypeWithInlineField(const std::string& key) {
    // Keys that no type has are remembered too, as null, so the search through all types runs once
    // for a key.
    static std::map<std::string, const TypeInfo*> known;
    const auto [entry, isNew] = known.emplace(key, nullptr);
    if (isNew) {
        for (const TypeInfo* type : TypeInfo::All()) {
            if (type->HasInlineField(key)) entry->second = type;
        }
    }
    return entry->second;
}

}  // namespace

ObjectKey::ObjectKey(std::string_view key, void (*build)(SceneObject&, const DataNode&)) {
    ObjectKeys()[key] = build;
}

void SceneBuilder::Build(Scene& scene, const DataNode& data) {
    SceneBuilder builder(scene);
    for (const auto& object : data["objects"].Items()) builder.AddRoot(object);
    builder.Finish();
}

Handle<SceneObject> SceneBuilder::AddRoot(const DataNode& node) {
    const auto root = m_roots.emplace_back(std::make_shared<SceneObject>());
    root->Link(nullptr, &m_scene);
    // A mistake inside does not stop the build: the root is still returned, and the error surfaces
    // in Finish.
    Try([&] { Fill(*root, node); });
    return root.get();
}

void SceneBuilder::AddChild(SceneObject& parent, const DataNode& node) {
    if (const DataNode* path = node.Find("at")) {
        const auto found = parent.FindAll(path->AsString());
        if (found.size() != 1) path->Fail(fmt::format("{} objects match '{}'", found.size(), path->AsString()));
        return Fill(*found.front(), node);
    }
    const auto child = SceneObject::Create("", &parent);
    // A child without a position of its own gets a component of the same type as such a parent's.
    // It is made before Fill, so that fields in the child's data go to this component and not to a
    // second one.
    for (const auto& component : parent.Components()) {
        if (component->GetType().PassesToChildren() && !node.Find("position"))
            FieldsOf(*child, component->GetType(), node);
    }
    Fill(*child, node);
}

void SceneBuilder::Fill(SceneObject& object, const DataNode& node) {
    if (!node.IsMap()) node.Fail("expected an object");
    // The order matters. The object's own keys come first, so that components and children can
    // build on what they set or make; children come last, so that they take over the layer and
    // `at` can find objects made by an ObjectKey.
    for (const auto& item : node.Items()) {
        const auto key = ObjectKeys().find(item.Key());
        if (key != ObjectKeys().end()) Try([&] { key->second(object, item); });
    }
    for (const auto& entry : node["components"].Items()) Try([&] { AddListedComponent(object, entry); });
    for (const auto& item : node.Items()) Try([&] { ApplyKey(object, item); });
    for (const auto& child : node["children"].Items()) Try([&] { AddChild(object, child); });
}

void SceneBuilder::ApplyKey(SceneObject& object, const DataNode& item) {
    const std::string& key = item.Key();
    if (key == "components" || key == "children" || key == "at" || ObjectKeys().contains(key)) return;
    const TypeInfo* type = TypeWithInlineField(key);
    if (!type) item.Fail(fmt::format("an object has no key '{}'", key));
    FieldsOf(object, *type, item).Set(key, item);
}

void SceneBuilder::AddListedComponent(SceneObject& object, const DataNode& entry) {
    if (!entry.IsMap() || entry.Items().size() != 1) entry.Fail("expected one class and its fields");
    const DataNode& fields = entry.Items().front();
    const TypeInfo* type = TypeInfo::Find(fields.Key());
    if (!type) entry.Fail(fmt::format("unknown class '{}'", fields.Key()));

    // A class that is listed twice gives two components.
    const auto isTwin = [&](const std::shared_ptr<Component>& component) {
        // Stored fields carry the class as their key once a listed entry has been merged in. A
        // component made earlier by an inline field or a passing parent lacks it, so the first
        // listing fills that one in instead of adding another.
        const auto unread = m_unreadOf.find(component.get());
        return unread != m_unreadOf.end() && m_unread[unread->second].fields.Key() == fields.Key();
    };
    if (std::ranges::any_of(object.Components(), isTwin)) {
        const auto twin = std::dynamic_pointer_cast<Component>(type->Create());
        object.Attach(twin);
        m_unreadOf.emplace(twin.get(), m_unread.size());
        m_unread.push_back({twin, fields, true});
        return;
    }
    DataNode& unread = FieldsOf(object, *type, entry);
    DataNode merged = fields;
    // Fields that were set earlier win over the listed ones: {a: 1, b: 2} merged with an earlier
    // {b: 3} gives {a: 1, b: 3}.
    for (const auto& earlier : unread.Items()) merged.Set(earlier.Key(), earlier);
    unread = std::move(merged);
}

// Finds or makes the component of exactly this type, a subclass not counting, and returns its
// gathered fields. Use the reference before another component is noted, because `m_unread` may
// move its elements when it grows.
DataNode& SceneBuilder::FieldsOf(SceneObject& object, const TypeInfo& type, const DataNode& place) {
    const auto isOfType = [&](const auto& component) { return &component->GetType() == &type; };
    const auto existing = std::ranges::find_if(object.Components(), isOfType);
    const bool isNew = existing == object.Components().end();
    const auto component = isNew ? std::dynamic_pointer_cast<Component>(type.Create()) : *existing;
    if (!component) place.Fail(fmt::format("{} is not a component that can be made", type.Name()));
    if (isNew) object.Attach(component);

    if (const auto unread = m_unreadOf.find(component.get()); unread != m_unreadOf.end())
        return m_unread[unread->second].fields;
    m_unreadOf.emplace(component.get(), m_unread.size());
    return m_unread.emplace_back(component, DataNode().At(place), isNew).fields;
}

void SceneBuilder::Finish() {
    for (Unread& unread : m_unread) {
        Try([&] {
            Component& component = *unread.component;
            if (const DataNode* enabled = unread.fields.Find("enabled")) component.SetEnabled(enabled->AsBool());
            // Taken out because it was applied above and is not for the type's own reader.
            unread.fields.Erase("enabled");
            // The cast to void* gives the address of the complete object, whichever base the
            // reference is to.
            component.GetType().Read(dynamic_cast<void*>(&component), unread.fields, {&component.Object(), m_roots},
                                     unread.isNew);
        });
    }
    // Notices wait until the fields of all components are read, since one component may look at
    // another. They can fail as well, hence the second check below.
    if (m_errors.empty()) {
        for (const Unread& unread : m_unread) Try([&] { NotifyLoaded(*unread.component, unread.fields); });
    }
    if (m_errors.empty()) return;
    for (const auto& root : m_roots) root->DestroyImmediate();
    throw ContentError(fmt::format("{}", fmt::join(m_errors, "\n")));
}

// Calls nest, and the innermost one catches, so a bad key costs just itself while the rest of the
// object is still built. Exceptions other than ContentError pass through.
void SceneBuilder::Try(const std::function<void()>& work) {
    try {
        work();
    } catch (const ContentError& error) {
        m_errors.emplace_back(error.what());
    }
}
