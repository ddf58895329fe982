/*
 * Turns HTML into plain text in one pass over the characters, without building a tree, and then
 * tidies the spaces and lines.
 */
#include "device/desktop/PageText.h"

#include <algorithm>

#include "engine/base/Strings.h"

namespace Device {
namespace {

bool BreaksLine(std::string_view tag) {
    constexpr std::string_view Blocks[] = {"p", "br", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6"};
    // Slashes are trimmed so that `/p` and `br/` break lines too.
    return std::ranges::count(Blocks, Strings::Trim(tag, "/")) > 0;
}

std::string Tidy(std::string text) {
    constexpr std::pair<std::string_view, std::string_view> Entities[] = {
        {"&nbsp;", " "}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    // `&amp;` must come last: `&amp;lt;` then ends as the text `&lt;`, where an earlier turn would
    // make it `<`.
    for (const auto& [entity, character] : Entities) text = Strings::Replace(text, entity, character);

    std::vector<std::string> lines;
    for (const auto& line : Strings::Split(text, '\n')) {
        const auto words = Strings::Split(line, ' ', Strings::EmptyPieces::Skip);
        if (!words.empty()) lines.push_back(Strings::Join(words, " "));
    }
    return Strings::Join(lines, "\n");
}

}  // namespace

PageText PageText::FromHtml(std::string_view html) {
    const auto lower = Strings::ToLower(html);
    PageText page;
    std::string tag;
    for (std::size_t at = 0; at < html.size(); ++at) {
        if (html[at] != '<') {
            const bool isSpace = Strings::WhiteSpace.find(html[at]) != std::string_view::npos;
            (tag == "title" ? page.title : page.body) += isSpace ? ' ' : html[at];
            continue;
        }
        // For `<p class="a">` this is `p`. A closing `/title` also replaces the tag, which sends
        // the text after it to the body.
        tag = lower.substr(at + 1, lower.find_first_of(" \t\r\n>", at) - at - 1);
        if (BreaksLine(tag)) page.body += '\n';
        // Jumps to the closing tag, so that a `<` inside a script is not taken for markup.
        if (tag == "script" || tag == "style") at = lower.find("</" + tag, at);
        at = std::min(lower.find('>', at), html.size());
    }
    return {Tidy(page.title), Tidy(page.body)};
}

}  // namespace Device
