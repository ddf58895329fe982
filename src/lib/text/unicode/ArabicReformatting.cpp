/*
 * Shapes Arabic in two passes over a paragraph. LamAlefLigatures merges a lam with the alef after
 * it, then InitialMedialFinal gives each letter that has variants the form its neighbours call
 * for. The second pass carries the previous character and whether the last letter joins forward,
 * and looks ahead for the next character. Letters and marks are told apart by their bidi classes,
 * which neither pass changes.
 */
#include "lib/text/unicode/ArabicReformatting.h"

#include <unicode/uchar.h>
#include <optional>

namespace Ombrel::UI::ArabicReformatting {
namespace {

constexpr char16_t Lam = 0x0644;
constexpr char16_t Alef = 0x0627;
constexpr char16_t AlefMadda = 0x0622;
constexpr char16_t AlefHamzaAbove = 0x0623;
constexpr char16_t AlefHamzaBelow = 0x0625;
constexpr char16_t LamAlefIsolated = 0xFEFB;
constexpr char16_t MaddaAbove = 0x0653;
constexpr char16_t HamzaAbove = 0x0654;
constexpr char16_t HamzaBelow = 0x0655;

/// What is left of an alef once it has joined the lam before it; nothing when `c` is no alef.
std::optional<char16_t> AlefRemainder(char16_t c) {
    switch (c) {
        case Alef: return UnicodeData::NonChar;
        case AlefMadda: return MaddaAbove;
        case AlefHamzaAbove: return HamzaAbove;
        case AlefHamzaBelow: return HamzaBelow;
        default: return std::nullopt;
    }
}

/// The character on one side of a letter, looking past marks. The default is the paragraph's edge.
struct Neighbour {
    bool Exists = false;
    bool IsArabic = false;
    char16_t Char = 0;

    bool IsJoiner() const { return Char == UnicodeData::ZWJ; }
    bool IsPunctuation() const { return u_charType(Char) == U_OTHER_PUNCTUATION; }
};

// A position emptied by a ligature keeps its old class, so the character has to be tested too.
bool IsTransparent(const BidiContext& context, int position) {
    return context.BidiTypes[position] == BidiType::NSM || context.Text[position] == UnicodeData::NonChar;
}

Neighbour NeighbourAt(const BidiContext& context, int position) {
    return {true, context.BidiTypes[position] == BidiType::AL, context.Text[position]};
}

Neighbour NextCharacter(BidiContextSegment paragraph, int position) {
    for (int next = position + 1; next < paragraph.End; ++next) {
        if (!IsTransparent(paragraph.Context, next)) {
            return NeighbourAt(paragraph.Context, next);
        }
    }
    return {};
}

// Three joining letters in a row come out as Initial, Medial and Final: the first has nothing
// behind it, the last nothing after it.
char16_t ChooseForm(const ArabicLetterVariant& forms, Neighbour previous, bool lastLetterJoinsForward, Neighbour next) {
    // Arabic punctuation has the class of a letter, but nothing joins to it.
    const bool joinsBack =
        previous.IsArabic ? lastLetterJoinsForward && !previous.IsPunctuation() : previous.IsJoiner();
    const bool joinsOn = next.IsArabic ? !next.IsPunctuation() : next.IsJoiner();

    if (!joinsBack) {
        // A joiner after the letter brings the initial form only if no Arabic character stands
        // before; otherwise the letter is isolated.
        return joinsOn && (next.IsArabic || !previous.IsArabic) ? forms.Initial : forms.Isolated;
    }
    // After a joiner, a letter followed by a space is isolated, while one at the paragraph's end
    // takes its final form.
    if (previous.IsJoiner() && next.Exists && !joinsOn) {
        return forms.Isolated;
    }
    return joinsOn ? forms.Medial : forms.Final;
}

}  // namespace

void Process(BidiContextSegment paragraph) {
    // Ligatures come first, since they are found by the base letters that the second step
    // overwrites.
    LamAlefLigatures(paragraph);
    InitialMedialFinal(paragraph);
}

void LamAlefLigatures(BidiContextSegment paragraph) {
    std::u16string& text = paragraph.Context.Text;
    for (int i = paragraph.Start; i + 1 < paragraph.End; ++i) {
        if (text[i] != Lam) {
            continue;
        }
        if (const auto remainder = AlefRemainder(text[i + 1])) {
            text[i] = LamAlefIsolated;
            text[i + 1] = *remainder;
        } else if (i + 2 < paragraph.End && text[i + 2] == Alef &&
                   paragraph.Context.BidiTypes[i + 1] == BidiType::NSM) {
            // A mark between the two keeps its place: U+0644 U+064E U+0627 becomes U+FEFB, U+064E
            // and an emptied position.
            text[i] = LamAlefIsolated;
            text[i + 2] = UnicodeData::NonChar;
        }
    }
}

void InitialMedialFinal(BidiContextSegment paragraph) {
    const UnicodeData& unicode = UnicodeData::Instance();
    BidiContext& context = paragraph.Context;
    Neighbour previous;
    bool lastLetterJoinsForward = false;
    for (int i = paragraph.Start; i < paragraph.End; ++i) {
        if (IsTransparent(context, i)) {
            continue;
        }
        const Neighbour current = NeighbourAt(context, i);
        if (const auto forms = current.IsArabic ? unicode.GetVariants(current.Char) : std::nullopt) {
            context.Text[i] = ChooseForm(*forms, previous, lastLetterJoinsForward, NextCharacter(paragraph, i));
            // A value left from before a space does no harm, as ChooseForm reads it only when the
            // previous character is Arabic.
            lastLetterJoinsForward = forms->JoinsForward();
        }
        previous = current;
    }
}

}  // namespace Ombrel::UI::ArabicReformatting
