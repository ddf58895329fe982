/*
 * Works out the class and then the embedding level of each position in a text, with Arabic shaped
 * and brackets mirrored on the way. ProcessRTL copies the text into the context, classifies it,
 * cuts it into paragraphs and resolves each through ResolveParagraph. The steps there rewrite the
 * classes that earlier steps left, so their order is fixed, and levels are raised only once the
 * classes are final. They work in place on the context's buffers through spans, so nothing may
 * resize those meanwhile.
 */
#include "lib/text/unicode/BidiEmbedding.h"

#include "engine/base/Utf.h"
#include "lib/text/unicode/ArabicReformatting.h"

#include <algorithm>
#include <span>

namespace Ombrel::UI::BidiEmbedding {
namespace {

using enum BidiType;
using Localisation::BidiMode;

/// The one run sequence of a paragraph. With no explicit levels, the classes at its start and at its end both equal
/// the paragraph's embedding direction.
struct IsolatingRunSequence {
    std::span<char16_t> Text;
    std::span<BidiType> Types;
    std::span<int8_t> Levels;
    BidiType Direction;
};

struct BracketElement {
    // Counted from the start of the run, not of the text.
    size_t Index;
    char16_t MatchingBracket;
    bool Opening;
};

struct BracketPair {
    size_t Open;
    size_t Close;
};

bool IsRightToLeft(BidiType type) {
    return type == R || type == AL;
}

bool IsNumber(BidiType type) {
    return type == EN || type == AN;
}

void Classify(std::u16string_view text, BidiContext& context) {
    const UnicodeData& unicode = UnicodeData::Instance();
    context.OriginalTypes.resize(text.size());
    std::ranges::transform(text, context.OriginalTypes.begin(), [&](char16_t c) { return unicode.GetBidiType(c); });
    context.BidiTypes = context.OriginalTypes;
    // Levels of an earlier text may remain here until SetInitialLevels overwrites them.
    context.EmbeddingLevels.resize(text.size());
}

void SetInitialLevels(const IsolatingRunSequence& run, int8_t paragraphLevel) {
    for (size_t i = 0; i < run.Types.size(); ++i) {
        run.Levels[i] = i > 0 && IsExplicitFormatting(run.Types[i]) ? BidiContext::RemovedLevel : paragraphLevel;
    }
}

/// Marks follow what they sit on, and digits after Arabic letters become Arabic numbers.
void ResolveMarksAndArabic(const IsolatingRunSequence& run) {
    BidiType previous = run.Direction;
    BidiType lastStrong = Unknown;
    for (BidiType& type : run.Types) {
        if (type == NSM) {
            type = IsIsolateFormatting(previous) ? ON : previous;
        } else if (type == EN && lastStrong == AL) {
            // In an Arabic letter, a mark and a digit, the mark turns AL and the digit AN. A
            // Hebrew letter before the digit would leave it EN.
            type = AN;
        }
        previous = type;
        if (IsStrongType(type)) {
            lastStrong = type;
        }
    }
    // Only now may AL merge into R, as the loop above needs to tell them apart.
    std::ranges::replace(run.Types, AL, R);
}

/// Separators and terminators either join a number or become neutral.
void ResolveSeparators(const IsolatingRunSequence& run) {
    const auto types = run.Types;
    BidiType lastNumber = Unknown;
    size_t nextNumber = 0;
    for (size_t i = 0; i < types.size(); ++i) {
        if (types[i] == CS || types[i] == ES) {
            // In 1,5 the comma has EN on both sides and becomes EN. In 1,,5 neither comma does, as
            // each has a non-number beside it.
            const bool between = i > 0 && i + 1 < types.size() && types[i - 1] == types[i + 1];
            const bool joins = between && (types[i] == CS ? IsNumber(types[i - 1]) : types[i - 1] == EN);
            types[i] = joins ? types[i - 1] : ON;
        } else if (types[i] == ET) {
            // The search resumes where it last stopped, so many terminators still cost one scan of
            // the run.
            while (nextNumber < types.size() && (nextNumber <= i || !IsNumber(types[nextNumber]))) {
                ++nextNumber;
            }
            const bool joins = lastNumber == EN || (nextNumber < types.size() && types[nextNumber] == EN);
            types[i] = joins ? EN : ON;
        }
        if (IsNumber(types[i])) {
            lastNumber = types[i];
        }
    }
}

// Digits after Latin text become part of it and so share its level. With no strong class before
// them, the paragraph's direction decides.
void ResolveEuropeanNumbers(const IsolatingRunSequence& run) {
    BidiType lastStrong = run.Direction;
    for (BidiType& type : run.Types) {
        if (type == EN && lastStrong == L) {
            type = L;
        } else if (IsStrongType(type)) {
            lastStrong = type;
        }
    }
}

std::vector<BracketElement> FindBrackets(const IsolatingRunSequence& run) {
    const UnicodeData& unicode = UnicodeData::Instance();
    std::vector<BracketElement> brackets;
    for (size_t i = 0; i < run.Types.size(); ++i) {
        if (run.Types[i] != ON) {
            continue;
        }
        if (const auto bracket = unicode.TryGetBracketData(run.Text[i])) {
            brackets.push_back({i, bracket->MatchingBracket, bracket->Opening});
        }
    }
    return brackets;
}

std::vector<BracketPair> PairBrackets(const IsolatingRunSequence& run, std::span<const BracketElement> brackets) {
    std::vector<BracketPair> pairs;
    std::vector<size_t> open;
    for (const BracketElement& bracket : brackets) {
        if (bracket.Opening) {
            open.push_back(bracket.Index);
            continue;
        }
        const auto partner = std::find_if(open.rbegin(), open.rend(),
                                          [&](size_t index) { return run.Text[index] == bracket.MatchingBracket; });
        if (partner != open.rend()) {
            pairs.push_back({*partner, bracket.Index});
            // Openings after the partner go too: in ( [ ) ] the square one is dropped with the
            // round pair, and the last bracket finds no partner.
            open.erase(std::prev(partner.base()), open.end());
        }
    }
    // An inner pair closes first and so is found first. Sorting puts the outer one ahead, so that
    // its direction is known when the inner one looks back for a strong type.
    std::ranges::sort(pairs, {}, &BracketPair::Open);
    return pairs;
}

BidiType StrongTypeBefore(const IsolatingRunSequence& run, size_t index) {
    const auto before = run.Types.first(index);
    const auto strong = std::find_if(before.rbegin(), before.rend(), IsStrongType);
    return strong != before.rend() ? *strong : run.Direction;
}

// The paragraph's direction wins if it occurs inside. With only the opposite inside, the text
// before decides: in a right-to-left paragraph, brackets around Latin become L after Latin, else
// R. With no strong class inside, the pair is left to ResolveNeutrals.
void ResolveBracketPair(const IsolatingRunSequence& run, BracketPair pair) {
    const auto inside = run.Types.subspan(pair.Open + 1, pair.Close - pair.Open - 1);
    if (std::ranges::find(inside, run.Direction) != inside.end()) {
        run.Types[pair.Open] = run.Types[pair.Close] = run.Direction;
    } else if (std::ranges::any_of(inside, IsStrongType)) {
        run.Types[pair.Open] = run.Types[pair.Close] = StrongTypeBefore(run, pair.Open);
    }
}

void ResolveNeutrals(const IsolatingRunSequence& run) {
    const auto types = run.Types;
    for (size_t i = 0; i < types.size(); ++i) {
        if (!IsNeutralType(types[i])) {
            continue;
        }
        const BidiType left = i > 0 ? types[i - 1] : run.Direction;
        const BidiType right = i + 1 < types.size() ? types[i + 1] : run.Direction;
        types[i] = left == right && (IsStrongType(left) || IsNumber(left)) ? left : run.Direction;
    }
}

void ResolveImplicitLevels(const IsolatingRunSequence& run) {
    const BidiType opposite = run.Direction == L ? R : L;
    for (size_t i = 0; i < run.Types.size(); ++i) {
        if (run.Types[i] == opposite) {
            ++run.Levels[i];
        } else if (IsNumber(run.Types[i])) {
            // Numbers go to the next even level, from 0 and 1 alike to 2, and so read left to
            // right.
            run.Levels[i] = static_cast<int8_t>(run.Levels[i] / 2 * 2 + 2);
        }
    }
}

void MirrorBrackets(const IsolatingRunSequence& run, std::span<const BracketElement> brackets) {
    for (const BracketElement& bracket : brackets) {
        // An odd level runs right to left, where a bracket must show its counterpart's shape.
        // Unpaired brackets are mirrored too.
        if (run.Levels[bracket.Index] % 2 == 1) {
            run.Text[bracket.Index] = bracket.MatchingBracket;
        }
    }
}

// Detection is content with one right-to-left character anywhere, while FindParagraphLevel goes by
// the first strong one: Latin followed by Hebrew gives 1 here and 0 there.
int8_t LevelFor(BidiMode mode, BidiContextSegment paragraph) {
    return mode == BidiMode::RightToLeft || (mode == BidiMode::DetectFromText && CheckForRTLChars(paragraph)) ? 1 : 0;
}

}  // namespace

void ProcessRTL(std::u16string_view text, BidiMode bidiMode, bool arabicReformatting, BidiContext& context) {
    context.Text = text;
    context.Paragraphs.clear();
    context.IsBidi = bidiMode != BidiMode::Off;
    if (!context.IsBidi) {
        // The classes and levels may still be those of an earlier text, so IsBidi has to be
        // checked before they are read.
        return;
    }

    Classify(text, context);
    int start = 0;
    for (int end = 1; end <= context.Length(); ++end) {
        // A paragraph ends after a separator or with the text: five units with a separator at
        // index 2 give [0, 3) and [3, 5). An empty text gives none.
        if (end < context.Length() && context.OriginalTypes[end - 1] != B) {
            continue;
        }
        const BidiContextSegment paragraph{context, start, end};
        if (arabicReformatting) {
            // Shaping reads the classes AL and NSM, which ResolveParagraph rewrites, so it comes
            // first.
            ArabicReformatting::Process(paragraph);
        }
        context.Paragraphs.push_back({start, end, ResolveParagraph(paragraph, LevelFor(bidiMode, paragraph))});
        start = end;
    }
}

// Takes the whole text as one paragraph. Paragraphs stays empty and IsBidi as it was, so the level
// is known only from the return value.
int8_t ResolveParagraph(std::u16string_view text, BidiContext& context, bool arabicReformatting) {
    context.Text = text;
    context.Paragraphs.clear();
    Classify(text, context);
    const BidiContextSegment whole{context, 0, context.Length()};
    if (arabicReformatting) {
        ArabicReformatting::Process(whole);
    }
    return ResolveParagraph(whole, FindParagraphLevel(context));
}

int8_t ResolveParagraph(BidiContextSegment paragraph, int8_t paragraphLevel) {
    BidiContext& context = paragraph.Context;
    const size_t length = paragraph.End - paragraph.Start;
    const IsolatingRunSequence run{
        .Text = std::span(context.Text).subspan(paragraph.Start, length),
        .Types = std::span(context.BidiTypes).subspan(paragraph.Start, length),
        .Levels = std::span(context.EmbeddingLevels).subspan(paragraph.Start, length),
        .Direction = paragraphLevel % 2 == 0 ? L : R,
    };

    SetInitialLevels(run, paragraphLevel);
    ResolveMarksAndArabic(run);
    ResolveSeparators(run);
    ResolveEuropeanNumbers(run);
    // Listed before ResolveNeutrals, which leaves no bracket neutral, and kept for MirrorBrackets,
    // which needs the final levels.
    const auto brackets = FindBrackets(run);
    for (const BracketPair pair : PairBrackets(run, brackets)) {
        ResolveBracketPair(run, pair);
    }
    ResolveNeutrals(run);
    ResolveImplicitLevels(run);
    MirrorBrackets(run, brackets);
    return paragraphLevel;
}

int8_t FindParagraphLevel(const BidiContext& context) {
    const auto strong = std::ranges::find_if(context.OriginalTypes, IsStrongType);
    return strong != context.OriginalTypes.end() && IsRightToLeft(*strong) ? 1 : 0;
}

std::string KeepOwnDirection(std::string_view text) {
    // Lacking isolates, a mark of the text's direction at each end and on both sides of every neutral gives each
    // neutral and number a neighbour of that direction, so that none of them takes the direction of the text around.
    const UnicodeData& unicode = UnicodeData::Instance();
    const std::u16string units = Utf::ToUtf16(text);
    // The first strong character sets the direction; without one there is none to keep, and the
    // text comes back unchanged.
    const auto strong = std::ranges::find_if(units, [&](char16_t c) { return IsStrongType(unicode.GetBidiType(c)); });
    if (strong == units.end()) {
        return std::string(text);
    }
    const char16_t mark = IsRightToLeft(unicode.GetBidiType(*strong)) ? u'\u200F' : u'\u200E';
    std::u16string marked(1, mark);
    for (const char16_t unit : units) {
        const bool neutral = IsNeutralType(unicode.GetBidiType(unit));
        // Two words with a space between them give mark, word, mark, space, mark, word, mark.
        if (neutral) marked += mark;
        marked += unit;
        if (neutral) marked += mark;
    }
    marked += mark;
    return Utf::ToUtf8(marked);
}

bool CheckForRTLChars(std::u16string_view text) {
    const UnicodeData& unicode = UnicodeData::Instance();
    return std::ranges::any_of(text, [&](char16_t c) { return IsRightToLeft(unicode.GetBidiType(c)); });
}

bool CheckForRTLChars(BidiContextSegment segment) {
    // These classes answer for the text only before resolution, which can turn neutrals into R.
    const auto types = segment.Context.BidiTypes.begin();
    return std::any_of(types + segment.Start, types + segment.End, IsRightToLeft);
}

}  // namespace Ombrel::UI::BidiEmbedding
