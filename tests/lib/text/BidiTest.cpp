/*
 * Runs text through the bidirectional algorithm and Arabic shaping and compares the order in which
 * characters appear from left to right. The fixture's helpers process a text into one shared
 * context, then read order, levels or shaped letters back from it, so each result holds only until
 * the next call. The rules are checked against Unicode's conformance cases where they agree with
 * the standard, and against handwritten cases where they don't. The later tests apply them to
 * names, handles and dates as a player would see them.
 */
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "lib/text/localisation/LanguageDetails.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/TimeFormatters.h"
#include "lib/text/unicode/BidiEmbedding.h"
#include "lib/text/unicode/BidiLineReordering.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <numeric>

namespace Ombrel::UI {
namespace {

using Localisation::BidiMode;
using testing::ElementsAre;

class Bidi : public EngineTest {
protected:
    std::vector<int> Order(std::u16string_view text, BidiMode mode) {
        BidiEmbedding::ProcessRTL(text, mode, false, m_context);
        // With each position standing for itself, the reordering returns the logical index of each
        // character from left to right. Only the first paragraph's level is used, so the text
        // should be a single paragraph.
        std::vector<int> positions(text.size());
        std::iota(positions.begin(), positions.end(), 0);
        std::vector<int> order;
        BidiLineReordering().ResolveDisplayOrder(m_context, positions, m_context.Length(),
                                                 m_context.GetParagraphLevel(0), order);
        return order;
    }

    /// The text as it appears from left to right.
    std::u16string Visual(std::u16string_view text, BidiMode mode) {
        std::u16string visual;
        // Order runs before the loop's body and fills the context. The characters are taken from
        // there and not from the argument, because the context holds the mirrored brackets.
        for (const int index : Order(text, mode)) {
            visual += m_context.Text[index];
        }
        return visual;
    }

    std::u16string Shaped(std::u16string_view text) {
        BidiEmbedding::ProcessRTL(text, BidiMode::RightToLeft, true, m_context);
        return m_context.Text;
    }

    BidiContext m_context;
};

std::vector<int> Numbers(const std::string& list, int base = 10) {
    std::vector<int> numbers;
    // An empty field gives an empty list. std::stoi throws on a piece that doesn't begin with a
    // number, so the conformance test parses the level field, where the standard's file writes x
    // for removed characters, only after its filter.
    for (const std::string& number : Strings::Split(list, ' ', Strings::EmptyPieces::Skip)) {
        numbers.push_back(std::stoi(number, nullptr, base));
    }
    return numbers;
}

/// Whether a case stays clear of everything in which our reduced algorithm departs from the standard.
bool IsWithinOurRules(const std::vector<int>& codes) {
    const UnicodeData& unicode = UnicodeData::Instance();
    int openingBrackets = 0;
    bool afterNeutral = false;
    for (const int code : codes) {
        const auto unit = static_cast<char16_t>(code);
        const BidiType type = unicode.GetBidiType(unit);
        const bool neutral = type == BidiType::ON || type == BidiType::WS;
        const bool angleBracket = code == 0x2329 || code == 0x232A || code == 0x3008 || code == 0x3009;
        // A neutral may not follow another neutral, and everything else must be a strong letter,
        // so digits and controls are refused too. One space between two letters passes, two spaces
        // don't. Codes above 0xFFFF have to go because unit has cut them to 16 bits.
        if (code > 0xFFFF || angleBracket || (neutral ? afterNeutral : !IsStrongType(type))) {
            return false;
        }
        // Counts every opening bracket in the case, not how deeply they nest.
        openingBrackets += unicode.TryGetBracketData(unit).value_or(BracketData{}).Opening;
        afterNeutral = neutral;
    }
    return openingBrackets <= 63;
}

TEST_F(Bidi, AgreesWithUnicodesConformanceFile) {
    int checked = 0;
    for (const std::string& line :
         Strings::Split(Files::Read("/usr/share/unicode/BidiCharacterTest.txt").value(), '\n')) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const auto fields = Strings::Split(line, ';');
        const auto codes = Numbers(fields[0], 16);
        // Direction 2 asks for detection by the first strong letter, while DetectFromText lets any
        // letter decide, as the next test shows.
        if (fields[1] == "2" || !IsWithinOurRules(codes)) {
            continue;
        }
        const auto order = Order(std::u16string(codes.begin(), codes.end()),
                                 fields[1] == "1" ? BidiMode::RightToLeft : BidiMode::LeftToRight);
        ASSERT_EQ(order, Numbers(fields[4])) << line;
        // Reads the levels that the call to Order just left in the context, so it has to come
        // before any other processing.
        ASSERT_THAT(m_context.EmbeddingLevels, testing::ElementsAreArray(Numbers(fields[3]))) << line;
        ++checked;
    }
    RecordProperty("cases", checked);
    // Guards against a pass by default, should the filter come to reject nearly every line.
    EXPECT_GT(checked, 2500);
}

TEST_F(Bidi, DetectsTheDirectionOfEachParagraphFromAnyOfItsLetters) {
    BidiEmbedding::ProcessRTL(u"abc\nab\u05D0", BidiMode::DetectFromText, false, m_context);
    // Each paragraph is start, end and level, with the line break counted in the one it closes.
    // The second starts with Latin letters but gets level 1 for its one Hebrew letter. Position 7
    // lies past the end and falls back to level 0.
    EXPECT_THAT(m_context.Paragraphs, ElementsAre(BidiContext::Paragraph{0, 4, 0}, BidiContext::Paragraph{4, 7, 1}));
    EXPECT_EQ(m_context.GetParagraphLevel(3), 0);
    EXPECT_EQ(m_context.GetParagraphLevel(4), 1);
    EXPECT_EQ(m_context.GetParagraphLevel(7), 0);

    EXPECT_EQ(BidiEmbedding::ResolveParagraph(u"ab\u05D0", m_context), 0)
        << "a lone paragraph goes by its first letter";
}

TEST_F(Bidi, KeepsNumbersWholeAndMirrorsBracketsInRightToLeftText) {
    // "1,250" and "4/5" stay whole because their separator stands directly between digits, while
    // the spaces in "1 + 2" let the numbers change places. A tab splits the line into parts that
    // are ordered from the right, and trailing spaces end up at the left edge.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"\u05D0(\u05D1\u05D2)", u"(\u05D2\u05D1)\u05D0"},
        {u"\u05D0 1,250 \u05D1", u"\u05D1 1,250 \u05D0"},
        {u"\u05D0 50%", u"50% \u05D0"},
        {u"\u0627 4/5", u"4/5 \u0627"},
        {u"\u05D0 1 + 2", u"2 + 1 \u05D0"},
        {u"\u05D0\u05B0\u05D1", u"\u05D1\u05B0\u05D0"},
        {u"a\tb", u"b\ta"},
        {u"ab  ", u"  ab"},
    };
    for (const auto& [text, visual] : cases) {
        EXPECT_EQ(Utf::ToUtf8(Visual(text, BidiMode::RightToLeft)), Utf::ToUtf8(visual));
    }
}

