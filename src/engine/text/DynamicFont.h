#pragma once

#include "engine/assets/Assets.h"
#include "engine/base/Event.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class FontFace;

/// A font that draws each glyph into its atlas when first asked, at the exact size it is shown. It is a list of font
/// files: the first gives the line metrics, and each character comes from the first that has it. A file is opened only
/// when the ones before it lack a character. A full atlas grows, and at its largest is emptied.
class DynamicFont : public Font, public Asset {
public:
    static void Describe(Type<DynamicFont>& type);

    DynamicFont();
    explicit DynamicFont(std::vector<std::string> files, int maxAtlasSize = DefaultMaxAtlasSize);
    ~DynamicFont() override;

    void OnLoaded() override;

    float LineHeight() const override;
    float Ascent() const override;
    std::optional<int> GetAdvance(const GlyphKey& key) override;
    std::optional<Glyph> GetGlyph(const GlyphKey& key) override;
    int AtlasGeneration() const override { return m_atlasGeneration; }

    const std::shared_ptr<Texture>& GetTexture() const { return m_atlas.GetTexture(); }

    /// Raised with each change of `AtlasGeneration`, perhaps in the middle of laying out some other text.
    Event<> OnTextureRebuilt;

private:
    static constexpr int FirstAtlasSize = 512;
    static constexpr int DefaultMaxAtlasSize = 4096;

    FontFace& Face(size_t index) const;
    FontFace* FaceFor(char16_t character);
    Glyph Draw(FontFace& face, const GlyphKey& key);
    std::optional<IVec2> Place(const Image& coverage);
    void Grow();
    void Empty();

    std::vector<std::string> m_files;
    int m_maxAtlasSize = DefaultMaxAtlasSize;

    mutable std::vector<std::unique_ptr<FontFace>> m_faces;
    GlyphAtlas m_atlas{FirstAtlasSize};
    int m_atlasGeneration = 0;
    std::unordered_map<std::uint64_t, std::optional<int>> m_advances;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
};
