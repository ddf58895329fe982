#pragma once

#include "lib/text/layout/TextSource.h"

/// Measuring a text, and choosing the size and width at which it sits best in its box.
namespace Ombrel::UI::TextFitting {

/// The width of the widest paragraph without wrapping, and the height once wrapped to the box (if it wraps).
Vec2 CalculateDimension(const TextSource& source, int fontSize);

/// The largest size between the settings' limits at which the text fits without breaking a word.
int CalculateBestFitFontSize(const TextSource& source);

/// A width to wrap at, no more than the box's, that leaves no paragraph with a very short last line.
float CalculateUnruntWidth(const TextSource& source);

}  // namespace Ombrel::UI::TextFitting
