/*
 * Turns a text and its settings into placed glyph quads, image rectangles and caret stops, and
 * measures the same text without drawing it. Measuring and populating both start in
 * `HandleTextAndSettingsChanged`, which refreshes the shared `m_source` and drops the kept results
 * when an input differs. `Populate` then settles the font size and wrap width, lets a walker hand
 * lines to `PlaceLine` one by one, and shifts everything vertically once the total height is
 * known. Coordinates are relative to the box's pivot, with y pointing up. `CaretX` reads what the
 * last drawing left behind.
 */
#include "lib/text/layout/SmartTextGenerator.h"

#include "engine/base/Utf.h"
#include "lib/text/layout/TextFitting.h"
#include "lib/text/layout/TextWalker.h"
#include "lib/text/unicode/BidiEmbedding.h"
#include "lib/text/unicode/DevanagariReordering.h"

#include <cmath>
#include <numeric>

namespace Ombrel::UI {
namespace {

/// A line is taller than its letters. This much of the font size may stick out of a box before any ink does.
constexpr float Leading = 0.25f;

/// 0 for left or upper, 0.5 for centre or middle, and 1 for right or lower.
Vec2 AlignmentOf(TextAnchor anchor) {
    // Relies on the anchors being numbered row by row, three to a row. The value 5 is column 2 of
    // row 1, which gives (1, 0.5).
    return Vec2(static_cast<int>(anchor) % 3, static_cast<int>(anchor) / 3) * 0.5f;
}

/// An image's mesh with its pivot on the pen.
SpriteMeshInfo PlaceImage(const CharData& character, Vec2 pen) {
    SpriteMeshInfo mesh = character.Image->GetSpriteMeshInfo(character.Size);
    mesh.Offset += pen;
    return mesh;
}

// The horizontal reach of what is visible, measured from the pen and not from the box.
struct Ink {
    float Left = 0;
    float Right = 0;
};

Ink InkOf(const CharData& character, Font& font) {
    if (character.Image) {
        const SpriteMeshInfo mesh = PlaceImage(character, {});
        return {mesh.Offset.x, mesh.Offset.x + mesh.Size.x};
    }
    // A glyph that the font lacks counts as having no ink, with both sides at the pen.
    const Glyph glyph = font.GetGlyph({character.Character, character.Size, character.Style}).value_or(Glyph{});
    return {glyph.Min.x, glyph.Max.x};
}

}  // namespace

float SmartTextGenerator::GetPreferredWidth(std::string_view text, const SmartTextGenerationSettings& settings,
                                            const ImageSet& imageSet) {
    // Measuring replaces the stored inputs too. Asking with other settings than the last
    // `Populate` leaves the old quads in place but makes the next `Populate` draw again.
    HandleTextAndSettingsChanged(text, settings, imageSet);
    return PreferredSize().x;
}

float SmartTextGenerator::GetPreferredHeight(std::string_view text, const SmartTextGenerationSettings& settings,
                                             const ImageSet& imageSet) {
    HandleTextAndSettingsChanged(text, settings, imageSet);
    return PreferredSize().y;
}

void SmartTextGenerator::Populate(std::string_view text, const SmartTextGenerationSettings& settings,
                                  const ImageSet& imageSet) {
    HandleTextAndSettingsChanged(text, settings, imageSet);
    const auto atlasGeneration = [&] { return settings.font ? settings.font->AtlasGeneration() : 0; };
    // After `Invalidate` the optional is empty and equals no generation, so this returns early
    // only when the inputs are unchanged and the atlas still holds the glyphs where the quads
    // expect them.
    if (m_atlasGeneration == atlasGeneration()) {
        return;
    }

    float wrapWidth = settings.generationExtents.x;
    m_fontSize = settings.fontSize;
    // Best fit takes precedence: with both options on, the text wraps at the full box width.
    if (settings.resizeTextForBestFit) {
        m_fontSize = TextFitting::CalculateBestFitFontSize(m_source);
    } else if (settings.unruntWordFit && settings.horizontalOverflow == HorizontalWrapMode::Wrap) {
        wrapWidth = TextFitting::CalculateUnruntWidth(m_source);
    }

    // A new glyph may make the atlas grow, or empty it and grow again, under the quads already made.
    for (int attempt = 0; attempt < 3 && m_atlasGeneration != atlasGeneration(); ++attempt) {
        // Noted before drawing, so that an atlas change during `DrawLines` shows up as a
        // difference and brings another pass.
        m_atlasGeneration = atlasGeneration();
        DrawLines(wrapWidth);
    }
    m_atlasGeneration = atlasGeneration();
    // Runs once per drawing, as it moves the quads in place. A second call would shift them twice.
    AlignVertically();
}

std::optional<float> SmartTextGenerator::CaretX(int position) const {
    if (m_caretStops.empty()) return std::nullopt;
    // The stops are in reading order, so their positions ascend. With characters at 0, 1 and 2,
    // position 0 gives the near side of the first, position 1 the far side of the first, and
    // anything above 2 the far side of the last.
    const auto next = std::ranges::lower_bound(m_caretStops, position, {}, &CaretStop::Position);
    return next == m_caretStops.begin() ? next->Before : std::prev(next)->After;
}

void SmartTextGenerator::Invalidate() {
    m_cachedSize.reset();
    m_atlasGeneration.reset();
}

void SmartTextGenerator::HandleTextAndSettingsChanged(std::string_view text,
                                                      const SmartTextGenerationSettings& settings,
                                                      const ImageSet& imageSet) {
    // A reference to the stored settings, so each comparison with `old` has to come before they
    // are overwritten below.
    const SmartTextGenerationSettings& old = m_source.Settings;
    if (text == m_text && settings == old && imageSet == m_source.ImageSet) {
        return;
    }

    // Only these three inputs affect the analysis. A new width, colour or font keeps the tags and
    // the bidi data.
    if (text != m_text || settings.bidiMode != old.bidiMode || settings.richText != old.richText) {
        m_text = text;
        std::u16string units = Utf::ToUtf16(text);
        DevanagariReordering::MovePreBaseVowels(units);
        BidiEmbedding::ProcessRTL(units, settings.bidiMode, true, m_source.Bidi);
        // Tags hold positions in `units`, so they are parsed after the vowels have been moved.
        // Without rich text an empty string is parsed, which clears the tags of the previous text.
        SmartTextParser::Parse(settings.richText ? std::u16string_view(units) : u"", m_source.Tags);
    }
    m_source.Settings = settings;
    m_source.ImageSet = imageSet;
    Invalidate();
}

Vec2 SmartTextGenerator::PreferredSize() {
    if (!m_cachedSize) {
        // Uses the settings' own size, even under best fit. Both axes are kept, so asking for the
        // width and then the height measures once.
        m_cachedSize = TextFitting::CalculateDimension(m_source, m_source.Settings.fontSize);
    }
    return *m_cachedSize;
}

void SmartTextGenerator::DrawLines(float wrapWidth) {
    // `Populate` may call this several times in a row, so every list and running total starts
    // afresh.
    m_quads.clear();
    m_outlines.clear();
    m_images.clear();
    m_caretStops.clear();
    m_charCount = m_lineCount = 0;
    m_totalHeight = 0;
    m_spills = false;

    const auto placeLine = [this](const TextLine& line) { return PlaceLine(line); };
    if (m_source.Settings.horizontalOverflow == HorizontalWrapMode::Wrap) {
        TextWalkerWordWrap(m_source, m_fontSize, wrapWidth, LayoutMode::Rendering, placeLine);
    } else {
        TextWalker(m_source, m_fontSize, LayoutMode::Rendering, placeLine);
    }
}

bool SmartTextGenerator::PlaceLine(const TextLine& line) {
    const SmartTextGenerationSettings& settings = m_source.Settings;
    const Vec2 box = settings.generationExtents;
    const float spacedHeight = settings.lineSpacing * line.Height;
    // A line that does not fit is dropped whole, and false ends the placing.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && Exceeds(m_totalHeight + spacedHeight, box.y)) {
        // Dropping a blank line at the very end of the text loses nothing, so it is not a spill.
        m_spills = m_spills || !line.Characters.empty() || line.End < m_source.Bidi.Length();
        return false;
    }

