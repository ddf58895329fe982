#pragma once

#include "lib/text/unicode/UnicodeData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Ombrel::UI {

/// The working buffers of one text, filled by `BidiEmbedding::ProcessRTL` and read while its lines are drawn. Every
/// array is indexed by the text's UTF-16 positions. Its owner reuses it from text to text, so it seldom allocates.
struct BidiContext {
    /// The level of a position that takes no part in resolution, such as a joiner.
    static constexpr int8_t RemovedLevel = -1;

    struct Paragraph {
        int Start = 0;
        int End = 0;  ///< One past the separator that ends it.
        int8_t ParagraphLevel = 0;

        bool operator==(const Paragraph&) const = default;
    };

    /// The level of the paragraph that holds a position; 0 outside the text, or when it is not bidirectional.
    int8_t GetParagraphLevel(int charIndex) const;
    int Length() const { return static_cast<int>(Text.size()); }

    std::u16string Text;  ///< The input, shaped and mirrored in place.
    std::vector<int8_t> EmbeddingLevels;
    std::vector<BidiType> BidiTypes;      ///< As the rules have rewritten them.
    std::vector<BidiType> OriginalTypes;  ///< As the input had them.
    std::vector<Paragraph> Paragraphs;
    bool IsBidi = false;
};

/// The positions [Start, End) of a context.
struct BidiContextSegment {
    BidiContext& Context;
    int Start;
    int End;
};

}  // namespace Ombrel::UI
