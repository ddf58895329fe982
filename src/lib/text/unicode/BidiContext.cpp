/*
 * Finds a position's paragraph by binary search, so the paragraphs must stand in text order with
 * rising ends.
 */
#include "lib/text/unicode/BidiContext.h"

#include <algorithm>

namespace Ombrel::UI {

int8_t BidiContext::GetParagraphLevel(int charIndex) const {
    const auto paragraph = std::ranges::upper_bound(Paragraphs, charIndex, {}, &Paragraph::End);
    return paragraph != Paragraphs.end() && paragraph->Start <= charIndex ? paragraph->ParagraphLevel : 0;
}

}  // namespace Ombrel::UI
