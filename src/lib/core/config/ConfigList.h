#pragma once

#include "engine/assets/Assets.h"

namespace Ombrel::Core {

using ConfigList = std::vector<std::shared_ptr<Asset>>;

/// The first entry that is a `T`, or null.
template <class T>
std::shared_ptr<T> FindConfig(const ConfigList& configs) {
    for (const auto& config : configs) {
        if (auto match = std::dynamic_pointer_cast<T>(config)) return match;
    }
    return nullptr;
}

/// Fills `cache` at first use with the named asset, or with an empty one when there is none.
template <class T>
T* LoadConfigOnce(std::shared_ptr<T>& cache, std::string_view name) {
    if (!cache && Assets::HasData(name)) cache = std::dynamic_pointer_cast<T>(Assets::LoadDataAsset(std::string(name)));
    if (!cache) cache = std::make_shared<T>();
    return cache.get();
}

}  // namespace Ombrel::Core