TEST_F(Bidi, LetsOnlyALoneNeutralJoinTheWordsAroundIt) {
    // The lone space takes the direction of the letters on both sides, so all three reverse. Two
    // spaces keep the paragraph's direction and hold the letters in left-to-right order, which is
    // why IsWithinOurRules turns down neighbouring neutrals.
    EXPECT_THAT(Order(u"\u05D0 \u05D1", BidiMode::LeftToRight), ElementsAre(2, 1, 0));
    EXPECT_THAT(Order(u"\u05D0  \u05D1", BidiMode::LeftToRight), ElementsAre(0, 1, 2, 3));
}

TEST_F(Bidi, AMarkedNameReadsInItsOwnDirectionInsideTextOfEither) {
    // Seen left to right: the name's number stays at its end, whichever way the text around it reads.
    const std::tuple<std::u16string_view, BidiMode, std::u16string_view> cases[] = {
        {u"By \u05D0\u05D1 \u05D2 87", BidiMode::LeftToRight, u"By 87 \u05D2 \u05D1\u05D0"},
        {u"By 87 \u05D0\u05D1", BidiMode::LeftToRight, u"By \u05D1\u05D0 87"},
        {u"\u05D0 Ab & Co 12", BidiMode::RightToLeft, u"Ab & Co 12 \u05D0"},
        {u"By Ab & Co 12", BidiMode::LeftToRight, u"By Ab & Co 12"},
        {u"\u05D0 \u05D1\u05D2 87", BidiMode::RightToLeft, u"87 \u05D2\u05D1 \u05D0"},
    };
    for (const auto& [text, mode, visual] : cases) {
        // The caption is everything up to and including the first space, and only the rest is
        // marked as a name. In the first case "By " stays outside, and the name reads from the
        // right with its 87 last, hence leftmost.
        const std::u16string caption(text.substr(0, text.find(u' ') + 1));
        const std::u16string name =
            Utf::ToUtf16(BidiEmbedding::KeepOwnDirection(Utf::ToUtf8(text.substr(caption.size()))));
        std::u16string seen = Visual(caption + name, mode);
        // The direction marks have done their work in the ordering and are invisible, so they are
        // dropped before comparing.
        std::erase_if(seen, [](char16_t c) { return c == u'\u200E' || c == u'\u200F'; });
        EXPECT_EQ(Utf::ToUtf8(seen), Utf::ToUtf8(visual)) << Utf::ToUtf8(text);
    }
    EXPECT_EQ(BidiEmbedding::KeepOwnDirection("1 2"), "1 2") << "no letter, nothing to keep";
}

