/*
 * Defines the log category for asset bundle messages.
 */
#pragma once

#include "lib/core/logging/Log.h"

namespace Ombrel::AssetBundles::LogID {

inline constexpr LogCategory ASSET_MANAGER{"AssetBundleManager"};

}  // namespace Ombrel::AssetBundles::LogID
