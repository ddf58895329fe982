#pragma once

#include "engine/text/Font.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

/// One font file, which measures and rasterises its own glyphs.
class FontFace {
public:
    /// Coverage with the bottom row first. `Origin` is its bottom left corner, from the pen on the baseline.
    struct Bitmap {
        glm::ivec2 Origin{};
        glm::ivec2 Size{};
        std::vector<std::uint8_t> Coverage;
    };

    /// Throws std::runtime_error when the file is not a scalable font.
    explicit FontFace(const std::filesystem::path& file);
    ~FontFace();

    float LineHeight() const;
    float Ascent() const;
    bool Has(char16_t character) const;

    int Advance(const GlyphKey& key) const;
    Bitmap Rasterise(const GlyphKey& key);

private:
    struct Library;

    std::unique_ptr<Library> m_library;
};
