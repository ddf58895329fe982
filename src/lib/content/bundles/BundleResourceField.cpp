#include "lib/content/bundles/BundleResourceField.h"

#include "engine/base/Statics.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "lib/content/bundles/AssetBundleManager.h"
#include "lib/content/bundles/BundleBuildConfig.h"
#include "lib/content/bundles/LogID.h"

namespace Ombrel::AssetBundles {
namespace {

template <class T>
struct AssetReference {
    int ReferenceCount = 0;
    typename BundledAsset<T>::Reference Resource;
    Task<> loading;
};

template <class T>
AssetReference<T>& SharedReference(const BundleResourceField<T>& field) {
    static Resettable<std::map<std::string, AssetReference<T>>> sharedReferences;
    return (*sharedReferences)[BundledAsset<T>::Path(field.AssetName())];
}

/// `format` takes the part's name, the asset's name and the bundle's name.
template <class T>
std::string Describe(std::string_view format, const BundleResourceField<T>& field) {
    const auto& name = field.AssetName();
    const auto hash = name.find('#');
    return Format(format, hash == std::string::npos ? "" : name.substr(hash + 1), name.substr(0, hash),
                  field.AssetBundleName());
}

template <class T>
Task<> LoadShared(BundleResourceField<T> field) {
    typename BundledAsset<T>::Reference asset;
    auto* manager = AssetBundleManager::Instance();
    if (const auto bundle = field.AssetBundleName(); manager && !bundle.empty()) {
        const AssetBundleManager::LoadCounterScope loading(*manager);
        const auto operation = manager->LoadAssetAsync<T>(bundle, field.AssetName());
        if (!operation) co_return;
        co_await operation;
        asset = operation->GetAsset();
    } else {
        asset = TryLoadBundled<T>(field.AssetName());
    }

    auto& shared = SharedReference(field);
    if (shared.ReferenceCount == 0) co_return;
    shared.Resource = asset;
    if (!asset)
        Log::Error(LogID::ASSET_MANAGER, Describe("Unable to load asset from asset bundle! {0}.{1}.{2}", field));
}

/// Each holder gets a task of its own, so that cancelling it leaves the others' load alone.
Task<> Follow(Task<> task) {
    if (task) co_await task;
}

}  // namespace

template <class T>
BundleResourceField<T> BundleResourceField<T>::FromData(const DataNode& node) {
    BundleResourceField field(node.AsString());
    try {
        if (field.IsValid() && IsCheckingContent()) BundledAsset<T>::Load(field.AssetName());
    } catch (const ContentError& error) {
        node.Fail(error.what());
    }
    return field;
}

template <class T>
std::string BundleResourceField<T>::AssetBundleName() const {
    return BundleBuildConfig::GetOrCreateSettings()->BundleOf(BundledAsset<T>::Path(m_assetName));
}

template <class T>
std::string BundleResourceField<T>::ToString() const {
    return IsValid() ? Describe("Resource Target: {0}:{1} from assetbundle: {2}", *this) : "Invalid Resource Target";
}

template <class T>
Task<> BundleResourceField<T>::Load() const {
    if (!IsValid()) return Follow({});
    auto& shared = SharedReference(*this);
    ++shared.ReferenceCount;
    if (!shared.Resource && shared.loading.IsComplete()) shared.loading = LoadShared(*this);
    return Follow(shared.loading);
}

template <class T>
void BundleResourceField<T>::Unload() const {
    if (!IsValid()) return;
    auto& shared = SharedReference(*this);
    if (shared.ReferenceCount == 0) {
        Log::Error(LogID::ASSET_MANAGER,
                   Describe("Attempted to unload an asset that below 0 references! {0}.{1}.{2}", *this));
    } else if (--shared.ReferenceCount == 0) {
        shared.Resource = nullptr;
    }
}

template <class T>
typename BundleResourceField<T>::Reference BundleResourceField<T>::Resource() const {
    return SharedReference(*this).Resource;
}

template <class T>
int BundleResourceField<T>::ReferenceCount() const {
    return SharedReference(*this).ReferenceCount;
}

template class BundleResourceField<Sprite>;
template class BundleResourceField<Texture>;
template class BundleResourceField<SceneObject>;
template class BundleResourceField<Material>;

}  // namespace Ombrel::AssetBundles
