/*
 * Sorts baked files into their bundles, packs them and describes the result in layers. The
 * manifest holds each bundle's hash and dependencies, the catalogue holds the checksums and the
 * manifest's own hash, and a small definition holds the hash of the bundle with the catalogue.
 * Since each layer describes the finished bytes of the one before, the order of building is fixed,
 * and nothing may alter a bundle once it has been hashed. PackStep collects the input from the
 * bake's outputs and writes whatever PackBundles returns.
 */
#include "bake/bundles/BundlePacker.h"

#include <algorithm>

#include "bake/Bake.h"
#include "engine/base/Crypto.h"
#include "engine/base/Format.h"
#include "engine/bundles/BundleManifest.h"

namespace Bake {
namespace {

using namespace Ombrel::AssetBundles;
using Bundle = BundleBuildConfig::Bundle;

std::string HashOf(std::string_view bytes) {
    return Crypto::ToHex(Crypto::Md5(bytes));
}

std::string PackagedPath(std::string_view name) {
    return Format("{0}/{1}", ASSET_BUNDLE_OUTPUT_PATH, name);
}

// A bundle outside the asset packs goes to the common output folder. One that is installed with
// the game is addressed by its bare name, and any other lies in the folder of its pack.
std::string PathOf(const Bundle& bundle) {
    const auto& name = bundle.AssetBundleName;
    if (!HasFlag(bundle.DistributionMethod, BundleDistributionMethod::AssetPack)) return PackagedPath(name);
    if (HasFlag(bundle.DistributionMethod, BundleDistributionMethod::InstallTime)) return name;
    return Format("AssetPacks/{0}/{1}", GetAssetPackNameForBundle(name), name);
}

std::vector<std::string> AllDependencies(const BundleBuildConfig& config, const Bundle& root) {
    std::vector<std::string> names = {root.AssetBundleName};
    // `names` is both the result and the queue, so the loop goes by index and asks for the size
    // each time. If A needs B and C, and B needs C and D, it grows to A, B, C, D and the result is
    // B, C, D. Names already present aren't added again, so a circle of dependencies ends too.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto bundle = std::ranges::find(config.Bundles, names[i], &Bundle::AssetBundleName);
        if (bundle == config.Bundles.end()) {
            throw ContentError(
                Format("{0}: '{1}' depends on '{2}', which is no bundle", config.RESOURCES_PATH, names[0], names[i]));
        }
        for (const auto& name : bundle->Dependencies) {
            if (std::ranges::count(names, name) == 0) names.push_back(name);
        }
    }
    return {names.begin() + 1, names.end()};
}

void PackStep(Context& context) {
    const auto configPath = Format("{0}.data", BundleBuildConfig::RESOURCES_PATH);
    if (context.Outputs(configPath).empty()) return;
    BundleBuildConfig config;
    LoadFields(config, DataNode::Decode(context.ReadOutput(configPath)));

    AssetBundle::FileMap files;
    for (const auto& path : context.Outputs()) {
        // A file that the config gives to no bundle is left out, and its bytes aren't read.
        if (!config.BundleOf(path).empty()) files[path] = context.ReadOutput(path);
    }
    for (const auto& [path, bytes] : PackBundles(config, std::move(files))) context.Write(path, bytes);
}

const Step s_step(Phase::Pack, "bundles", PackStep);

}  // namespace

AssetBundle::FileMap PackBundles(const BundleBuildConfig& config, AssetBundle::FileMap files) {
    std::map<std::string, AssetBundle::FileMap> filesByBundle;
    // The bytes are moved out of `files`, which is why the map is taken by value.
    for (auto& [path, bytes] : files) filesByBundle[config.BundleOf(path)][path] = std::move(bytes);

    AssetBundle::FileMap packed;
    BundleManifest manifest;
    BundleCatalogue catalogue;
    for (const auto& bundle : config.Bundles) {
        // A bundle without files gets an empty map from the lookup and is still packed, so every
        // bundle in the config appears in the manifest and the catalogue.
        const auto& bytes = packed[PathOf(bundle)] = AssetBundle::Pack(filesByBundle[bundle.AssetBundleName]);
        manifest.bundles[bundle.AssetBundleName] = {HashOf(bytes), AllDependencies(config, bundle)};
        catalogue.AssetBundles.emplace_back(bundle).CRC = AssetBundle::CrcOf(bytes);
        auto& largest = catalogue.LargestInMemoryAssetBundle;
        // Only bundles that are loaded into memory count, by their packed size. With two of these
        // at 3 and 5 MB and another bundle of 9 MB, the result is 5 MB.
        if (bundle.LoadInMemory) largest = std::max<int64_t>(largest, std::ssize(bytes));
    }

    const auto& manifestBundle = packed[PackagedPath(PLATFORM_NAME)] =
        AssetBundle::Pack({{MANIFEST_ASSET_NAME, manifest.ToJson()}});
    catalogue.ManifestHash = HashOf(manifestBundle);
    catalogue.ManifestCRC = AssetBundle::CrcOf(manifestBundle);

    const auto managerBundle = AssetBundle::Pack({{ASSET_BUNDLE_MANAGER_ASSET_NAME, catalogue.ToJson()}});
    packed[PackagedPath(ASSET_BUNDLE_MANAGER_BUNDLE_NAME)] = managerBundle;
    // The definition stays plain JSON outside any bundle: it holds the hash of the manager bundle,
    // so it can't be a part of it.
    packed[PackagedPath(ASSET_BUNDLE_MANAGER_DEFINITION_NAME)] =
        ManagerDefinition{HashOf(managerBundle), AssetBundle::CrcOf(managerBundle)}.ToJson();
    return packed;
}

}  // namespace Bake
