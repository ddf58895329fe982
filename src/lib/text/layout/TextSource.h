#pragma once

#include "lib/text/layout/SmartTextGenerationSettings.h"
#include "lib/text/layout/SmartTextParser.h"
#include "lib/text/unicode/BidiContext.h"

#include <memory>
#include <vector>

namespace Ombrel::UI {

class AInlineImageSet;

/// A text made ready for layout: shaped, resolved and parsed. Tag positions index `Bidi.Text`.
struct TextSource {
    SmartTextGenerationSettings Settings;
    std::shared_ptr<const AInlineImageSet> ImageSet;
    BidiContext Bidi;
    std::vector<SmartTextParser::Tag> Tags;
};

}  // namespace Ombrel::UI
