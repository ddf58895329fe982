#pragma once

#include "engine/base/Files.h"

/// Downloaded bundles in the data folder, by name and hash.
namespace BundleCache {

/// Names and hashes come from servers and go into paths, so nothing here accepts one that could leave its folder.
bool IsSafeName(std::string_view name);

/// Where that version is kept, whether or not it is there. Throws MalformedData for an unsafe name or hash.
Files::Path FileOf(const std::string& name, const std::string& hash);
bool IsVersionCached(const std::string& name, const std::string& hash);
void ClearOtherCachedVersions(const std::string& name, const std::string& hash);

}  // namespace BundleCache
