#pragma once

#include <string>

#include "engine/render/Image.h"

namespace Bake {

/// A drawn sprite. On the `<svg>` element, `width` and `height` are canvas units, `data-border="left bottom right top"`
/// makes it sliced, and `data-scale` gives the pixels to a unit (1 by default).
struct SvgPicture {
    Image image;
    Vec4 border{0};
    float scale = 1;
};

SvgPicture DrawSvg(const std::string& text, const std::string& file);

}  // namespace Bake
