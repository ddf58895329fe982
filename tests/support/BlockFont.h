#pragma once

#include "engine/text/Font.h"

#include <string>

/// A font to do sums with: every glyph is a block as wide as its size, and lines are twice as high. A glyph's `UvMin`
/// holds its character and style, so that what was laid out can be read back.
class BlockFont : public Font {
public:
    float LineHeight() const override { return 2; }
    float Ascent() const override { return 1.5f; }
    int AtlasGeneration() const override { return Generation; }

    std::optional<int> GetAdvance(const GlyphKey& key) override {
        ++Requests;
        return Missing.find(key.Character) == std::u16string::npos ? std::optional(key.Size) : std::nullopt;
    }

    std::optional<Glyph> GetGlyph(const GlyphKey& key) override {
        return Glyph{key.Size, {0, 0}, {key.Size, key.Size}, {key.Character, EnumValue(key.Style)}, {}};
    }

    std::u16string Missing = u"\t\u200B";
    int Generation = 0;
    int Requests = 0;
};
