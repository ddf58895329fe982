/*
 * Walks the text once from left to right and swaps vowels, tone marks and some consonants for
 * glyphs that fit what they sit on. The character classes choose the case and the glyph maps give
 * the replacement. Some cases rewrite the character before, and later ones look at what earlier
 * ones left, so the direction of the walk matters.
 */
#include "lib/text/localisation/ThaiReformatting.h"

#include <string_view>

namespace Ombrel::Localisation::ThaiReformatting {
namespace {

struct CharacterClass {
    std::u16string_view Members;

    bool operator()(char16_t c) const { return Members.find(c) != std::u16string_view::npos; }
};

/// Replaces each character of `From` by the one at the same place in `To`, and leaves any other alone.
struct GlyphMap {
    // Both strings must have the same length, because a place found in this one indexes the other
    // unchecked.
    std::u16string_view From;
    std::u16string_view To;

    char16_t operator()(char16_t c) const {
        const size_t index = From.find(c);
        return index == std::u16string_view::npos ? c : To[index];
    }
};

constexpr char16_t SaraAm = 0x0E33;

constexpr CharacterClass IsUpTail{u"\u0E1B\u0E1D\u0E1F\u0E2C"};                // consonants with a tall right stem
constexpr CharacterClass IsDownTail{u"\u0E0D\u0E0E\u0E0F\u0E10\u0E24\u0E26"};  // consonants with a lower tail
constexpr CharacterClass IsUpperLevel1{u"\u0E31\u0E34\u0E35\u0E36\u0E37\u0E47\u0E4D"};
constexpr CharacterClass IsUpperLevel2{u"\u0E48\u0E49\u0E4A\u0E4B\u0E4C"};  // tone marks
constexpr CharacterClass IsLowerLevel{u"\u0E38\u0E39\u0E3A"};
constexpr CharacterClass IsLeftShiftUpperLevel1{u"\uF701\uF702\uF703\uF704\uF710\uF711\uF712"};

constexpr GlyphMap GetShiftLeftCharacter{u"\u0E31\u0E34\u0E35\u0E36\u0E37\u0E47\u0E48\u0E49\u0E4A\u0E4B\u0E4C\u0E4D",
                                         u"\uF710\uF701\uF702\uF703\uF704\uF712\uF713\uF714\uF715\uF716\uF717\uF711"};
constexpr GlyphMap GetPullDownCharacter{u"\u0E38\u0E39\u0E3A\u0E48\u0E49\u0E4A\u0E4B\u0E4C",
                                        u"\uF718\uF719\uF71A\uF70A\uF70B\uF70C\uF70D\uF70E"};
// The same map reversed: the lowered mark U+F70A goes back to U+0E48.
constexpr GlyphMap GetPullUpCharacter{GetPullDownCharacter.To, GetPullDownCharacter.From};
constexpr GlyphMap GetPullDownAndShiftLeftCharacter{u"\u0E31\u0E48\u0E49\u0E4A\u0E4B\u0E4C",
                                                    u"\uF710\uF705\uF706\uF707\uF708\uF709"};
constexpr GlyphMap GetCutTailCharacter{u"\u0E0D\u0E10", u"\uF70F\uF700"};

// Expects the character beneath as the walk has left it. U+0E48 becomes U+F705 over U+0E1B and
// U+F713 over the shifted vowel U+F701, stays as it is over U+0E34, and otherwise drops to U+F70A.
char16_t PlaceToneMark(char16_t mark, char16_t beneath) {
    if (IsUpTail(beneath)) {
        return GetPullDownAndShiftLeftCharacter(mark);
    }
    if (IsLeftShiftUpperLevel1(beneath)) {
        return GetShiftLeftCharacter(mark);
    }
    return IsUpperLevel1(beneath) ? mark : GetPullDownCharacter(mark);
}

}  // namespace

std::u16string FixThaiVowel(std::u16string text) {
    FixThaiVowelInPlace(text);
    return text;
}

void FixThaiVowelInPlace(std::span<char16_t> text) {
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t& current = text[i];
        const char16_t previous = i > 0 ? text[i - 1] : u'\0';

        if (IsUpperLevel1(current) && IsUpTail(previous)) {
            current = GetShiftLeftCharacter(current);
        } else if (IsUpperLevel2(current)) {
            // A vowel under the consonant does not matter to a mark over it.
            current = PlaceToneMark(current, IsLowerLevel(previous) && i > 1 ? text[i - 2] : previous);
        } else if (IsLowerLevel(current) && IsDownTail(previous)) {
            text[i - 1] = GetCutTailCharacter(previous);
            // Only two of these consonants have a glyph without the tail; under the others, such
            // as U+0E0E, the vowel itself moves down.
            if (text[i - 1] == previous) {
                current = GetPullDownCharacter(current);
            }
        } else if (current == SaraAm && i > 0) {
            // This vowel brings a ring above the consonant, so a tone mark lowered one step ago
            // has to rise again.
            text[i - 1] = GetPullUpCharacter(previous);
        }
    }
}

}  // namespace Ombrel::Localisation::ThaiReformatting
