/*
 * Runs short strings through SmartTextGenerator and checks the quads that come back: their order,
 * line, size, position, colour and style. BlockFont makes the numbers easy to follow, since it
 * carries the character in UvMin.x and the font style in UvMin.y, so a test can read the drawn
 * text back out of the quads. Tests change m_settings between calls, and Quad() looks at whatever
 * the latest Drawn() produced. Measuring calls take the same settings but leave the picture to
 * Drawn().
 */
#include "engine/base/Utf.h"
#include "lib/text/layout/SmartTextGenerator.h"
#include "support/BlockFont.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace Ombrel::UI {
namespace {

using Localisation::BidiMode;
using testing::ElementsAre;

/// Glyphs are 10 wide and lines 20 high, in a box 100 wide with its origin at the top left.
class TextLayout : public EngineTest {
protected:
    /// What is drawn, from left to right, with "|" between lines.
    std::string Drawn(std::string_view text) {
        m_generator.Populate(text, m_settings);
        std::u16string drawn;
        const GlyphQuad* previous = nullptr;
        for (const GlyphQuad& quad : m_generator.Quads()) {
            // A new line is recognised by a change in Min.y alone, so this suits lines of one
            // glyph size. An empty line has no quad and adds no bar of its own.
            if (previous && quad.Min.y != previous->Min.y) {
                drawn += u'|';
            }
            drawn += static_cast<char16_t>(quad.UvMin.x);
            previous = &quad;
        }
        return Utf::ToUtf8(drawn);
    }

    const GlyphQuad& Quad(size_t index) const { return m_generator.Quads().at(index); }

