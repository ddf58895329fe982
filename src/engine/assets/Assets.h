#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/TypeInfo.h"

/// Named assets, loaded once and shared. A name is the path under assets/ without its extension ("config/Palette").
///
/// A data asset is a YAML file with a `class` and that class's fields; its class derives from `Asset`. Any other kind
/// of asset has a `static std::shared_ptr<T> LoadAsset(const std::string& name)`, which must work without a graphics
/// context and throws a `ContentError` for an unknown name. A class with a `static constexpr std::string_view Folder`
/// is named from that folder on.
class Asset : public Described {
public:
    /// Without its folders; empty for an asset that was not loaded by name.
    const std::string& AssetName() const { return m_assetName; }
    void SetAssetName(std::string name) { m_assetName = std::move(name); }

private:
    std::string m_assetName;
};

namespace Assets {

bool HasData(std::string_view name);
/// The baked form of any YAML file that the bake assembles.
std::shared_ptr<const DataNode> ReadData(const std::string& name);
std::shared_ptr<Described> LoadDataAsset(const std::string& name);
std::shared_ptr<void> LoadCached(const std::type_info& type, const std::string& name,
                                 std::shared_ptr<void> (*load)(const std::string&));
[[noreturn]] void ThrowWrongClass(const std::string& name, const Described& asset, const std::type_info& wanted);

template <class T>
std::string FullName(std::string_view name) {
    if constexpr (requires { T::Folder; }) {
        const std::string prefix = std::string(T::Folder) + '/';
        if (!name.starts_with(prefix)) return prefix + std::string(name);
    }
    return std::string(name);
}

/// Throws a `ContentError` when there is no such asset, or it is of another class.
template <class T>
std::shared_ptr<T> Load(std::string_view name) {
    const std::string fullName = FullName<T>(name);
    if constexpr (requires { T::LoadAsset(fullName); }) {
        const auto load = [](const std::string& name) -> std::shared_ptr<void> {
            return std::const_pointer_cast<std::remove_const_t<T>>(T::LoadAsset(name));
        };
        return std::static_pointer_cast<T>(LoadCached(typeid(T), fullName, load));
    } else {
        const auto asset = LoadDataAsset(fullName);
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed) ThrowWrongClass(fullName, *asset, typeid(T));
        return typed;
    }
}

bool IsCached(const std::type_info& type, const std::string& name);

/// Whether an asset that its class loads itself, such as a model, is loaded and not yet forgotten.
template <class T>
bool IsLoaded(std::string_view name) {
    return IsCached(typeid(T), FullName<T>(name));
}

/// Null instead of an exception.
template <class T>
std::shared_ptr<T> TryLoad(std::string_view name) {
    try {
        return Load<T>(name);
    } catch (const ContentError&) {
        return nullptr;
    }
}

/// A prefab by its name under assets/prefabs: a tree of objects that never wakes and exists to be cloned.
Handle<SceneObject> LoadPrefab(std::string_view name);

/// A colour of config/Palette, optionally with an alpha: "ink", "dimmer 0.6".
Colour NamedColour(const DataNode& name);

/// Forgets the assets that nobody else holds.
void UnloadUnused();

}  // namespace Assets
