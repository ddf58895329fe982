#pragma once

#include "lib/text/layout/CharacterStream.h"

#include <functional>
#include <span>

// The two ways of breaking a text into lines. Each hands its lines, in order, to a callback that measures or draws
// them.

namespace Ombrel::UI {

enum class LayoutMode {
    LayoutOnly,  ///< Measure: nothing is clipped.
    BestFit,     ///< Probe a size: having to break inside a word gives one line of infinite height.
    Rendering,
};

struct TextLine {
    std::span<const CharData> Characters;  ///< In reading order; valid during the callback.
    int End = 0;                           ///< One past the line's last position in the text.
    float Width = 0;
    float Height = 0;
    bool WasCut = false;  ///< Its end was clipped, or replaced by an ellipsis.
};

/// Returns false to stop the walk.
using ProcessLineDelegate = std::function<bool(const TextLine&)>;

/// Whether a length is more than the room for it. A box that was sized to its text comes back from canvas units a
/// rounding error short, and must still hold it.
constexpr bool Exceeds(float length, float room) {
    return length > room + 0.01f;
}

/// One line for each paragraph. When rendering, `Clip` and `Ellipsis` cut the lines that are wider than the box.
void TextWalker(const TextSource& source, int baseFontSize, LayoutMode layoutMode,
                const ProcessLineDelegate& processLine);

/// Wraps at spaces, tabs and zero-width spaces; a word wider than `width` is broken wherever it reaches the edge.
void TextWalkerWordWrap(const TextSource& source, int baseFontSize, float width, LayoutMode layoutMode,
                        const ProcessLineDelegate& processLine);

}  // namespace Ombrel::UI