    std::shared_ptr<BlockFont> m_font = std::make_shared<BlockFont>();
    SmartTextGenerationSettings m_settings{
        .font = m_font, .fontSize = 10, .generationExtents = {100, 1000}, .pivot = {0, 1}};
    SmartTextGenerator m_generator;
};

TEST_F(TextLayout, WrapsAtSpacesAndBreaksOnlyWordsWiderThanTheBox) {
    // Ten glyphs fit on a line. The eleven Chinese characters could break after the tenth, but the
    // full stop may not begin a line, so 十 moves down with it. In the third case the long word
    // first gets a line of its own and is broken only there.
    const std::pair<std::string, std::string> cases[] = {
        {"aaaa bbbb cccc", "aaaa bbbb|cccc"},
        {"aaaaaaaaaaaaaaa", "aaaaaaaaaa|aaaaa"},
        {"aa bbbbbbbbbbbb c", "aa|bbbbbbbbb|bbb c"},
        {"aa\r\nbb", "aa|bb"},
        {"aaaaaa<zwsp/>bbbbbb", "aaaaaa|bbbbbb"},
        {"aa bbbb<nbsp/>cccc", "aa|bbbb\u00A0cccc"},
        {"一二三四五六七八九十。", "一二三四五六七八九|十。"},
        {"", ""},
    };
    for (const auto& [text, drawn] : cases) {
        EXPECT_EQ(Drawn(text), drawn);
    }

    // The space inside the first line has a quad, number 4, but the space at the break has none,
    // so the second line starts at quad 9. Its width is then 4 * 10 = 40, with no trailing space
    // in the 90 of the first.
    Drawn("aaaa bbbb cccc");
    EXPECT_EQ(Quad(8).Max.x - Quad(0).Min.x, 90);
    EXPECT_EQ(Quad(12).Max.x - Quad(9).Min.x, 40);
}

TEST_F(TextLayout, LosesNoGlyphInABoxNarrowerThanAnyOfThem) {
    // Each line takes at least one glyph even when none fits, which also holds for a zero or
    // negative width.
    for (const float width : {5.0f, 0.0f, -3.0f}) {
        m_settings.generationExtents.x = width;
        m_settings.bidiMode = BidiMode::LeftToRight;
        EXPECT_EQ(Drawn("a"), "a");
        EXPECT_EQ(m_generator.LineCount(), 1);
        EXPECT_EQ(Drawn("ab c"), "a|b|c");
    }
}

TEST_F(TextLayout, DrawsBadMarkupAsWritten) {
    m_settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    for (const std::string text :
         {"<b>x</i>", "<b>x", "x</b>", "<img=star>", "<lt>", "<>", "</>", "a < b", "<u>x</u>"}) {
        EXPECT_EQ(Drawn(text), text);
    }
    // The first "<" is literal because another follows it. "<B c>" still counts as a bold tag, the
    // unknown image and the empty "<b/>" draw nothing, and a size that is no number leaves "y"
    // drawn.
    EXPECT_EQ(Drawn("<<B c>x</b><b/><lt/><img=none/><gt/><s=abc>y</s>"), "<x<>y");

    m_settings.richText = false;
    EXPECT_EQ(Drawn("<b>x</b>"), "<b>x</b>");
}

TEST_F(TextLayout, AppliesSpansAndScalesFromTheBaseSize) {
    // The nested sizes do not multiply: "c" is 2 * 10 = 20 wide, not 40. After the closing colour
    // tag, "e" is white again.
    Drawn("<b>a<i>b</i></b><s=2><s=2>c</s></s><c=#F00>d</c>e");

    EXPECT_EQ(Quad(0).UvMin.y, EnumValue(FontStyle::Bold));
    EXPECT_EQ(Quad(1).UvMin.y, EnumValue(FontStyle::BoldAndItalic));
    EXPECT_EQ(Quad(2).Max.x - Quad(2).Min.x, 20);
    EXPECT_EQ(Quad(3).Color, (Colour{1, 0, 0, 1}));
    EXPECT_EQ(Quad(4).Color, Colour::White());
}

TEST_F(TextLayout, ClampsWhatASizeTagAsksFor) {
    // One glyph is as wide as its size, so the width shows the size after clamping: the largest
    // glyph size at one end and 1 at the other.
    EXPECT_EQ(m_generator.GetPreferredWidth("<s=1e30>x</s>", m_settings), Font::MaxGlyphSize);
    EXPECT_EQ(m_generator.GetPreferredWidth("<s=-4>x</s>", m_settings), 1);
}

TEST_F(TextLayout, CutsLongLinesButStillAppliesTheTagsInThem) {
    m_settings.horizontalOverflow = HorizontalWrapMode::Clip;
    // The bold tag opens in the part cut off after "j", yet "x", which is quad 10, is still bold.
    EXPECT_EQ(Drawn("abcdefghijkl<b>m\nx</b>y"), "abcdefghij|xy");
    EXPECT_EQ(Quad(10).UvMin.y, EnumValue(FontStyle::Bold));
    EXPECT_TRUE(m_generator.Spills());

    m_settings.horizontalOverflow = HorizontalWrapMode::Ellipsis;
    // Ten glyphs fit exactly and get no ellipsis. With thirteen, the ellipsis needs a place
    // itself, so nine letters remain, and the text does not count as spilling.
    EXPECT_EQ(Drawn("abcdefghij"), "abcdefghij");
    EXPECT_EQ(Drawn("abcdefghi<b>jk</b>lm"), "abcdefghi…");
    EXPECT_EQ(m_generator.LineCount(), 1);
    EXPECT_FALSE(m_generator.Spills());

    // Without a glyph for the ellipsis the line is simply cut at ten letters.
    m_font->Missing = u"…";
    EXPECT_EQ(Drawn("abcdefghijklm"), "abcdefghij");
    EXPECT_THAT(m_generator.Images(), ElementsAre());
}

TEST_F(TextLayout, MeasuresTheWidestParagraphAndTheWrappedHeight) {
    // The first line is 20 high and each later one adds 20 * 1.5 = 30. The preferred width ignores
    // wrapping, so 14 glyphs give 140, while the height counts the wrapped lines, trailing empty
    // ones too.
    m_settings.lineSpacing = 1.5f;
    EXPECT_EQ(m_generator.GetPreferredWidth("aa\naaaa bbbb cccc", m_settings), 140);
    EXPECT_EQ(m_generator.GetPreferredHeight("aa\naaaa bbbb cccc", m_settings), 20 + 30 + 30);
    EXPECT_EQ(m_generator.GetPreferredHeight("a\n\n", m_settings), 20 + 30 + 30);
    EXPECT_EQ(m_generator.GetPreferredHeight("", m_settings), 20);
}

TEST_F(TextLayout, AlignsLinesInTheBoxAndDropsThoseBelowIt) {
    // With the pivot in the middle, y runs up from -25 to 25. A glyph 10 high sits in the middle
    // of its line of 20, so its lower edge is 15 below the top.
    m_settings.generationExtents = {200, 50};
    m_settings.pivot = {0.5f, 0.5f};
    Drawn("aaaaaa\nb");
    EXPECT_EQ(Quad(0).Min, Vec2(-100, 25 - 15));
    EXPECT_FALSE(m_generator.Spills());

    m_settings.textAnchor = TextAnchor::MiddleCentre;
    // Three lines need 60 of the 50 available, so "c" goes. The two left are centred as a block 40
    // high, with line centres at 10 and -10.
    EXPECT_EQ(Drawn("aaaaaa\nb\nc"), "aaaaaa|b");
    EXPECT_EQ(Quad(0).Min, Vec2(-30, 10 - 5));
    EXPECT_EQ(Quad(6).Min, Vec2(-5, -10 - 5));
    EXPECT_TRUE(m_generator.Spills());

    m_settings.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(Drawn("aaaaaa\nb\nc"), "aaaaaa|b|c");
    EXPECT_TRUE(m_generator.Spills());
}

TEST_F(TextLayout, PicksTheLargestSizeThatBreaksNoWord) {
    // Four glyphs of 25 fill the width of 100. The Chinese text may break between characters, so
    // it reaches 40 as a lone "a" does. "aa aa" at 25 takes two lines of 50, just the height of
    // 100. A height too small for any of it still gives 10.
    m_settings.resizeTextForBestFit = true;
    const std::tuple<std::string, float, int> cases[] = {
        {"a", 1000, 40}, {"aaaa", 1000, 25}, {"一二三四", 1000, 40}, {"aa aa", 100, 25}, {"a", 5, 10},
    };
    for (const auto& [text, height, size] : cases) {
        m_settings.generationExtents.y = height;
        Drawn(text);
        EXPECT_EQ(m_generator.FontSizeUsed(), size) << text;
    }

    // On a single line, 20 glyphs must share the width of 100, which takes the size down to 5.
    m_settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    m_settings.generationExtents.y = 100;
    EXPECT_EQ(Drawn("aaaaaaaaaa bbbbbbbbb"), "aaaaaaaaaa bbbbbbbbb");
    EXPECT_EQ(m_generator.FontSizeUsed(), 5);
}

TEST_F(TextLayout, WrapsEarlierToAvoidAVeryShortLastLine) {
    EXPECT_EQ(Drawn("aaaa bb cc d"), "aaaa bb cc|d");
    m_settings.unruntWordFit = true;
    EXPECT_EQ(Drawn("aaaa bb cc d"), "aaaa bb|cc d");
}

TEST_F(TextLayout, ReordersEachRightToLeftLineAndNumbersItInReadingOrder) {
    m_settings.bidiMode = BidiMode::RightToLeft;
    // The font lacks this letter, so it is neither drawn nor numbered.
    m_font->Missing = u"\u05D5";
    EXPECT_EQ(Drawn("\u05D0\u05D5<b>\u05D1</b> 12 \u05D2\u05D2\u05D2\u05D2\u05D3"),
              "12 \u05D1\u05D0|\u05D3\u05D2\u05D2\u05D2\u05D2");

    std::vector<int> numbers;
    std::ranges::transform(m_generator.Quads(), std::back_inserter(numbers), &GlyphQuad::CharIndex);
    // Numbers follow the typed order of what is drawn, skipping tags and the space at the break:
    // "12" has 3 and 4, and the second line starts with 5 at its right end.
    EXPECT_THAT(numbers, ElementsAre(3, 4, 2, 1, 0, 9, 8, 7, 6, 5));
}

TEST_F(TextLayout, DrawsADevanagariVowelSignIBeforeTheConsonantsItFollows) {
    struct Case {
        std::string_view typed, drawn;
    };
    for (const auto& [typed, drawn] : {
             Case{"\u0915\u093F", "\u093F\u0915"},                          // after one consonant
             Case{"\u0915\u093C\u093F", "\u093F\u0915\u093C"},              // with its nukta
             Case{"\u0928\u094D\u0926\u093F", "\u093F\u0928\u094D\u0926"},  // a cluster joined by a virama
             Case{"\u0939\u093F\u0928\u094D\u0926\u0940", "\u093F\u0939\u0928\u094D\u0926\u0940"},
             Case{"a\u093F \u093F", "a\u093F \u093F"},  // nothing to go before
         }) {
        EXPECT_EQ(Drawn(typed), drawn) << typed;
    }
}

TEST_F(TextLayout, WorksAgainOnlyWhenTheInputsOrTheAtlasChange) {
    Drawn("abc");
    m_font->Requests = 0;
    Drawn("abc");
    EXPECT_EQ(m_font->Requests, 0);

    // A new generation makes the earlier glyphs stale, so each of the three is requested again.
    ++m_font->Generation;
    Drawn("abc");
    EXPECT_EQ(m_font->Requests, 3);

    // Measuring a text first must not make the following Populate believe it has already been
    // drawn.
    m_generator.GetPreferredWidth("xy", m_settings);
    EXPECT_EQ(Drawn("xy"), "xy");
}

}  // namespace
}  // namespace Ombrel::UI
