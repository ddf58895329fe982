#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

/// For each bundle of a build: the hash of its contents, and every bundle that it depends on, directly or not.
struct BundleManifest {
    struct Entry {
        std::string hash;
        std::vector<std::string> dependencies;
    };

    /// None unless the text is a manifest.
    static std::optional<BundleManifest> FromJson(std::string_view text);
    std::string ToJson() const;

    /// Both are empty for an unknown bundle.
    std::string GetAssetBundleHash(const std::string& name) const;
    std::vector<std::string> GetAllDependencies(const std::string& name) const;

    std::map<std::string, Entry> bundles;
};
