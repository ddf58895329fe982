#pragma once

#include "engine/base/Enum.h"
#include "lib/core/collections/StaticCompactGapArray.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Ombrel::UI {

/// The bidirectional character types of UAX #9.
enum class BidiType : std::uint8_t {
    Unknown,
    L,
    R,
    AL,
    EN,
    ES,
    ET,
    AN,
    CS,
    NSM,
    BN,
    B,
    S,
    WS,
    ON,
    LRE,
    LRO,
    RLE,
    RLO,
    PDF,
    LRI,
    RLI,
    FSI,
    PDI
};
VELMORA_ENUM(BidiType, Unknown, L, R, AL, EN, ES, ET, AN, CS, NSM, BN, B, S, WS, ON, LRE, LRO, RLE, RLO, PDF, LRI, RLI,
             FSI, PDI)

constexpr bool IsStrongType(BidiType type) {
    return type >= BidiType::L && type <= BidiType::AL;
}

constexpr bool IsNeutralType(BidiType type) {
    return type >= BidiType::B && type <= BidiType::ON;
}

constexpr bool IsExplicitFormatting(BidiType type) {
    return type == BidiType::BN || (type >= BidiType::LRE && type <= BidiType::PDF);
}

constexpr bool IsIsolateFormatting(BidiType type) {
    return type >= BidiType::LRI && type <= BidiType::PDI;
}

struct BracketData {
    char16_t MatchingBracket = 0;
    bool Opening = false;
};

/// A letter's presentation forms. One that joins only to the letter before it repeats `Isolated` as `Initial`, and
/// `Final` as `Medial`.
struct ArabicLetterVariant {
    char16_t Isolated = 0;
    char16_t Initial = 0;
    char16_t Medial = 0;
    char16_t Final = 0;

    bool JoinsForward() const { return Medial != Final; }
};

/// What the text engine needs to know about a UTF-16 code unit. The bake makes it from the Unicode Character Database.
class UnicodeData {
public:
    static constexpr std::string_view AssetName = "text/UnicodeData.bin";
    static constexpr char16_t ZWNJ = 0x200C;
    static constexpr char16_t ZWJ = 0x200D;
    /// Stands where shaping has removed a code unit.
    static constexpr char16_t NonChar = 0xFFFF;

    /// The baked form is a list of these, by ascending code unit.
    struct Entry {
        char16_t CodeUnit = 0;
        BidiType Type = BidiType::L;
        std::uint8_t OpensBracket = 0;
        char16_t MatchingBracket = 0;
        ArabicLetterVariant Forms;
    };

    /// Loaded on first use. Throws a `ContentError` when it has not been baked.
    static const UnicodeData& Instance();

    explicit UnicodeData(std::string_view baked);

    /// `L` for whatever is not listed.
    BidiType GetBidiType(char16_t ch) const { return m_unicodeData[ch]; }
    std::optional<BracketData> TryGetBracketData(char16_t ch) const;
    std::optional<ArabicLetterVariant> GetVariants(char16_t ch) const;

    /// Whether the character's script puts spaces between its words, as Chinese and Japanese do not.
    static constexpr bool IsWordSpacingCharacter(char16_t c) {
        return c < 0x2E80 || (c >= 0xAC00 && c <= 0xF8FF) || c >= 0xFB00;
    }
    static constexpr bool IsCJKPunctuation(char16_t c) { return c >= 0x3001 && c <= 0x303F; }

private:
    /// Read for every character of every text, so it is worth a byte for each code unit.
    std::vector<BidiType> m_unicodeData = std::vector(0x10000, BidiType::L);
    Core::Collections::StaticCompactGapArray<BracketData> m_bracketLookup;
    Core::Collections::StaticCompactGapArray<ArabicLetterVariant> m_letterLookup;
};

}  // namespace Ombrel::UI
