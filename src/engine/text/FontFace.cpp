#include "engine/text/FontFace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// clang-format off
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
// clang-format on

namespace {

constexpr float UnitsPerPixel = 64;
/// Bold and italic are made from the one face: strokes thicken by this much of the size, and lean by this slope.
constexpr float BoldWeight = 0.03f;
constexpr float ItalicSlope = 0.2f;

float ExtraWeight(const GlyphKey& key) {
    return HasFlag(key.Style, FontStyle::Bold) ? BoldWeight * static_cast<float>(key.Size) : 0;
}

void ApplyStyle(FT_Outline& outline, const GlyphKey& key) {
    FT_Outline_EmboldenXY(&outline, std::lround(ExtraWeight(key) * UnitsPerPixel), 0);
    if (HasFlag(key.Style, FontStyle::Italic)) {
        const FT_Matrix shear{0x10000, std::lround(ItalicSlope * 0x10000), 0, 0x10000};
        FT_Outline_Transform(&outline, &shear);
    }
}

/// Owns a glyph that FreeType replaces in place as it strokes and rasterises it.
struct GlyphImage {
    FT_Glyph Glyph = nullptr;

    ~GlyphImage() { FT_Done_Glyph(Glyph); }
};

FontFace::Bitmap ToBitmap(const FT_BitmapGlyphRec& glyph) {
    const int width = static_cast<int>(glyph.bitmap.width);
    const int height = static_cast<int>(glyph.bitmap.rows);
    FontFace::Bitmap bitmap{{glyph.left, glyph.top - height}, Image(width, height, PixelFormat::R8)};
    for (int row = 0; row < height; ++row) {
        std::copy_n(glyph.bitmap.buffer + row * glyph.bitmap.pitch, width,
                    bitmap.Coverage.Row(height - 1 - row).begin());
    }
    return bitmap;
}

}  // namespace

/// Each face has a FreeType of its own, so that the bake's threads can open fonts side by side.
struct FontFace::Library {
    FT_Library FreeType = nullptr;
    FT_Face Face = nullptr;
    FT_Stroker Stroker = nullptr;

    ~Library() {
        FT_Stroker_Done(Stroker);
        FT_Done_FreeType(FreeType);
    }
};

FontFace::FontFace(const std::filesystem::path& file) : m_library(std::make_unique<Library>()) {
    Library& library = *m_library;
    if (FT_Init_FreeType(&library.FreeType) || FT_Stroker_New(library.FreeType, &library.Stroker) ||
        FT_New_Face(library.FreeType, file.c_str(), 0, &library.Face) || !FT_IS_SCALABLE(library.Face)) {
        throw std::runtime_error("Can't open the font " + file.string());
    }
}

FontFace::~FontFace() = default;

float FontFace::LineHeight() const {
    return static_cast<float>(m_library->Face->height) / m_library->Face->units_per_EM;
}

float FontFace::Ascent() const {
    return static_cast<float>(m_library->Face->ascender) / m_library->Face->units_per_EM;
}

bool FontFace::Has(char16_t character) const {
    return FT_Get_Char_Index(m_library->Face, character) != 0;
}

int FontFace::Advance(const GlyphKey& key) const {
    const FT_Face face = m_library->Face;
    FT_Fixed units = 0;
    FT_Get_Advance(face, FT_Get_Char_Index(face, key.Character), FT_LOAD_NO_SCALE, &units);
    const float pixels = static_cast<float>(units * key.Size) / face->units_per_EM;
    return units == 0 ? 0 : static_cast<int>(std::lround(pixels + ExtraWeight(key)));
}

FontFace::Bitmap FontFace::Rasterise(const GlyphKey& key) {
    const FT_Face face = m_library->Face;
    // Light hinting snaps only heights to the pixel grid: letters stay crisp and keep their shape and spacing.
    if (FT_Set_Pixel_Sizes(face, 0, key.Size) ||
        FT_Load_Char(face, key.Character, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP)) {
        return {};
    }
    ApplyStyle(face->glyph->outline, key);

    GlyphImage image;
    if (FT_Get_Glyph(face->glyph, &image.Glyph)) {
        return {};
    }
    if (key.Outline > 0) {
        FT_Stroker_Set(m_library->Stroker, std::lround(key.Outline * UnitsPerPixel), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Stroke(&image.Glyph, m_library->Stroker, true);
    }
    if (FT_Glyph_To_Bitmap(&image.Glyph, FT_RENDER_MODE_NORMAL, nullptr, true)) {
        return {};
    }
    return ToBitmap(*reinterpret_cast<FT_BitmapGlyph>(image.Glyph));
}
