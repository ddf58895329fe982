/*
 * Turns the manifest into JSON and back, as one object with a hash and a list of dependencies
 * under each bundle's name, and answers lookups from the map.
 */
#include "engine/bundles/BundleManifest.h"

#include "engine/base/Json.h"

std::optional<BundleManifest> BundleManifest::FromJson(std::string_view text) {
    const auto json = Json::Parse(text);
    if (!json.IsObject()) return std::nullopt;
    BundleManifest manifest;
    for (const auto& [name, fields] : json.AsObject()) {
        // The entry is made before its fields are read, so a bundle with no dependencies is still
        // known.
        auto& entry = manifest.bundles[name];
        entry.hash = fields["hash"].StringOr();
        for (const auto& dependency : fields["dependencies"].Elements())
            entry.dependencies.push_back(dependency.StringOr());
    }
    return manifest;
}

std::string BundleManifest::ToJson() const {
    Json json = Json::Object();
    for (const auto& [name, entry] : bundles)
        json[name] = Json::Object{{"hash", entry.hash}, {"dependencies", entry.dependencies}};
    return json.Dump();
}

std::string BundleManifest::GetAssetBundleHash(const std::string& name) const {
    return bundles.contains(name) ? bundles.at(name).hash : "";
}

std::vector<std::string> BundleManifest::GetAllDependencies(const std::string& name) const {
    // The list is given as stored. Nothing is followed here, so indirect dependencies must already
    // be in it.
    return bundles.contains(name) ? bundles.at(name).dependencies : std::vector<std::string>();
}