    if (m_lineCount++ == 0) {
        m_totalHeight = line.Height;
        // The first baseline hangs one ascent below the top of the box. With a box 100 high, a
        // pivot of 0.5, an ascent of 0.8 and size 20, the top is at 50 and the baseline at 34.
        m_baseline = box.y * (1 - settings.pivot.y) - settings.font->Ascent() * static_cast<float>(m_fontSize);
    } else {
        m_totalHeight += spacedHeight;
        m_baseline -= spacedHeight;
    }
    // An empty line has taken its height by now. It must leave here, because the steps below read
    // its first and last characters.
    if (line.Characters.empty()) {
        return true;
    }

    // A box without a width or height only marks a place for the text, which cannot spill from it.
    const float slack = Leading * static_cast<float>(m_fontSize);
    // At size 20 the slack is 5 pixels: in a box 100 wide, a line of 104 does not count as a spill
    // and one of 106 does.
    m_spills = m_spills || (line.WasCut && settings.horizontalOverflow == HorizontalWrapMode::Clip) ||
               (box.x > 0 && line.Width > box.x + slack) || (box.y > 0 && m_totalHeight > box.y + slack);
    // On whole pixels, where glyphs are sharp.
    DrawLine(line, glm::round(Vec2(LineStart(line), m_baseline)));
    return true;
}

