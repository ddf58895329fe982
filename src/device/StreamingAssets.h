#pragma once

#include "engine/base/Files.h"

/// The files that come with the app as they are, such as bundles and sound banks.
namespace Device::StreamingAssets {

/// The baked content's folder, unless another is set.
const Files::Path& Folder();
void SetFolder(Files::Path folder);

}  // namespace Device::StreamingAssets
