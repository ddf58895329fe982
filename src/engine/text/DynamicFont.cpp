/*
 * Finds characters in a list of font files and hands out their advances and their places in a
 * shared atlas texture. GetAdvance only measures, while GetGlyph also rasterises the character and
 * packs its image into the atlas. Both clamp the key first and remember results under its packed
 * form. A full atlas grows up to its limit and is then emptied; either step changes the
 * generation, which tells GetGlyph to announce that texture coordinates given out earlier no
 * longer hold.
 */
#include "engine/text/DynamicFont.h"

#include "engine/assets/Type.h"
#include "engine/text/FontFace.h"

#include <algorithm>

namespace {

constexpr float MaxOutline = 32;

GlyphKey Clamped(GlyphKey key) {
    key.Size = std::clamp(key.Size, 1, Font::MaxGlyphSize);
    key.Outline = std::clamp(key.Outline, 0.0f, MaxOutline);
    return key;
}

/// Outlines are told apart to a quarter of a pixel.
std::uint64_t Packed(const GlyphKey& key) {
    // The character takes bits 0 to 15, the size 16 to 31, the style 32 to 39 and the outline
    // those above. The key must be clamped, as a negative size would spill over the higher fields.
    // Outlines of 0.3 and 0.5 both round up to 2 quarters and share an entry.
    return std::uint64_t{key.Character} | static_cast<std::uint64_t>(key.Size) << 16 |
           static_cast<std::uint64_t>(key.Style) << 32 | static_cast<std::uint64_t>(std::ceil(key.Outline * 4)) << 40;
}

/// Some fonts have pictures for these, and for the marks that only steer the direction of a text, which nobody wants
/// to see in a name.
bool IsControl(char16_t character) {
    return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == 0x200E || character == 0x200F;
}

}  // namespace

VELMORA_TYPE(DynamicFont)

void DynamicFont::Describe(Type<DynamicFont>& type) {
    type.Required("files", &DynamicFont::m_files);
}

DynamicFont::DynamicFont() = default;

DynamicFont::DynamicFont(std::vector<std::string> files, int maxAtlasSize)
    : m_files(std::move(files)), m_maxAtlasSize(maxAtlasSize) {}

DynamicFont::~DynamicFont() = default;

void DynamicFont::OnLoaded() {
    for (const std::string& file : m_files) {
        if (!std::filesystem::exists(file)) {
            throw ContentError("the font " + file + " is not installed");
        }
    }
}

float DynamicFont::LineHeight() const {
    // Taken from the first file alone, so the spacing of lines does not change when a later file
    // supplies a character.
    return Face(0).LineHeight();
}

float DynamicFont::Ascent() const {
    return Face(0).Ascent();
}

std::optional<int> DynamicFont::GetAdvance(const GlyphKey& key) {
    const GlyphKey clamped = Clamped(key);
    if (const auto known = m_advances.find(Packed(clamped)); known != m_advances.end()) {
        return known->second;
    }
    const FontFace* face = FaceFor(key.Character);
    // A missing character is remembered as well, so the files are not searched for it again.
    return m_advances[Packed(clamped)] = face ? std::optional(face->Advance(clamped)) : std::nullopt;
}

std::optional<Glyph> DynamicFont::GetGlyph(const GlyphKey& key) {
    const GlyphKey clamped = Clamped(key);
    if (const auto known = m_glyphs.find(Packed(clamped)); known != m_glyphs.end()) {
        return known->second;
    }
    FontFace* face = FaceFor(key.Character);
    if (!face) {
        return std::nullopt;
    }

    const int generation = m_atlasGeneration;
    const Glyph glyph = Draw(*face, clamped);
    // Stored only after drawing, which may empty the map or halve the coordinates in it; this
    // glyph's are already right for the new atlas.
    m_glyphs[Packed(clamped)] = glyph;
    if (generation != m_atlasGeneration) {
        // Raised once, however often the atlas grew, and after the glyph is stored, so a listener
        // that asks for it again need not draw it.
        OnTextureRebuilt.Raise();
    }
    return glyph;
}

FontFace& DynamicFont::Face(size_t index) const {
    // Faces open in the order of the files, so that both lists share their indices; an index
    // beyond the files throws.
    while (m_faces.size() <= index) {
        m_faces.push_back(std::make_unique<FontFace>(m_files.at(m_faces.size())));
    }
    return *m_faces[index];
}

FontFace* DynamicFont::FaceFor(char16_t character) {
    // Earlier files take precedence, and a later one is opened only when those before it lack the
    // character.
    for (size_t i = 0; i < m_files.size() && !IsControl(character); ++i) {
        if (Face(i).Has(character)) {
            return &Face(i);
        }
    }
    return nullptr;
}

Glyph DynamicFont::Draw(FontFace& face, const GlyphKey& key) {
    Glyph glyph{.Advance = face.Advance(key)};
    const FontFace::Bitmap bitmap = face.Rasterise(key);
    // A blank image, or one that finds no place, leaves a glyph with nothing but its advance.
    if (const auto corner = bitmap.Coverage.IsEmpty() ? std::nullopt : Place(bitmap.Coverage)) {
        // Half a pixel of the empty border comes along, so that edges stay smooth when the text is scaled or turned.
        const Vec2 size = bitmap.Coverage.Size().ToVec2();
        // Read after placing, which may have grown the atlas. A corner at x = 10 and a width of 8
        // in an atlas of 256 give 9.5 / 256 to 18.5 / 256.
        const auto atlasSize = static_cast<float>(m_atlas.Size());
        glyph.Min = Vec2(bitmap.Origin) - 0.5f;
        glyph.Max = Vec2(bitmap.Origin) + size + 0.5f;
        glyph.UvMin = (Vec2(*corner) - 0.5f) / atlasSize;
        glyph.UvMax = (Vec2(*corner) + size + 0.5f) / atlasSize;
    }
    return glyph;
}

std::optional<IVec2> DynamicFont::Place(const Image& coverage) {
    auto corner = m_atlas.Add(coverage);
    while (!corner && m_atlas.Size() < m_maxAtlasSize) {
        Grow();
        corner = m_atlas.Add(coverage);
    }
    // At the size limit everything is dropped for one last try; the result is null if the image
    // does not fit even then.
    if (!corner) {
        Empty();
        corner = m_atlas.Add(coverage);
    }
    return corner;
}

void DynamicFont::Grow() {
    m_atlas.Grow();
    for (auto& [key, glyph] : m_glyphs) {
        // Images keep their pixels while the side doubles: pixel 64 is at 0.25 of 256, but at
        // 0.125 of 512.
        glyph.UvMin /= 2.0f;
        glyph.UvMax /= 2.0f;
    }
    ++m_atlasGeneration;
}

void DynamicFont::Empty() {
    m_atlas.Clear();
    // The advances stay, since they do not depend on the atlas.
    m_glyphs.clear();
    ++m_atlasGeneration;
}
