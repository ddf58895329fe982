#pragma once

#include "engine/base/Maths.h"

#include <memory>
#include <optional>
#include <vector>

class Image;
class Texture;

/// A square single-channel texture on which glyphs are packed in shelves. It stays the same texture for life.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size);

    /// Copies a picture in and gives its bottom left corner, or none when there is no room. Empty pixels lie all round
    /// it, so that filtering never picks up a neighbour.
    std::optional<IVec2> Add(const Image& coverage);
    /// Doubles the size. Pictures stay at their pixels.
    void Grow();
    void Clear();

    int Size() const;
    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }

private:
    struct Shelf {
        int Bottom;
        int Height;
        int Used;
    };

    Shelf* FindShelf(IVec2 size);

    std::shared_ptr<Texture> m_texture;
    std::vector<Shelf> m_shelves;
};
