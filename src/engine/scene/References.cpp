/*
 * Finds the object or component that a path in content points at. Resolve splits off an optional
 * class, Search widens the scope step by step until something matches, and TheOnly turns none or
 * several into an error at that place in the data. Nearest does without a path, and
 * Values::ReadReference decides whether to look in the current file or in a prefab.
 */
#include "engine/scene/References.h"

#include <fmt/format.h>

#include "engine/scene/Component.h"

namespace References {
namespace {

using Matches = std::vector<Tracked*>;

// Gives at most one match for an object: itself, or else its first component that passes. Two
// fitting components on one object are therefore not ambiguous to callers that go through here.
Tracked* MatchOn(SceneObject* object, const Filter& filter) {
    if (!object) return nullptr;
    if (filter(*object)) return object;
    for (const auto& component : object->Components()) {
        if (filter(*component)) return component.get();
    }
    return nullptr;
}

void AddMatches(const std::vector<Handle<SceneObject>>& objects, const Filter& filter, Matches& matches) {
    for (const auto& object : objects) {
        if (Tracked* match = MatchOn(object.Get(), filter)) matches.push_back(match);
    }
}

Matches MatchesUnder(SceneObject& scope, const std::string& path, const Filter& filter) {
    Matches matches;
    AddMatches({scope.Find(path)}, filter, matches);
    // The search by path end is tried when the exact path gave nothing that passes, so a deeper
    // namesake cannot make an exact path ambiguous.
    if (matches.empty()) AddMatches(scope.FindAll(path), filter, matches);
    return matches;
}

Matches MatchesInFile(const ReadContext& context, const std::string& path, const Filter& filter) {
    Matches matches;
    for (const auto& root : context.roots) {
        if (root->Name() == path) AddMatches({root.get()}, filter, matches);
        // A path may begin with the root's own name: for a root `Menu`, `Menu/Label` is looked up
        // as `Label` inside it.
        if (path.starts_with(root->Name() + '/'))
            AddMatches({root->Find(path.substr(root->Name().size() + 1))}, filter, matches);
    }
    if (!matches.empty()) return matches;
    for (const auto& root : context.roots) AddMatches(root->FindAll(path), filter, matches);
    return matches;
}

Matches Search(const std::string& path, const ReadContext& context, const Filter& filter) {
    Matches matches;
    if (!context.object) return matches;
    // These two name one object each, so the search does not widen when that object has no match.
    if (path == "." || path == "..") {
        AddMatches({path == "." ? context.object : context.object->Parent()}, filter, matches);
        return matches;
    }
    // Stops at the first scope with any match, even with several; TheOnly then reports the
    // ambiguity instead of looking further up.
    for (SceneObject* scope = context.object; scope && matches.empty(); scope = scope->Parent()) {
        matches = MatchesUnder(*scope, path, filter);
    }
    return matches.empty() ? MatchesInFile(context, path, filter) : matches;
}

Tracked& TheOnly(const Matches& matches, const DataNode& place, std::string_view description) {
    if (matches.empty()) place.Fail(fmt::format("there is no {}", description));
    if (matches.size() > 1) place.Fail(fmt::format("there is more than one {}: give more of its path", description));
    return *matches.front();
}

}  // namespace

bool IsOfClass(Tracked& candidate, std::string_view className) {
    const auto* described = dynamic_cast<Described*>(&candidate);
    return described && described->GetType().IsA(className);
}

Tracked& Resolve(const DataNode& path, const ReadContext& context, const Filter& filter, std::string_view wanted) {
    const std::string& text = path.AsString();
    // `Footer/Label:Button` gives the path `Footer/Label` and the class `Button`. Without a colon,
    // substr(0, npos) keeps the whole text.
    const size_t colon = text.find(':');
    const auto passes = [&](Tracked& candidate) {
        return filter(candidate) && (colon == std::string::npos || IsOfClass(candidate, text.substr(colon + 1)));
    };
    return TheOnly(Search(text.substr(0, colon), context, passes), path, fmt::format("{} at '{}'", wanted, text));
}

Tracked& Nearest(const DataNode& place, const ReadContext& context, const Filter& filter, std::string_view wanted) {
    for (SceneObject* object = context.object; object; object = object->Parent()) {
        if (Tracked* match = MatchOn(object, filter)) return *match;
    }
    Matches matches;
    // Here components are counted one by one, inactive ones included, so two that fit are
    // ambiguous even on the same object.
    for (const auto& root : context.roots) {
        for (const auto& component : root->GetComponentsInChildren<Component>(Inactive::Include)) {
            if (filter(*component)) matches.push_back(component.Get());
        }
    }
    return TheOnly(matches, place, wanted);
}

}  // namespace References

Tracked& Values::ReadReference(const DataNode& node, const ReadContext& context, TypeTest isWanted,
                               const std::type_info& wanted) {
    if (!node.IsMap()) return References::Resolve(node, context, isWanted, ShortTypeName(wanted));

    node.AllowOnly({"prefab"});
    const std::string& name = node.Require("prefab").AsString();
    if (!Assets::HasData("prefabs/" + name)) node.Fail(fmt::format("there is no prefab '{}'", name));
    // The prefab's root serves as the context's object, so "." picks that root or its first
    // component of the wanted type.
    return References::Resolve(DataNode(".").At(node), {Assets::LoadPrefab(name).Get()}, isWanted,
                               ShortTypeName(wanted));
}
