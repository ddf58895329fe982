#include "lib/text/unicode/DevanagariReordering.h"

#include <algorithm>

namespace Ombrel::UI::DevanagariReordering {
namespace {

constexpr char16_t VowelSignI = u'\u093F';
constexpr char16_t Nukta = u'\u093C';
constexpr char16_t Virama = u'\u094D';

bool IsConsonant(char16_t unit) {
    return (unit >= u'\u0915' && unit <= u'\u0939') || (unit >= u'\u0958' && unit <= u'\u095F') ||
           (unit >= u'\u0978' && unit <= u'\u097F');
}

/// Where the consonant that ends just before `end` begins, or `end` when there is none.
size_t ConsonantStart(const std::u16string& text, size_t end) {
    size_t start = end;
    if (start > 0 && text[start - 1] == Nukta) --start;
    return start > 0 && IsConsonant(text[start - 1]) ? start - 1 : end;
}

}  // namespace

void MovePreBaseVowels(std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != VowelSignI) continue;
        size_t start = ConsonantStart(text, i);
        if (start == i) continue;
        // For U+0915 U+094D U+0937 U+093F the sign is at 3 and `start` at 2; the virama at 1 joins
        // the consonant at 0, so `start` becomes 0.
        while (start > 0 && text[start - 1] == Virama) {
            const size_t joined = ConsonantStart(text, start - 1);
            // A virama with no consonant before it joins nothing, so the cluster begins after it.
            if (joined == start - 1) break;
            start = joined;
        }
        // Position `i` now holds a unit already passed, so the sign is not met again.
        std::rotate(text.begin() + static_cast<std::ptrdiff_t>(start), text.begin() + static_cast<std::ptrdiff_t>(i),
                    text.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
}

}  // namespace Ombrel::UI::DevanagariReordering
