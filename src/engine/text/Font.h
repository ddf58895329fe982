#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Maths.h"

#include <optional>

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
VELMORA_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)
VELMORA_FLAGS(FontStyle)

/// Names one picture of one character.
struct GlyphKey {
    char16_t Character = 0;
    int Size = 0;  ///< Pixels to the em.
    FontStyle Style = FontStyle::Normal;
    float Outline = 0;  ///< Pixels by which the shape is grown on every side, for the layer drawn behind outlined text.
};

/// A glyph's box in pixels from the pen on the baseline, and where its picture is in the atlas.
struct Glyph {
    int Advance = 0;
    Vec2 Min{};
    Vec2 Max{};
    Vec2 UvMin{};
    Vec2 UvMax{};
};

/// What text layout asks of a typeface. `DynamicFont` is the one that the game draws with.
class Font {
public:
    /// Sizes are clamped to this, so that no text, whoever typed it, can demand an enormous picture.
    static constexpr int MaxGlyphSize = 400;

    virtual ~Font() = default;

    /// The height of a line, and of the part above the baseline, at a size of 1.
    virtual float LineHeight() const = 0;
    virtual float Ascent() const = 0;

    /// Measures a character without drawing it. None when the font lacks it.
    virtual std::optional<int> GetAdvance(const GlyphKey& key) = 0;
    /// Draws a character into the atlas unless it is there already, which may change `AtlasGeneration`.
    virtual std::optional<Glyph> GetGlyph(const GlyphKey& key) = 0;

    /// Changes whenever the atlas is rebuilt, which puts every texture coordinate handed out before out of date.
    virtual int AtlasGeneration() const = 0;
};
