#pragma once

#include "lib/text/images/AInlineImageSet.h"
#include "lib/text/layout/TextSource.h"
#include "lib/text/unicode/BidiLineReordering.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ombrel::UI {

struct CharData;
struct TextLine;

/// One glyph in its place, in pixels from the box's pivot.
struct GlyphQuad {
    Vec2 Min;
    Vec2 Max;
    Vec2 UvMin;
    Vec2 UvMax;
    Colour Color;
    int CharIndex;  ///< Counts the text's drawn characters in reading order.
};

/// One inline image in its place.
struct ImageRect {
    std::shared_ptr<Sprite> Image;
    SpriteMeshInfo MeshInfo;
    int CharIndex;
    Colour ImageColour;
};

/// The layout engine behind `SmartText`: it turns a marked-up string into quads, and measures it. It needs no canvas.
/// Results are kept until the inputs change or `Invalidate` is called, so asking again costs only a comparison.
class SmartTextGenerator {
public:
    using ImageSet = std::shared_ptr<const AInlineImageSet>;

    /// The widest paragraph, not wrapped.
    float GetPreferredWidth(std::string_view text, const SmartTextGenerationSettings& settings,
                            const ImageSet& imageSet = {});
    /// The height at the width of the settings' box.
    float GetPreferredHeight(std::string_view text, const SmartTextGenerationSettings& settings,
                             const ImageSet& imageSet = {});

    /// Brings everything below up to date.
    void Populate(std::string_view text, const SmartTextGenerationSettings& settings, const ImageSet& imageSet = {});
    /// For changes that the inputs don't show: a theme colour, or what an image set holds.
    void Invalidate();

    /// Line by line, left to right.
    const std::vector<GlyphQuad>& Quads() const { return m_quads; }
    /// The grown shapes to draw behind `Quads`; none unless the settings give an outline width.
    const std::vector<GlyphQuad>& Outlines() const { return m_outlines; }
    const std::vector<ImageRect>& Images() const { return m_images; }
    int CharacterCount() const { return m_charCount; }
    int LineCount() const { return m_lineCount; }
    /// The size that best fit chose, or the settings' own.
    int FontSizeUsed() const { return m_fontSize; }
    /// Whether some of the text was dropped or lies outside the box. An ellipsis is not a spill.
    bool Spills() const { return m_spills; }
    /// Where a caret stands after this many UTF-16 units of the text; none when nothing is drawn.
    std::optional<float> CaretX(int position) const;

private:
    /// The two sides of a drawn character, in reading order.
    struct CaretStop {
        int Position;
        float Before;
        float After;
    };

    void HandleTextAndSettingsChanged(std::string_view text, const SmartTextGenerationSettings& settings,
                                      const ImageSet& imageSet);
    Vec2 PreferredSize();

    void DrawLines(float wrapWidth);
    bool PlaceLine(const TextLine& line);
    float LineStart(const TextLine& line) const;
    void GenerateDisplayOrder(const TextLine& line);
    void DrawLine(const TextLine& line, Vec2 pen);
    void DrawGlyph(const CharData& character, Vec2 pen, int charIndex);
    void AlignVertically();

    std::string m_text;
    TextSource m_source;
    std::optional<Vec2> m_cachedSize;
    /// The generation of the font's atlas that the quads were made for; none while they are out of date.
    std::optional<int> m_atlasGeneration;

    std::vector<GlyphQuad> m_quads;
    std::vector<GlyphQuad> m_outlines;
    std::vector<ImageRect> m_images;
    std::vector<CaretStop> m_caretStops;  ///< By character number.
    int m_charCount = 0;
    int m_lineCount = 0;
    int m_fontSize = 0;
    bool m_spills = false;

    float m_totalHeight = 0;
    float m_baseline = 0;
    BidiLineReordering m_reordering;
    std::vector<int> m_linePositions;
    std::vector<int> m_displayOrder;
};

}  // namespace Ombrel::UI