TEST_F(Bidi, TheCharactersHandlesReadFromTheirAtSignInArabic) {
    // A handle is written in Latin letters, and in right-to-left text its leading "@" would end up at its right.
    auto& localisation = *Localisation::LocalisationManager::Instance();
    const auto change = localisation.ChangeLanguage("arabic");
    // The language change finishes asynchronously, and translating earlier could still give
    // another language's handles.
    ASSERT_TRUE(RunUntil([&] { return change.IsComplete(); }));
    for (int character = 1; character <= 6; ++character) {
        const std::string handle = localisation.Translate(fmt::format("character.handle.{:02}", character));
        ASSERT_FALSE(handle.starts_with("#")) << character;
        std::u16string seen = Visual(Utf::ToUtf16(handle), BidiMode::RightToLeft);
        std::erase_if(seen, [](char16_t c) { return c == u'\u200E' || c == u'\u200F'; });
        // Comparing the first byte is enough, since "@" is a single byte in UTF-8.
        EXPECT_EQ(Utf::ToUtf8(seen).front(), '@') << handle;
    }
}

TEST_F(Bidi, ADateInArabicReadsDayMonthYearThenTimeFromTheRight) {
    // Seen left to right, so read from the right: day, month, year, time, each run whole.
    const Localisation::LanguageDetails arabic = Localisation::GetLanguageDetails("arabic");
    const std::tuple<Localisation::FormatStyle, std::u16string_view> cases[] = {
        {Localisation::FormatStyle::DateAndTime, u"\u0635 2:14 2026 \u0631\u0628\u0645\u0633\u064A\u062F 31"},
        {Localisation::FormatStyle::DateOnly, u"2026 \u0631\u0628\u0645\u0633\u064A\u062F 31"},
    };
    for (const auto& [style, visual] : cases) {
        const std::string date =
            Localisation::DateFormatter::ToFormatedDate(DateTime(2026, 12, 31, 2, 14), style, false, &arabic);
        // Detection must agree with the fixed direction, because the month's Arabic letters alone
        // make the paragraph right-to-left.
        for (const BidiMode mode : {BidiMode::RightToLeft, BidiMode::DetectFromText}) {
            std::u16string seen = Visual(Utf::ToUtf16(date), mode);
            std::erase_if(seen, [](char16_t c) { return c == u'\u200E' || c == u'\u200F'; });
            EXPECT_EQ(Utf::ToUtf8(seen), Utf::ToUtf8(visual)) << date;
        }
    }
}

TEST_F(Bidi, JoinsArabicLetters) {
    // Beh (0628) is FE8F alone, FE91 first, FE92 in the middle and FE90 last. Alef (0627) joins only backwards.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"\u0628", u"\uFE8F"},
        {u"\u0628\u0628\u0628", u"\uFE91\uFE92\uFE90"},
        {u"\u0628 \u0628", u"\uFE8F \uFE8F"},
        {u"\u0628\u0627\u0628", u"\uFE91\uFE8E\uFE8F"},
        {u"\u0628\u064E\u0628", u"\uFE91\u064E\uFE90"},
        {u"\u0628\u200D\u0628", u"\uFE91\u200D\uFE90"},
        {u"\u0628\u200C\u0628", u"\uFE8F\u200C\uFE8F"},
        {u"\u0628\u0628\u061F", u"\uFE91\uFE90\u061F"},
        {u"\u0627\u0628\u061F", u"\uFE8D\uFE8F\u061F"},
        {u"\u0644\u0627", u"\uFEFB\uFFFF"},
        {u"\u0628\u0644\u0627\u0628", u"\uFE91\uFEFC\uFFFF\uFE8F"},
        {u"\u0644\u064E\u0627", u"\uFEFB\u064E\uFFFF"},
        {u"\u0644\u0623\u0628", u"\uFEFB\u0654\uFE8F"},
        {u"\u0644\n\u0627", u"\uFEDD\n\uFE8D"},
    };
    for (const auto& [text, shaped] : cases) {
        EXPECT_EQ(Shaped(text), shaped) << Utf::ToUtf8(text);
    }
}

}  // namespace
}  // namespace Ombrel::UI
