/*
 * Turns a language name into a decoded string table, from built-in content, from a bundle loaded
 * for the purpose, or from a bundle handed in beforehand. The three loaders differ in where the
 * bytes come from and share Decode, which passes a missing file on as an empty result. Callers
 * therefore test for a table and need not know its source.
 */
#include "lib/text/localisation/LocalisationManifest.h"

#include "engine/assets/Content.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/bundles/AssetBundle.h"
#include "lib/content/bundles/AssetBundleManager.h"
#include "lib/content/bundles/AssetBundlePreloadScope.h"

namespace Ombrel::Localisation {

using Definitions::StringTableData;

VELMORA_TYPE(LocalisationAssetManifest)
VELMORA_TYPE(LocalisationDynamicManifest)

void LocalisationManifest::Describe(Type<LocalisationManifest>& type) {
    // An asset that leaves out sortingOrder keeps the member's initial value of 1, while
    // supportedLanguages must be given.
    type.Optional("sortingOrder", &LocalisationManifest::m_sortingOrder)
        .Required("supportedLanguages", &LocalisationManifest::m_supportedLanguages);
}

LocalisationManifest::LoadedData LocalisationManifest::Decode(const std::optional<std::string>& bytes) {
    return bytes ? LoadedData(StringTableData::Decode(*bytes)) : std::nullopt;
}

std::string LocalisationBaseManifest::ResourcePath(std::string_view assetName) {
    return Format("BaseLocalisation/{0}", assetName);
}

std::shared_ptr<LocalisationBaseManifest> LocalisationBaseManifest::LoadResource() {
    const auto manifest = std::make_shared<LocalisationBaseManifest>();
    manifest->SetAssetName("BaseLocalisationManifest");
    // The manifest is plain text with one language to a line. LocalisationSet compares these names
    // exactly, so they must be spelt as the callers of Load spell them.
    manifest->m_supportedLanguages = Strings::Split(Content::Read(ResourcePath(manifest->AssetName())), '\n');
    return manifest;
}

LocalisationManifest::LoadedData LocalisationBaseManifest::Load(std::string_view language) const {
    return Decode(Content::TryRead(ResourcePath(StringTableData::AssetName(language))));
}

Task<LocalisationManifest::LoadedData> LocalisationBaseManifest::LoadAsync(std::string language) {
    co_return Load(language);
}

std::string LocalisationAssetManifest::BundleName(std::string_view language) {
    return Format("loc.{0}", language);
}

std::string LocalisationAssetManifest::AssetPath(std::string_view language) {
    return Format("{0}/{1}", BundleName(language), StringTableData::AssetName(language));
}

// The bundle is requested for this one call, through a scope that carries the bundle's own name.
// If it isn't there after the wait, the result is empty, just as when the table is missing inside
// it.
Task<LocalisationManifest::LoadedData> LocalisationAssetManifest::LoadAsync(std::string language) {
    const auto bundleName = BundleName(language);
    AssetBundles::AssetBundlePreloadScope scope(bundleName);
    scope.AddAssetBundle(bundleName);
    co_await scope.LoadAssetBundles();

    const auto bundle = AssetBundles::AssetBundleManager::Instance()->GetLoadedAssetBundle(bundleName);
    scope.UnloadAssetBundles();
    co_return bundle ? Decode(bundle->Read(AssetPath(language))) : std::nullopt;
}

Task<LocalisationManifest::LoadedData> LocalisationDynamicManifest::LoadAsync(std::string language) {
    // The table is looked up by its bare asset name, without the "loc." folder that
    // LocalisationAssetManifest::AssetPath puts in front. Before Initialise has supplied a bundle,
    // the result is empty.
    co_return m_assetBundle ? Decode(m_assetBundle->Read(StringTableData::AssetName(language))) : std::nullopt;
}

}  // namespace Ombrel::Localisation
