/*
 * Keeps what has been loaded in three maps, so that a second request for a name gets the same
 * shared object. LoadDataAsset takes the decoded node from ReadData, creates the class that the
 * node names and fills in its fields, while kinds that load themselves pass a callback to
 * LoadCached. The cache is itself a holder of each entry, so an asset stays until UnloadUnused
 * finds that nobody else holds it.
 */
#include "engine/assets/Assets.h"

#include <map>
#include <typeindex>

#include <fmt/format.h>

#include "engine/assets/Content.h"
#include "engine/base/Statics.h"

namespace Assets {
namespace {

struct Cache {
    ~Cache() {
        // Data assets may refer to each other in a ring, which would keep them all alive.
        for (const auto& [name, asset] : dataAssets) {
            // The cast to void* yields the start of the whole object, which the upcasts and field
            // addresses of its own class expect. Short forms store nothing and have no operations.
            asset->GetType().ForEachField(dynamic_cast<void*>(asset.get()), [](BoundField field) {
                if (field.info->operations) field.info->operations->clear(field.Address());
            });
        }
    }

    std::map<std::string, std::shared_ptr<const DataNode>> nodes;
    std::map<std::string, std::shared_ptr<Described>> dataAssets;
    // The type belongs to the key because the pointer no longer carries it: Load casts back to T
    // relying on this match.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> others;
};
Resettable<Cache> s_cache;

std::string DataPath(std::string_view name) {
    return fmt::format("{}.data", name);
}

}  // namespace

bool HasData(std::string_view name) {
    return Content::Exists(DataPath(name));
}

std::shared_ptr<const DataNode> ReadData(const std::string& name) {
    if (const auto known = s_cache->nodes.find(name); known != s_cache->nodes.end()) return known->second;
    const auto bytes = Content::TryRead(DataPath(name));
    if (!bytes) throw ContentError(fmt::format("there is no asset '{}'", name));
    return s_cache->nodes[name] = std::make_shared<DataNode>(DataNode::Decode(*bytes));
}

std::shared_ptr<Described> LoadDataAsset(const std::string& name) {
    if (const auto known = s_cache->dataAssets.find(name); known != s_cache->dataAssets.end()) return known->second;

    const auto node = ReadData(name);
    const DataNode& className = node->Require("class");
    const TypeInfo* type = TypeInfo::Find(className.AsString());
    const auto asset = type ? type->Create() : nullptr;
    if (!asset) className.Fail(fmt::format("unknown class '{}'", className.AsString()));
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "config/Palette" gives
    // "Palette".
    if (auto* named = dynamic_cast<Asset*>(asset.get())) named->SetAssetName(name.substr(name.rfind('/') + 1));

    // Listed before its fields are read, so that assets can refer to each other.
    s_cache->dataAssets[name] = asset;
    try {
        LoadFields(*asset, *node);
    } catch (...) {
        // Otherwise the next request would be handed the half-read asset instead of loading it
        // afresh.
        s_cache->dataAssets.erase(name);
        throw;
    }
    return asset;
}

std::shared_ptr<void> LoadCached(const std::type_info& type, const std::string& name,
                                 std::shared_ptr<void> (*load)(const std::string&)) {
    if (const auto known = s_cache->others.find({type, name}); known != s_cache->others.end()) return known->second;
    auto asset = load(name);
    if (!asset) throw ContentError(fmt::format("there is no {} '{}'", ShortTypeName(type), name));
    return s_cache->others[{type, name}] = std::move(asset);
}

bool IsCached(const std::type_info& type, const std::string& name) {
    return s_cache->others.contains({type, name});
}

void ThrowWrongClass(const std::string& name, const Described& asset, const std::type_info& wanted) {
    throw ContentError(fmt::format("'{}' is a {}, not a {}", name, asset.GetType().Name(), ShortTypeName(wanted)));
}

Colour NamedColour(const DataNode& name) {
    const std::string& text = name.AsString();
    const size_t space = text.find(' ');
    const auto palette = ReadData("config/Palette");
    const DataNode* colour = palette->Find(text.substr(0, space));
    if (!colour) name.Fail(fmt::format("'{}' is not a colour of config/Palette", text));
    if (space == std::string::npos) return colour->AsColour();
    // For "dimmer 0.6" the space is at 6, so the key is "dimmer" and the alpha "0.6". At lends the
    // new node the place of the name, so a malformed alpha is reported there.
    return colour->AsColour().WithAlpha(DataNode(text.substr(space + 1)).At(name).AsFloat());
}

void UnloadUnused() {
    // A count of 1 is the cache's own reference. Assets in a ring hold each other above that, so
    // they stay until the cache is destroyed.
    const auto unused = [](const auto& entry) { return entry.second.use_count() == 1; };
    // One asset may be the last holder of another.
    while (std::erase_if(s_cache->dataAssets, unused) + std::erase_if(s_cache->others, unused) > 0) {
    }
    std::erase_if(s_cache->nodes, unused);
}

}  // namespace Assets
