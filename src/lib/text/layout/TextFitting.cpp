/*
 * Measures a text by walking its lines with callbacks that record sizes and draw nothing. From
 * these walks it derives the preferred dimensions, the best font size and a wrap width that avoids
 * short last lines. Nothing is kept between calls, and each trial size or width walks the text
 * anew.
 */
#include "lib/text/layout/TextFitting.h"

#include "lib/text/layout/TextWalker.h"

#include <algorithm>
#include <cmath>

namespace Ombrel::UI::TextFitting {
namespace {

/// Adds up the lines of a walk.
struct Extent {
    float LineSpacing;
    Vec2 Size{};
    bool HasLines = false;

    // Callers pass the object through `std::ref`, so that the sums end up in their own copy.
    bool operator()(const TextLine& line) {
        Size.x = std::max(Size.x, line.Width);
        // Spacing applies from the second line on: two lines of 20 at spacing 1.5 make 50. An
        // infinite height is added as it is, because a spacing of 0 would turn it into NaN.
        Size.y += HasLines && std::isfinite(line.Height) ? LineSpacing * line.Height : line.Height;
        HasLines = true;
        return true;
    }
};

float WrappedHeight(const TextSource& source, int fontSize, LayoutMode layoutMode) {
    Extent extent{source.Settings.lineSpacing};
    TextWalkerWordWrap(source, fontSize, source.Settings.generationExtents.x, layoutMode, std::ref(extent));
    return extent.Size.y;
}

/// Text that never wraps grows in step with its size, so one measurement is enough.
int ScaleToFit(const TextSource& source) {
    const SmartTextGenerationSettings& settings = source.Settings;
    // Sizes 10 to 40 give a probe of 25. If the text is then 250 wide in a box of 100, the width
    // allows 25 * (100 / 250) = 10. The tighter axis decides, and an axis that measures nothing
    // sets no limit.
    const int probe = (settings.resizeTextMinSize + settings.resizeTextMaxSize + 1) / 2;
    const Vec2 measured = CalculateDimension(source, probe);
    auto size = static_cast<float>(settings.resizeTextMaxSize);
    for (const int axis : {0, 1}) {
        if (measured[axis] > 0) {
            size = std::min(size, static_cast<float>(probe) * (settings.generationExtents[axis] / measured[axis]));
        }
    }
    return static_cast<int>(std::max(size, 0.0f));
}

std::optional<float> GetSmallestCharWidth(const TextSource& source) {
    std::optional<float> smallest;
    CharacterStream stream(source, source.Settings.fontSize);
    while (const auto token = stream.GetNextChar()) {
        if (const auto character = stream.Measure(*token); character && character->Advance > 0) {
            smallest = std::min(smallest.value_or(character->Advance), character->Advance);
        }
    }
    return smallest;
}

/// The shortest of the lines that come last or before an empty line, when wrapped at `width`.
float WorstOrphanWidth(const TextSource& source, float width) {
    // Starting from the box width means that a text without short last lines counts as full.
    float worstOrphanWidth = source.Settings.generationExtents.x;
    float lastLineWidth = worstOrphanWidth;
    const auto endParagraph = [&] {
        if (lastLineWidth > 0) {
            worstOrphanWidth = std::min(worstOrphanWidth, lastLineWidth);
        }
    };
    TextWalkerWordWrap(source, source.Settings.fontSize, width, LayoutMode::LayoutOnly, [&](const TextLine& line) {
        // Lines of 180, 30, 0 and 150 in a box of 200 end paragraphs at 30 and 150, so the result
        // is 30.
        if (line.Width == 0) {
            endParagraph();
        }
        lastLineWidth = line.Width;
        return true;
    });
    endParagraph();
    return worstOrphanWidth;
}

}  // namespace

Vec2 CalculateDimension(const TextSource& source, int fontSize) {
    Extent extent{source.Settings.lineSpacing};
    TextWalker(source, fontSize, LayoutMode::LayoutOnly, std::ref(extent));
    if (source.Settings.horizontalOverflow == HorizontalWrapMode::Wrap) {
        // The width stays that of the unwrapped lines; only the height depends on wrapping.
        extent.Size.y = WrappedHeight(source, fontSize, LayoutMode::LayoutOnly);
    }
    return extent.Size;
}

int CalculateBestFitFontSize(const TextSource& source) {
    const SmartTextGenerationSettings& settings = source.Settings;
    if (settings.horizontalOverflow == HorizontalWrapMode::Overflow) {
        return ScaleToFit(source);
    }

    // The smallest size is the answer when nothing fits.
    int best = settings.resizeTextMinSize;
    for (int low = best, high = settings.resizeTextMaxSize; low <= high;) {
        // A binary search, which relies on the height growing with the size. From 10 to 40 it
        // tries 25 first, then 33 if that fits.
        const int middle = (low + high + 1) / 2;
        if (Exceeds(WrappedHeight(source, middle, LayoutMode::BestFit), settings.generationExtents.y)) {
            high = middle - 1;
        } else {
            best = middle;
            low = middle + 1;
        }
    }
    return best;
}

float CalculateUnruntWidth(const TextSource& source) {
    const float boxWidth = source.Settings.generationExtents.x;
    const auto step = source.Settings.font ? GetSmallestCharWidth(source) : std::nullopt;
    const float limit = std::trunc(boxWidth * (1 - source.Settings.unruntRatio));
    float width = boxWidth;
    // A box of 200 and a ratio of 0.2 give trials from 200 down to just above 160, until the
    // shortest last line is wider than 40. The step is always positive, so the loop ends; without
    // one the box width stands.
    for (float trial = std::trunc(boxWidth); step && trial > limit; trial -= *step) {
        width = trial;
        if (WorstOrphanWidth(source, width) / boxWidth > source.Settings.unruntRatio) {
            break;
        }
    }
    return width;
}

}  // namespace Ombrel::UI::TextFitting
