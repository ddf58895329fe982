/*
 * Scans a text for bracket pairs, matches each against a table of known names, and records where
 * the tags lie without changing the text. `Parse` keeps its finds only if all spans nest properly,
 * so one bad span turns the whole markup, escapes included, back into plain text. `StripTags`
 * builds on `Parse`, while `GetAttributeValue` reads a value later from the position stored in a
 * tag.
 */
#include "lib/text/layout/SmartTextParser.h"

#include "engine/base/Utf.h"

#include <algorithm>

namespace Ombrel::UI::SmartTextParser {
namespace {

// Ends names and values alike, so a value cannot contain a space, a slash or an equals sign.
constexpr std::u16string_view Delimiter = u" />=\n\r\t";
constexpr auto NotFound = std::u16string_view::npos;

struct TagName {
    std::u16string_view Name;
    TagType Type;
    bool SelfClosingOnly;
};

// Names must be in lower case, as only the text is folded for the comparison. Their order is free:
// a delimiter has to follow the name, so `c` does not match `<cs=Name>`.
constexpr TagName TagString[] = {
    {u"b", TagType::Bold, false},
    {u"i", TagType::Italic, false},
    {u"s", TagType::Scale, false},
    {u"c", TagType::Color, false},
    {u"cs", TagType::CustomStyle, false},
    {u"img", TagType::Image, true},
    {u"lt", TagType::LessThan, true},
    {u"gt", TagType::GreaterThan, true},
    {u"zwsp", TagType::ZeroWidthSpace, true},
    {u"nbsp", TagType::NonBreakingSpace, true},
};

char16_t ToLowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

/// Whether `text` begins with `name`, in any case, followed by a delimiter.
bool BeginsWithName(std::u16string_view text, std::u16string_view name) {
    // The strict size check guarantees a character after the name to test.
    return text.size() > name.size() && std::ranges::equal(text.substr(0, name.size()), name, {}, ToLowerAscii) &&
           Delimiter.find(text[name.size()]) != NotFound;
}

/// The tag between the brackets at `open` and `close`, when it is one we know.
std::optional<Tag> ParseTag(std::u16string_view text, size_t open, size_t close) {
    auto mode = TagMode::Opening;
    size_t nameStart = open + 1;
    // Checked first, so a slash before the ">" wins: `<c=red/>` opens no span.
    if (text[close - 1] == u'/') {
        mode = TagMode::SelfClosing;
    } else if (text[nameStart] == u'/') {
        mode = TagMode::Closing;
        ++nameStart;
    }

    for (const auto& [name, type, selfClosingOnly] : TagString) {
        if ((!selfClosingOnly || mode == TagMode::SelfClosing) && BeginsWithName(text.substr(nameStart), name)) {
            // For `<s=1.5>` at the start of a text, the tag starts at 0, its attribute at 2 and
            // its content at 7.
            return Tag{type, mode, static_cast<int>(open), static_cast<int>(nameStart + name.size()),
                       static_cast<int>(close + 1)};
        }
    }
    return std::nullopt;
}

// `<b><i></b></i>` fails at `</b>`, because the innermost open span is `i`. Self-closing tags are
// ignored, and a span left open fails at the end.
bool IsProperlyNested(const std::vector<Tag>& tags) {
    std::vector<TagType> open;
    for (const Tag& tag : tags) {
        if (tag.Mode == TagMode::Opening) {
            open.push_back(tag.Type);
        } else if (tag.Mode == TagMode::Closing) {
            if (open.empty() || open.back() != tag.Type) {
                return false;
            }
            open.pop_back();
        }
    }
    return open.empty();
}

}  // namespace

void Parse(std::u16string_view text, std::vector<Tag>& result) {
    result.clear();
    size_t close = 0;
    for (size_t open = text.find(u'<'); open != NotFound;) {
        // A run of stray "<" shares one ">", so it is looked for only once.
        if (close <= open) {
            close = text.find(u'>', open);
        }
        // With no ">" ahead of this "<", there is none for any later one either.
        if (close == NotFound) {
            break;
        }
        const auto tag = ParseTag(text, open, close);
        if (tag) {
            result.push_back(*tag);
        }
        // After a failure the search resumes just behind this "<", since a real tag may begin
        // inside the pair. In `x<<b>` the bracket at 1 fails and the one at 2 gives the tag.
        open = text.find(u'<', tag ? close + 1 : open + 1);
    }

    if (!IsProperlyNested(result)) {
        result.clear();
    }
}

// The result is a view into `text` and lives no longer than it. For `<c=red>` and start 2 it is
// `red`.
std::u16string_view GetAttributeValue(std::u16string_view text, int start) {
    if (start < 0 || static_cast<size_t>(start) >= text.size() || text[start] != u'=') {
        return {};
    }
    const auto rest = text.substr(start + 1);
    return rest.substr(0, rest.find_first_of(Delimiter));
}

std::optional<char16_t> EscapedCharacter(TagType type) {
    switch (type) {
        case TagType::LessThan: return u'<';
        case TagType::GreaterThan: return u'>';
        case TagType::ZeroWidthSpace: return u'\u200B';
        case TagType::NonBreakingSpace: return u'\u00A0';
        default: return std::nullopt;
    }
}

std::string StripTags(std::string_view text) {
    const std::u16string units = Utf::ToUtf16(text);
    std::vector<Tag> tags;
    Parse(units, tags);

    std::u16string plain;
    int position = 0;
    for (const Tag& tag : tags) {
        // Tags come in order and never overlap, so this length cannot be negative. `a<lt/>b`
        // becomes `a<b`.
        plain.append(units, position, tag.TagStart - position);
        if (const auto escaped = EscapedCharacter(tag.Type)) {
            plain += *escaped;
        }
        position = tag.ContentStart;
    }
    return Utf::ToUtf8(plain.append(units, position));
}

}  // namespace Ombrel::UI::SmartTextParser
