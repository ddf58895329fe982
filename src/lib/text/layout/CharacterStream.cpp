/*
 * Walks through marked-up text and yields what is to be laid out: characters, escaped characters
 * and inline images. `GetNextChar` applies the tags it passes to a stack of styles, and `Measure`
 * sizes a token with the style on top. A token must therefore be measured before the next one is
 * fetched. The base style lies at the bottom of the stack and serves text outside all tags.
 */
#include "lib/text/layout/CharacterStream.h"

#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "lib/text/images/AInlineImageSet.h"
#include "lib/ui/theme/CustomStylesList.h"
#include "lib/ui/theme/HtmlColour.h"
#include "lib/ui/theme/MasterColourList.h"

#include <algorithm>
#include <cmath>

namespace Ombrel::UI {
namespace {

using SmartTextParser::Tag;
using SmartTextParser::TagMode;
using SmartTextParser::TagType;

bool ProducesNothing(char16_t c) {
    return c == u'\r' || c == u'\n' || c == UnicodeData::ZWNJ || c == UnicodeData::ZWJ || c == UnicodeData::NonChar;
}

// A colour written as HTML keeps its own alpha. A named one is combined with the alpha of the
// enclosing span, and without a colour list the enclosing colour stays.
Colour SpanColour(const std::string& value, Colour enclosing) {
    if (const auto html = ParseHtmlColour(value)) {
        return *html;
    }
    if (const auto colours = MasterColourList::Instance()) {
        return colours->GetColour(value).Over(enclosing.a);
    }
    return enclosing;
}

}  // namespace

void CharacterStream::Style::UpdateGlyphHeightAndCharacterSpacing(float characterSpacing) {
    GlyphHeight = FontSize;
    // The cast drops the fraction: size 24 with a spacing of 0.06 gives 1.44, so 1 pixel.
    CharacterSpacing = static_cast<int>(static_cast<float>(FontSize) * characterSpacing);
}

CharacterStream::CharacterStream(const TextSource& source, int baseFontSize)
    : m_source(source),
      m_font(*source.Settings.font),
      m_baseFontSize(baseFontSize),
      m_lineHeightRatio(m_font.LineHeight()) {
    Style base{source.Settings.fontStyle, ScaledSize(1), 0, 0, source.Settings.color};
    base.UpdateGlyphHeightAndCharacterSpacing(source.Settings.characterSpacing);
    m_styles->push(base);
}

CharacterStream::~CharacterStream() {
    Core::StackPool<Style>::Release(std::move(m_styles));
}

std::optional<CharacterStream::Token> CharacterStream::GetNextChar() {
    const auto& tags = m_source.Tags;
    // Tags can follow one another directly, hence a loop: in `<b><i>x` the position goes from 0 to
    // 3 to 6 before x is read. The index advances only when a tag starts exactly at the position,
    // so the tags must be in order of their starts.
    while (m_nextTagIndex < tags.size() && tags[m_nextTagIndex].TagStart == m_position) {
        if (const auto token = ReadTag(tags[m_nextTagIndex++])) {
            return token;
        }
    }
    // The end is tested after the tags, so an image or an escaped character at the very end of the
    // text is still delivered.
    if (m_position == m_source.Bidi.Length()) {
        return std::nullopt;
    }
    const int position = m_position++;
    return Token{position, m_source.Bidi.Text[position]};
}

std::optional<CharData> CharacterStream::Measure(const Token& token) const {
    const Style& style = m_styles->top();
    const int size = token.Image ? style.GlyphHeight : style.FontSize;
    std::optional<int> advance;
    if (token.Image) {
        advance = static_cast<int>(token.Image->GetSpriteWidth(size));
    } else if (!ProducesNothing(token.Character)) {
        advance = m_font.GetAdvance({token.Character, size, style.FontStyle});
    }
    // Nothing is returned for line breaks, joiners and characters for which the font gives no
    // advance. An image always has one.
    if (!advance) {
        return std::nullopt;
    }
    return CharData{
        .Position = token.Position,
        .Character = token.Character,
        .Style = style.FontStyle,
        .Size = size,
        .Advance = static_cast<float>(*advance + style.CharacterSpacing),
        .Height = LineHeight(),
        .Color = style.Color,
        .Image = token.Image,
    };
}

// It reads token by token instead of searching for the character, so the tags on the way still
// change the style and the next line starts with the right one.
bool CharacterStream::FastForwardToNewLineChar() {
    while (const auto token = GetNextChar()) {
        if (token->Character == u'\n') {
            return true;
        }
    }
    return false;
}

std::optional<CharacterStream::Token> CharacterStream::ReadTag(const Tag& tag) {
    m_position = tag.ContentStart;
    if (const auto escaped = SmartTextParser::EscapedCharacter(tag.Type)) {
        // The token takes the position of the tag's last character. For `<img=Key/>x` at the start
        // of a text, the image is at 9 and x at 10, so positions keep rising.
        return Token{m_position - 1, *escaped};
    }
    if (tag.Type != TagType::Image) {
        UpdateStyle(tag);
    } else if (const auto* image = m_source.ImageSet ? m_source.ImageSet->GetByKey(ValueOf(tag)) : nullptr) {
        // A key that no image has yields no token, and the tag leaves nothing in the line.
        return Token{m_position - 1, 0, image};
    }
    return std::nullopt;
}

void CharacterStream::UpdateStyle(const Tag& tag) {
    if (tag.Mode == TagMode::Opening) {
        m_styles->push(OpenSpan(tag));
    } else if (tag.Mode == TagMode::Closing) {
        // Each closing tag takes off what its opening tag put on, so the two must balance or the
        // base style would be lost.
        m_styles->pop();
    }
}

CharacterStream::Style CharacterStream::OpenSpan(const Tag& tag) const {
    // The new span starts as a copy of the enclosing one. Tags that change nothing are pushed as
    // well, so that their closing tags have something to pop.
    Style style = m_styles->top();
    switch (tag.Type) {
        case TagType::Bold: style.FontStyle = style.FontStyle | FontStyle::Bold; break;
        case TagType::Italic: style.FontStyle = style.FontStyle | FontStyle::Italic; break;
        case TagType::Color: style.Color = SpanColour(ValueOf(tag), style.Color); break;
        case TagType::Scale:
            if (const auto scale = Strings::ParseFloat(ValueOf(tag)); scale && !std::isnan(*scale)) {
                // Scales count from the base size and do not multiply: a scale of 2 inside another
                // 2 is still twice the base. A value that is no number leaves the size alone.
                style.FontSize = ScaledSize(*scale);
                style.UpdateGlyphHeightAndCharacterSpacing(m_source.Settings.characterSpacing);
            }
            break;
        case TagType::CustomStyle:
            if (const auto styles = CustomStylesList::Instance()) {
                const auto custom = styles->GetStyle(ValueOf(tag));
                // The style replaces the enclosing bold or italic, where the plain tags add to it.
                style.FontStyle = custom.FontStyle;
                style.FontSize = ScaledSize(custom.FontScale);
                style.Color = custom.Colour.Over(style.Color.a);
            }
            break;
        default: break;
    }
    return style;
}

int CharacterStream::ScaledSize(float scale) const {
    // A base of 20 at 1.25 gives 25. A scale of zero or less ends at 1, and the upper limit is the
    // largest glyph the font allows.
    const float size = scale * static_cast<float>(std::max(m_baseFontSize, 1));
    return static_cast<int>(std::clamp<float>(size, 1, Font::MaxGlyphSize));
}

std::string CharacterStream::ValueOf(const Tag& tag) const {
    return Utf::ToUtf8(SmartTextParser::GetAttributeValue(m_source.Bidi.Text, tag.AttributeStart));
}

}  // namespace Ombrel::UI
