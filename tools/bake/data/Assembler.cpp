/*
 * Expands prefab instances recursively into plain object trees. Expand splits an object into its
 * prefab and its changes; Instantiate copies the prefab's body, fills in parameters and expands
 * the result in turn, since a prefab may be built on another; Merge then lays the changes on top.
 * Parameters are taken out of the instance on the way, so Merge sees only real changes. Slots must
 * survive until the whole tree is assembled, because each outer level may still add children
 * through them.
 */
#include "bake/data/Assembler.h"

#include <algorithm>

#include <fmt/format.h>

namespace Bake {
namespace {

// Bounds both the nesting of prefabs in Instantiate and the walk along bases in PassOnParameters,
// so a prefab that leads back to itself cannot loop forever.
constexpr int MaxPrefabDepth = 32;

DataNode& ListAt(DataNode& object, const std::string& key) {
    DataNode* list = object.Find(key);
    return list ? *list : object.Set(key, DataNode(DataNode::Kind::List).At(object));
}

/// Replaces each "$name". What is left without a value is dropped, as is a map whose `if` is empty or false.
std::optional<DataNode> Substitute(const DataNode& node, const DataNode& parameters) {
    if (node.IsScalar()) {
        // Only a scalar that starts with '$' is replaced; a '$' further inside the text stays as
        // it is.
        if (!node.AsString().starts_with('$')) return node;
        const DataNode* value = parameters.Find(node.AsString().substr(1));
        if (!value) node.Fail(fmt::format("'{}' is not among the prefab's params", node.AsString()));
        return value->IsNull() ? std::nullopt : std::optional(*value);
    }
    if (const DataNode* condition = node.Find("if")) {
        // The condition may itself be a parameter, as in `if: $lit`. Any value but a missing one
        // or the word 'false' keeps the map.
        const auto value = Substitute(*condition, parameters);
        if (!value || (value->IsScalar() && value->AsString() == "false")) return std::nullopt;
    }
    // Starting from a copy keeps the node's kind, which decides below whether items are added or
    // set by key.
    DataNode result = node;
    result.MutableItems().clear();
    for (const auto& item : node.Items()) {
        auto value = item.Key() == "if" ? std::nullopt : Substitute(item, parameters);
        if (value && node.IsList()) result.Add(std::move(*value));
        if (value && node.IsMap()) result.Set(item.Key(), std::move(*value));
    }
    return result;
}

// An object with `at` answers to that alone, and its `name` is then ignored.
bool HasName(const DataNode& object, std::string_view name) {
    const DataNode& own = object.Find("at") ? object["at"] : object["name"];
    return own.IsScalar() && own.AsString() == name;
}

struct Match {
    DataNode* parent;
    DataNode* object;
};

// With `anyDepth` the first part of the path may match anywhere below, but the parts after it must
// follow as direct children: 'arm/lamp' finds an 'arm' at any depth with a 'lamp' right under it.
// The matches point into the child lists, so they hold only until those lists change.
void FindMatches(DataNode& object, std::string_view path, bool anyDepth, std::vector<Match>& matches) {
    DataNode* children = object.Find("children");
    if (!children) return;
    const size_t slash = path.find('/');
    for (auto& child : children->MutableItems()) {
        if (HasName(child, path.substr(0, slash))) {
            if (slash == std::string_view::npos)
                matches.push_back({&object, &child});
            else
                FindMatches(child, path.substr(slash + 1), false, matches);
        }
        if (anyDepth) FindMatches(child, path, true, matches);
    }
}

// A path from the object itself wins over deeper matches; the whole tree is searched only when
// there is none. Two matches at the same stage are an error, not a choice of the first.
Match FindDescendant(DataNode& object, const std::string& path, const DataNode& place) {
    std::vector<Match> matches;
    FindMatches(object, path, false, matches);
    if (matches.empty()) FindMatches(object, path, true, matches);
    if (matches.size() != 1) place.Fail(fmt::format("{} objects of the prefab match '{}'", matches.size(), path));
    return matches.front();
}

/// `- Class` is short for `- Class: {}`.
DataNode NormaliseComponent(const DataNode& entry) {
    if (entry.IsMap() && entry.Items().size() == 1) return entry;
    if (!entry.IsScalar()) entry.Fail("expected one class and its fields");
    DataNode component = DataNode().At(entry);
    component.Set(entry.AsString(), DataNode().At(entry));
    return component;
}

// Merges entries by class into the components that were there at the start. Entries compare only
// with those, so two new components of one class are both added. Fields are replaced one by one,
// and each new value replaces the old one whole.
void MergeComponents(DataNode& object, const DataNode& entries) {
    DataNode& list = ListAt(object, "components");
    const size_t inherited = list.Items().size();
    for (const auto& entry : entries.Items()) {
        const DataNode component = NormaliseComponent(entry);
        const DataNode& fields = component.Items().front();
        // Taken anew for each entry, because adding to the list can move its items.
        const auto candidates = std::span(list.MutableItems()).first(inherited);
        const auto same =
            std::ranges::find_if(candidates, [&](const DataNode& other) { return other.Find(fields.Key()); });
        if (same == candidates.end()) {
            list.Add(component);
            continue;
        }
        for (const auto& field : fields.Items()) same->Find(fields.Key())->Set(field.Key(), field);
    }
}

void RemoveSlots(DataNode& object) {
    object.Erase("slot");
    if (DataNode* children = object.Find("children")) std::ranges::for_each(children->MutableItems(), RemoveSlots);
}

}  // namespace

DataNode Assembler::AssembleScene(DataNode scene) const {
    scene.AllowOnly({"objects"});
    for (auto& object : ListAt(scene, "objects").MutableItems()) {
        object = Expand(object, 0);
        RemoveSlots(object);
    }
    return scene;
}

DataNode Assembler::AssemblePrefab(const std::string& name, const DataNode& place) const {
    DataNode instance = DataNode().At(place);
    instance.Set("prefab", DataNode(name).At(place));
    DataNode prefab = Expand(std::move(instance), 0);
    RemoveSlots(prefab);
    return prefab;
}

// The order matters: Instantiate strips the parameters from `object` before Merge applies what is
// left of it.
DataNode Assembler::Expand(DataNode object, int depth) const {
    if (!object.IsMap()) object.Fail("expected an object");
    const DataNode prefab = object["prefab"];
    object.Erase("prefab");
    DataNode result = prefab.IsNull() ? DataNode(DataNode::Kind::Map).At(object) : Instantiate(prefab, object, depth);
    Merge(result, object, depth);
    return result;
}

DataNode Assembler::Instantiate(const DataNode& name, DataNode& instance, int depth) const {
    const DataNode* source = m_findPrefab(name.AsString());
    if (!source) name.Fail(fmt::format("there is no prefab '{}'", name.AsString()));
    if (depth > MaxPrefabDepth) name.Fail(fmt::format("the prefab '{}' contains itself", name.AsString()));

    DataNode body = *source;
    DataNode parameters = body["params"];
    body.Erase("params");
    body.Erase("incomplete");
    // A parameter `size` given as 3 replaces '$size' in the body and is erased from the instance,
    // or Merge would also set it as a field of the object.
    for (const auto& parameter : (*source)["params"].Items()) {
        if (const DataNode* given = instance.Find(parameter.Key())) parameters.Set(parameter.Key(), *given);
        instance.Erase(parameter.Key());
    }
    // Nested instances get their values here, before they are expanded. If the body's own `if`
    // drops it, an empty object remains and still gets a name.
    body = Substitute(body, parameters).value_or(DataNode().At(body));
    // The default name is the last part of the path: 'props/lamp' becomes 'lamp'.
    if (!body.Find("name")) body.Set("name", DataNode(name.AsString().substr(name.AsString().rfind('/') + 1)).At(name));
    PassOnParameters(instance, body);
    return Expand(std::move(body), depth + 1);
}

// Moves parameters of the bases from the instance to the body, which is the instance of its own
// base when Expand reaches it. A missing base just ends the walk, as Instantiate reports it later.
void Assembler::PassOnParameters(DataNode& instance, DataNode& body) const {
    const DataNode* base = &body;
    for (int depth = 0; depth < MaxPrefabDepth && base->Find("prefab"); ++depth) {
        base = m_findPrefab((*base)["prefab"].AsString());
        if (!base) return;
        for (const auto& parameter : (*base)["params"].Items()) {
            if (const DataNode* given = instance.Find(parameter.Key())) body.Set(parameter.Key(), *given);
            instance.Erase(parameter.Key());
        }
    }
}

void Assembler::Merge(DataNode& object, const DataNode& changes, int depth) const {
    // First, so that their paths cannot be confused by the children added below.
    for (const auto& change : changes["overrides"].Items()) Override(object, change, depth);

    // Copied before the loop, since `changes` may set a new slot. Children added here go to the
    // inherited one, and the new one serves the next user.
    const DataNode slot = object["slot"];
    for (const auto& item : changes.Items()) {
        if (item.Key() == "components") {
            MergeComponents(object, item);
        } else if (item.Key() == "children") {
            DataNode& parent = slot.IsNull() ? object : *FindDescendant(object, slot.AsString(), slot).object;
            for (const auto& child : item.Items()) ListAt(parent, "children").Add(Expand(child, depth));
        } else if (item.Key() != "overrides") {
            object.Set(item.Key(), item);
        }
    }
}

// Merging into the match lets an override hold components, children and further overrides of its
// own.
void Assembler::Override(DataNode& object, const DataNode& changes, int depth) const {
    const Match match = FindDescendant(object, changes.Key(), changes);
    if (!changes.IsScalar()) return Merge(*match.object, changes, depth);
    if (changes.AsString() != "remove") changes.Fail("an override is a map of changes, or the word 'remove'");
    auto& siblings = ListAt(*match.parent, "children").MutableItems();
    // The match points into this same list, so the difference of pointers is its index.
    siblings.erase(siblings.begin() + (match.object - siblings.data()));
}

}  // namespace Bake
