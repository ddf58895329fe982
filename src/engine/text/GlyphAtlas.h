#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <vector>

/// A square sheet of coverage values, one byte a pixel with the bottom row first, on which glyphs are packed in shelves.
class GlyphAtlas {
public:
    /// Rows [First, End).
    struct Rows {
        int First = 0;
        int End = 0;
    };

    explicit GlyphAtlas(int size);

    /// Copies a picture in and gives its bottom left corner, or none when there is no room. At least one empty pixel
    /// lies all round it, so that filtering never picks up a neighbour.
    std::optional<glm::ivec2> Add(glm::ivec2 size, std::span<const std::uint8_t> coverage);
    /// Doubles the sheet's size. Pictures stay at their pixels.
    void Grow();

    int Size() const { return m_size; }
    std::span<const std::uint8_t> Pixels() const { return m_pixels; }
    /// The rows that changed since this was last called.
    Rows TakeChangedRows();

private:
    struct Shelf {
        int Bottom;
        int Height;
        int Used;
    };

    Shelf* FindShelf(glm::ivec2 size);

    int m_size;
    std::vector<std::uint8_t> m_pixels;
    std::vector<Shelf> m_shelves;
    Rows m_changed;
};