float SmartTextGenerator::LineStart(const TextLine& line) const {
    const SmartTextGenerationSettings& settings = m_source.Settings;
    float inkStart = 0;
    float width = line.Width;
    if (settings.alignByGeometry) {
        const CharData& last = line.Characters.back();
        inkStart = InkOf(line.Characters.front(), *settings.font).Left;
        // Takes off the blank before the first character's ink and the blank after the last one's,
        // leaving the width between the two inks.
        width -= inkStart + last.Advance - InkOf(last, *settings.font).Right;
    }
    const float boxWidth = settings.generationExtents.x;
    return std::floor(-boxWidth * settings.pivot.x + (boxWidth - width) * AlignmentOf(settings.textAnchor).x) -
           inkStart;
}

// Fills `m_displayOrder` with indices into the line's characters, from left to right. Without bidi
// text that is simply the reading order.
void SmartTextGenerator::GenerateDisplayOrder(const TextLine& line) {
    const BidiContext& bidi = m_source.Bidi;
    if (!bidi.IsBidi) {
        m_displayOrder.resize(line.Characters.size());
        std::iota(m_displayOrder.begin(), m_displayOrder.end(), 0);
        return;
    }
    m_linePositions.resize(line.Characters.size());
    std::ranges::transform(line.Characters, m_linePositions.begin(), &CharData::Position);
    m_reordering.ResolveDisplayOrder(bidi, m_linePositions, line.End, bidi.GetParagraphLevel(m_linePositions.front()),
                                     m_displayOrder);
}

void SmartTextGenerator::DrawLine(const TextLine& line, Vec2 pen) {
    GenerateDisplayOrder(line);
    // Sized up front, because the loop goes in display order while each stop is stored under its
    // reading number.
    m_caretStops.resize(m_charCount + line.Characters.size());
    for (const int index : m_displayOrder) {
        const CharData& character = line.Characters[index];
        if (character.Image) {
            m_images.push_back(
                {character.Image->Image, PlaceImage(character, pen), m_charCount + index, character.Color});
        } else {
            DrawGlyph(character, pen, m_charCount + index);
        }
        const bool rightToLeft = m_source.Bidi.IsBidi && m_source.Bidi.EmbeddingLevels[character.Position] % 2 == 1;
        const float left = std::exchange(pen.x, pen.x + character.Advance);
        // With the pen at 10 and an advance of 8, a left-to-right character is entered at 10 and
        // left at 18. At an odd embedding level the two are swapped.
        m_caretStops[m_charCount + index] = {character.Position, rightToLeft ? pen.x : left,
                                             rightToLeft ? left : pen.x};
    }
    // Raised only after the loop, since it is the base of every index within the line.
    m_charCount += static_cast<int>(line.Characters.size());
}

void SmartTextGenerator::DrawGlyph(const CharData& character, Vec2 pen, int charIndex) {
    const auto draw = [&](std::vector<GlyphQuad>& quads, float outline) {
        // A glyph that the font cannot give adds no quad, yet its character keeps its number and
        // advance. `CharIndex` can therefore skip values.
        if (const auto glyph =
                m_source.Settings.font->GetGlyph({character.Character, character.Size, character.Style, outline})) {
            quads.push_back(
                {pen + glyph->Min, pen + glyph->Max, glyph->UvMin, glyph->UvMax, character.Color, charIndex});
        }
    };
    draw(m_quads, 0);
    if (m_source.Settings.outlineWidth > 0) {
        draw(m_outlines, m_source.Settings.outlineWidth);
    }
}

void SmartTextGenerator::AlignVertically() {
    const SmartTextGenerationSettings& settings = m_source.Settings;
    // A text 40 high in the middle of a box of 100 moves down by 30. One taller than the box gets
    // a negative shift and moves up. Flooring keeps the baselines on whole pixels.
    const float shift = std::floor(AlignmentOf(settings.textAnchor).y * (settings.generationExtents.y - m_totalHeight));
    for (auto* quads : {&m_quads, &m_outlines}) {
        for (GlyphQuad& quad : *quads) {
            quad.Min.y -= shift;
            quad.Max.y -= shift;
        }
    }
    for (ImageRect& image : m_images) {
        image.MeshInfo.Offset.y -= shift;
    }
}

}  // namespace Ombrel::UI
