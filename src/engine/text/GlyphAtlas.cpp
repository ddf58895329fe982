/*
 * Packs pictures left to right on shelves stacked from the bottom of the sheet up. Shelves record
 * only pixel positions, so they stay valid when the sheet doubles, and each then gains room on its
 * right.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/render/Texture.h"

namespace {

constexpr int Gap = 2;
/// Shelf heights are rounded up to this, so that glyphs of nearly the same height share a shelf.
constexpr int ShelfStep = 8;

Image EmptySheet(int size) {
    return Image(size, size, PixelFormat::R8);
}

}  // namespace

GlyphAtlas::GlyphAtlas(int size) : m_texture(std::make_shared<Texture>(EmptySheet(size))) {}

std::optional<IVec2> GlyphAtlas::Add(const Image& coverage) {
    Shelf* shelf = FindShelf(IVec2(coverage.Width(), coverage.Height()) + Gap);
    if (!shelf) {
        return std::nullopt;
    }
    const IVec2 corner(shelf->Used, shelf->Bottom);
    shelf->Used += coverage.Width() + Gap;
    m_texture->Update(coverage, corner.x, corner.y);
    return corner;
}

void GlyphAtlas::Grow() {
    Image grown = EmptySheet(Size() * 2);
    grown.Paste(m_texture->Pixels(), 0, 0);
    m_texture->SetPixels(std::move(grown));
}

void GlyphAtlas::Clear() {
    m_texture->SetPixels(EmptySheet(Size()));
    m_shelves.clear();
}

int GlyphAtlas::Size() const {
    return m_texture->Width();
}

GlyphAtlas::Shelf* GlyphAtlas::FindShelf(IVec2 size) {
    // Rounds up to a multiple of 8: a picture 13 high needs 15 with its gap, and so goes on a
    // shelf of 16.
    const int height = (size.y + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : m_shelves) {
        if (shelf.Height == height && shelf.Used + size.x <= Size()) {
            return &shelf;
        }
    }

    const int bottom = m_shelves.empty() ? Gap : m_shelves.back().Bottom + m_shelves.back().Height;
    if (bottom + height > Size() || Gap + size.x > Size()) {
        return nullptr;
    }
    // The pointer holds only until the next shelf is added, as the vector may then move its
    // elements.
    return &m_shelves.emplace_back(Shelf{bottom, height, Gap});
}
