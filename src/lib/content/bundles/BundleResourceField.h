#pragma once

#include "engine/assets/DataNode.h"
#include "engine/async/Task.h"
#include "engine/base/Handle.h"

class Material;
class SceneObject;
class Sprite;
class Texture;

namespace Ombrel::AssetBundles {

class IBundleResourceField {
public:
    virtual ~IBundleResourceField() = default;

    /// Takes a reference. It ends when the asset is there, or cannot be had; the field itself need not outlive it.
    virtual Task<> Load() const = 0;
    virtual void Unload() const = 0;
};

/// Names an asset without loading it. Fields of one kind that name the same asset share one loaded copy and one count
/// of references. It is authored as the asset's name, and its bundle follows from config/Bundles.
///
/// That bundle must have been asked for, normally by a preload scope. An asset that is in no bundle, and any asset
/// while there is no bundle manager (as in tests and tools), is loaded straight from the content.
template <class T>
class BundleResourceField final : public IBundleResourceField {
public:
    using Reference = std::conditional_t<std::is_same_v<T, SceneObject>, Handle<SceneObject>, std::shared_ptr<T>>;

    BundleResourceField() = default;
    explicit BundleResourceField(std::string assetName) : m_assetName(std::move(assetName)) {}
    static BundleResourceField FromData(const DataNode& node);

    /// One that names nothing loads and unloads nothing.
    bool IsValid() const { return !m_assetName.empty(); }
    const std::string& AssetName() const { return m_assetName; }
    std::string AssetBundleName() const;
    std::string ToString() const;

    Task<> Load() const override;
    void Unload() const override;
    /// Null unless it is loaded.
    Reference Resource() const;
    int ReferenceCount() const;

    bool operator==(const BundleResourceField& other) const { return m_assetName == other.m_assetName; }

private:
    std::string m_assetName;
};

extern template class BundleResourceField<Sprite>;
extern template class BundleResourceField<Texture>;
extern template class BundleResourceField<SceneObject>;
extern template class BundleResourceField<Material>;

}  // namespace Ombrel::AssetBundles

using SpriteResourceField = Ombrel::AssetBundles::BundleResourceField<Sprite>;
using TextureResourceField = Ombrel::AssetBundles::BundleResourceField<Texture>;
using PrefabResourceField = Ombrel::AssetBundles::BundleResourceField<SceneObject>;
using MaterialResourceField = Ombrel::AssetBundles::BundleResourceField<Material>;
