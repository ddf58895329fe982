#pragma once

#include "lib/text/unicode/BidiContext.h"
#include "lib/text/unicode/BidiMode.h"

#include <string>
#include <string_view>

/// Resolves the embedding level of every position of a text, by a reduced form of the Unicode Bidirectional Algorithm
/// (UAX #9). It departs from the standard on purpose, and translations are written with that in mind:
///  - there are no explicit embeddings, overrides or isolates, so a paragraph is one run sequence;
///  - a neutral looks only at its immediate neighbours;
///  - a terminator such as "%" joins a number at any distance;
///  - numbers inside brackets do not decide their direction, and only paired brackets are mirrored.
namespace Ombrel::UI::BidiEmbedding {

/// Copies `text` into the context and, unless the mode is `Off`, shapes and resolves it paragraph by paragraph.
void ProcessRTL(std::u16string_view text, Localisation::BidiMode bidiMode, bool arabicReformatting,
                BidiContext& context);

/// Resolves the whole of `text` as one paragraph, whose level its first strong character gives. Returns that level.
int8_t ResolveParagraph(std::u16string_view text, BidiContext& context, bool arabicReformatting = false);

/// Resolves one paragraph whose positions are already classified. Returns `paragraphLevel`.
int8_t ResolveParagraph(BidiContextSegment paragraph, int8_t paragraphLevel);

/// 1 when the first strong character runs right to left, otherwise 0.
int8_t FindParagraphLevel(const BidiContext& context);

/// A name or other outside text, such as a club's, marked so that it reads in its own direction, numbers and spaces
/// included, wherever it is put into a text of either direction. With no letter it is returned as it stands.
std::string KeepOwnDirection(std::string_view text);

bool CheckForRTLChars(std::u16string_view text);
bool CheckForRTLChars(BidiContextSegment segment);

}  // namespace Ombrel::UI::BidiEmbedding
