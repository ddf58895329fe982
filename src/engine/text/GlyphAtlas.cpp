#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int Gap = 2;
/// Shelf heights are rounded up to this, so that glyphs of nearly the same height share a shelf.
constexpr int ShelfStep = 8;

} // namespace

GlyphAtlas::GlyphAtlas(int size) : m_size(size), m_pixels(static_cast<size_t>(size) * size), m_changed{0, size} {}

std::optional<glm::ivec2> GlyphAtlas::Add(glm::ivec2 size, std::span<const std::uint8_t> coverage) {
    Shelf* shelf = FindShelf(size + Gap);
    if (!shelf) {
        return std::nullopt;
    }

    const glm::ivec2 corner(shelf->Used, shelf->Bottom);
    shelf->Used += size.x + Gap;
    for (int row = 0; row < size.y; ++row) {
        std::ranges::copy(coverage.subspan(row * size.x, size.x), m_pixels.begin() + (corner.y + row) * m_size + corner.x);
    }
    m_changed.First = m_changed.First == m_changed.End ? corner.y : std::min(m_changed.First, corner.y);
    m_changed.End = std::max(m_changed.End, corner.y + size.y);
    return corner;
}

void GlyphAtlas::Grow() {
    const int grownSize = m_size * 2;
    std::vector<std::uint8_t> grown(static_cast<size_t>(grownSize) * grownSize);
    for (int row = 0; row < m_size; ++row) {
        std::copy_n(m_pixels.begin() + row * m_size, m_size, grown.begin() + row * grownSize);
    }
    m_pixels = std::move(grown);
    m_size = grownSize;
    m_changed = {0, m_size};
}

GlyphAtlas::Rows GlyphAtlas::TakeChangedRows() {
    return std::exchange(m_changed, {});
}

GlyphAtlas::Shelf* GlyphAtlas::FindShelf(glm::ivec2 size) {
    const int height = (size.y + ShelfStep - 1) / ShelfStep * ShelfStep;
    for (Shelf& shelf : m_shelves) {
        if (shelf.Height == height && shelf.Used + size.x <= m_size) {
            return &shelf;
        }
    }

    const int bottom = m_shelves.empty() ? Gap : m_shelves.back().Bottom + m_shelves.back().Height;
    if (bottom + height > m_size || Gap + size.x > m_size) {
        return nullptr;
    }
    return &m_shelves.emplace_back(Shelf{bottom, height, Gap});
}
