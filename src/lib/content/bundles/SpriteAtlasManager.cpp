/*
 * Answers atlas requests from a map that holds one task per atlas name. The first request for a
 * name starts a load, which picks the bundle, waits for it and fetches the atlas; each request
 * then awaits the stored task and passes its result to the callback. Engine requests are
 * subscribed to between OnEnable and OnDisable.
 */
#include "lib/content/bundles/SpriteAtlasManager.h"

#include "engine/assets/Type.h"
#include "lib/content/bundles/AssetBundleManager.h"
#include "lib/content/bundles/BundleBuildConfig.h"
#include "lib/core/logging/Log.h"

using namespace Ombrel::AssetBundles;

namespace {

constexpr LogCategory UI{"UI"};

// An error counts as an answer too, or a failed bundle would be waited for forever. Without a
// manager the wait goes on.
bool HasLoadedOrFailed(const std::string& bundle) {
    const auto* manager = AssetBundleManager::Instance();
    std::string error;
    return manager && (manager->GetLoadedAssetBundle(bundle, &error) || !error.empty());
}

}  // namespace

VELMORA_TYPE(SpriteAtlasManager)

void SpriteAtlasManager::RequestAtlas(const std::string& atlasName, const SpriteAtlas::Delivery& callback) {
    auto& atlas = m_atlasMap[atlasName];
    if (!atlas) atlas = LoadSpriteAtlasFromAssetBundle(atlasName);
    Deliver(atlas, callback);
}

void SpriteAtlasManager::OnEnable() {
    SpriteAtlas::OnRequested().Subscribe(this, &SpriteAtlasManager::RequestAtlas);
}

void SpriteAtlasManager::OnDisable() {
    SpriteAtlas::OnRequested().Unsubscribe(this);
}

// The name is taken by value because the coroutine still needs it after it has been suspended.
SpriteAtlasManager::AtlasTask SpriteAtlasManager::LoadSpriteAtlasFromAssetBundle(std::string atlasName) {
    auto bundle = BundleBuildConfig::GetOrCreateSettings()->BundleOf(BundledAsset<SpriteAtlas>::Path(atlasName));
    if (bundle.empty()) bundle = UI_TEXTURES_ASSET_BUNDLE_NAME;
    co_await WaitUntil([bundle] { return HasLoadedOrFailed(bundle); });

    Log::Info(UI, "Loading SpriteAtlas from {0} asset bundle: {1}", bundle, atlasName);
    const auto operation = AssetBundleManager::Instance()->LoadAssetAsync<SpriteAtlas>(bundle, atlasName);
    co_await operation;
    if (!operation->GetAsset())
        Log::Error(UI, "Loading SpriteAtlas from {0} asset bundle failed: {1}", bundle, atlasName);
    co_return operation->GetAsset();
}

Task<> SpriteAtlasManager::Deliver(AtlasTask atlas, SpriteAtlas::Delivery callback) {
    callback(co_await atlas);
}
