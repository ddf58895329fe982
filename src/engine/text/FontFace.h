#pragma once

#include "engine/render/Image.h"
#include "engine/text/Font.h"

#include <filesystem>
#include <memory>

/// One font file, which measures and rasterises its own glyphs.
class FontFace {
public:
    struct Bitmap {
        IVec2 Origin{};  ///< The bottom left corner, from the pen on the baseline.
        Image Coverage;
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
