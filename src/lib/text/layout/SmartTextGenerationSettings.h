#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Maths.h"
#include "engine/text/Font.h"
#include "engine/text/TextAnchor.h"
#include "lib/text/unicode/BidiMode.h"

#include <memory>

namespace Ombrel::UI {

enum class HorizontalWrapMode { Wrap, Overflow, Clip, Ellipsis };
VELMORA_ENUM(HorizontalWrapMode, Wrap, Overflow, Clip, Ellipsis)

enum class VerticalWrapMode { Truncate, Overflow };
VELMORA_ENUM(VerticalWrapMode, Truncate, Overflow)

/// Everything but the text and its images that decides a layout. Lengths are in pixels.
struct SmartTextGenerationSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Colour color{1, 1, 1, 1};
    float outlineWidth = 0;
    bool richText = true;
    Localisation::BidiMode bidiMode = Localisation::BidiMode::Off;

    Vec2 generationExtents{};  ///< The box.
    Vec2 pivot{};              ///< The point of the box that is the origin, from 0 to 1 on each axis.
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    bool alignByGeometry = false;  ///< Align lines by their ink instead of their advances.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    float characterSpacing = 0;  ///< A fraction of the font size.

    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    /// Wrap earlier when a paragraph's last line would be no longer than `unruntRatio` of the box.
    bool unruntWordFit = false;
    float unruntRatio = 0.2f;

    bool operator==(const SmartTextGenerationSettings&) const = default;
};

}  // namespace Ombrel::UI
