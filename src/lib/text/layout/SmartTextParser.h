#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Finds the markup of a rich text: `<b>`, `<i>`, `<s=1.5>`, `<c=red>` and `<cs=Name>` spans, `<img=Key/>` and the
/// escapes `<lt/>`, `<gt/>`, `<zwsp/>` and `<nbsp/>`. The text is left as it is; layout steps over the tags. Players'
/// names pass through here, so bad markup is never an error: it is simply drawn as written.
namespace Ombrel::UI::SmartTextParser {

enum class TagType {
    Bold,
    Italic,
    Scale,
    Color,
    Image,
    CustomStyle,
    LessThan,
    GreaterThan,
    ZeroWidthSpace,
    NonBreakingSpace
};

enum class TagMode { Opening, Closing, SelfClosing };

/// Positions count UTF-16 code units.
struct Tag {
    TagType Type = TagType::Bold;
    TagMode Mode = TagMode::Opening;
    int TagStart = 0;        ///< The "<".
    int AttributeStart = 0;  ///< Just after the name: the "=" when the tag has a value.
    int ContentStart = 0;    ///< Just after the ">".

    bool operator==(const Tag&) const = default;
};

/// Replaces `result` with the tags of `text` in order, or with none at all when they are not properly nested.
void Parse(std::u16string_view text, std::vector<Tag>& result);

/// The value of the tag whose `AttributeStart` is `start`; empty when it has none.
std::u16string_view GetAttributeValue(std::u16string_view text, int start);

/// The character that an escape such as `<lt/>` stands for; none for any other tag.
std::optional<char16_t> EscapedCharacter(TagType type);

/// What a reader sees of a text: no tags, and the escapes replaced.
std::string StripTags(std::string_view text);

}  // namespace Ombrel::UI::SmartTextParser
