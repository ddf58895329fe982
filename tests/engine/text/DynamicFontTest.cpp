/*
 * Checks DynamicFont against real font files: which file serves a character, which characters have
 * no picture, how outlines and sizes change a glyph, and whether glyphs survive changes of the
 * atlas. The tests need the fonts installed at the paths below.
 */
#include "engine/render/Texture.h"
#include "engine/text/DynamicFont.h"

#include <gtest/gtest.h>

namespace {

const std::string Quicksand = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
const std::string Arabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";

Image PictureOf(DynamicFont& font, const GlyphKey& key) {
    const Glyph glyph = font.GetGlyph(key).value();
    const Image& atlas = font.GetTexture()->Pixels();
    // UvMin is a fraction of the atlas, so it is scaled to pixels here, and the glyph is asked for
    // anew on each call because a rebuild may move it.
    const IVec2 corner = glyph.UvMin * atlas.Size().ToVec2();
    const IVec2 size = glyph.Max - glyph.Min;
    return atlas.Cropped({corner.x, corner.y, size.x, size.y});
}

TEST(DynamicFont, OpensAFallbackOnlyForACharacterThatTheFilesBeforeItLack) {
    // The missing file goes unnoticed until a character that neither real font has makes the
    // search reach it, which throws. Without that file the result is merely empty.
    DynamicFont font({Quicksand, Arabic, "/no/such/font.ttf"});
    EXPECT_GT(font.GetAdvance({u'a', 40}), 10);
    EXPECT_GT(font.GetAdvance({u'\uFEFB', 40}), 10);
    EXPECT_THROW(font.GetAdvance({u'\u732B', 40}), std::runtime_error);
    EXPECT_FALSE(DynamicFont({Quicksand}).GetGlyph({u'\u732B', 40}));
}

TEST(DynamicFont, DrawsNoPictureForAControlOrADirectionMark) {
    DynamicFont font({Quicksand, Arabic});
    for (const char16_t mark : {u'\u0007', u'\u200E', u'\u200F'}) {
        EXPECT_FALSE(font.GetGlyph({mark, 40})) << static_cast<int>(mark);
        EXPECT_FALSE(font.GetAdvance({mark, 40})) << static_cast<int>(mark);
    }
}

TEST(DynamicFont, GrowsAnOutlineEvenlyAndClampsTheSize) {
    DynamicFont font({Quicksand});
    const Glyph plain = font.GetGlyph({u'o', 40}).value();
    const Glyph outline = font.GetGlyph({u'o', 40, FontStyle::Normal, 4}).value();
    EXPECT_EQ(outline.Min, plain.Min - 4.0f);
    EXPECT_EQ(outline.Max, plain.Max + 4.0f);
    EXPECT_EQ(font.GetGlyph({u'o', 1'000'000})->Max, font.GetGlyph({u'o', Font::MaxGlyphSize})->Max);
}

TEST(DynamicFont, KeepsGlyphsIntactAsItsAtlasGrowsAndIsEmptied) {
    DynamicFont font({Quicksand}, 1024);
    int rebuilds = 0;
    font.OnTextureRebuilt.Subscribe(nullptr, [&] { ++rebuilds; });
    const Image picture = PictureOf(font, {u'g', 40});
    ASSERT_EQ(*std::ranges::max_element(picture.Bytes()), 255);

    // Each new size of W is another glyph, which fills the atlas until it has been rebuilt three
    // times.
    for (int size = 100; rebuilds < 3; ++size) {
        font.GetGlyph({u'W', size});
        ASSERT_EQ(PictureOf(font, {u'g', 40}), picture) << "after " << rebuilds << " rebuilds";
    }
    EXPECT_EQ(font.AtlasGeneration(), 3);
    EXPECT_EQ(font.GetTexture()->Width(), 1024);
}

}  // namespace
