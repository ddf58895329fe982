#pragma once

#include "bake/Bake.h"

namespace Bake {

/// Queues the packing of SVG and PNG files into an atlas. Each becomes a sprite that is named after its file.
void QueueAtlas(Context& context, const std::string& name, const std::vector<std::string>& sources);

}  // namespace Bake
