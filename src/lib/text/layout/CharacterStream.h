#pragma once

#include "lib/core/collections/ObjectPool.h"
#include "lib/text/layout/TextSource.h"

#include <optional>
#include <vector>

namespace Ombrel::UI {

struct InlineImageInfo;

/// One measured glyph or inline image.
struct CharData {
    int Position = 0;  ///< In the text. A tag's character stands at its ">".
    char16_t Character = 0;
    FontStyle Style = FontStyle::Normal;
    int Size = 0;       ///< The glyph size, or the height that an image is scaled to.
    float Advance = 0;  ///< With character spacing.
    float Height = 0;   ///< What it needs of its line.
    Colour Color;
    const InlineImageInfo* Image = nullptr;
};

/// Reads a text at one base size, applying its tags on the way and measuring what is to be drawn.
class CharacterStream {
public:
    /// What stands at one position, once the tags before it have been stepped over.
    struct Token {
        int Position = 0;
        char16_t Character = 0;
        const InlineImageInfo* Image = nullptr;
    };

    CharacterStream(const TextSource& source, int baseFontSize);
    CharacterStream(const CharacterStream&) = delete;
    ~CharacterStream();

    /// None at the end of the text.
    std::optional<Token> GetNextChar();
    /// In the current style. None for what takes no room: joiners, missing glyphs and the like.
    std::optional<CharData> Measure(const Token& token) const;
    /// Moves past the next line feed, still applying tags. False when the text ends first.
    bool FastForwardToNewLineChar();

    int Position() const { return m_position; }
    /// The height of a line in the current style, which is what an empty line takes.
    float LineHeight() const { return m_lineHeightRatio * static_cast<float>(m_styles->top().FontSize); }

private:
    struct Style {
        ::FontStyle FontStyle;
        int FontSize;
        int GlyphHeight;  ///< What inline images are scaled to.
        int CharacterSpacing;
        Colour Color;

        void UpdateGlyphHeightAndCharacterSpacing(float characterSpacing);
    };

    std::optional<Token> ReadTag(const SmartTextParser::Tag& tag);
    void UpdateStyle(const SmartTextParser::Tag& tag);
    Style OpenSpan(const SmartTextParser::Tag& tag) const;
    int ScaledSize(float scale) const;
    std::string ValueOf(const SmartTextParser::Tag& tag) const;

    const TextSource& m_source;
    Font& m_font;
    int m_baseFontSize;
    float m_lineHeightRatio;
    int m_position = 0;
    size_t m_nextTagIndex = 0;
    /// The open spans' styles, innermost last. Every layout reads a stream, so the stack is borrowed.
    std::unique_ptr<Core::StackPool<Style>::Stack> m_styles = Core::StackPool<Style>::Get();
};

}  // namespace Ombrel::UI
