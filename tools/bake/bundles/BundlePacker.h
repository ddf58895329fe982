#pragma once

#include "engine/bundles/AssetBundle.h"
#include "lib/content/bundles/BundleBuildConfig.h"

namespace Bake {

/// Packs the files that the config gives to a bundle, and returns every bundle, the manifest, the manager bundle and
/// its definition by their paths in the content folder. Throws a ContentError for a dependency that is no bundle.
AssetBundle::FileMap PackBundles(const Ombrel::AssetBundles::BundleBuildConfig& config, AssetBundle::FileMap files);

}  // namespace Bake
