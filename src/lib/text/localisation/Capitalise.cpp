/*
 * Upper-cases UTF-8 text by converting it to UTF-16, changing each unit in place and converting
 * back. The in-place pass keeps the number of units, so the tag positions used by the rich-text
 * path stay right while the stretches between tags are changed one by one.
 */
#include "lib/text/localisation/Capitalise.h"

#include "engine/base/Utf.h"
#include "lib/text/layout/SmartTextParser.h"
#include "lib/text/localisation/Culture.h"

#include <span>

namespace Ombrel::Localisation {
namespace {

// The excluded signs are punctuation and lone accents inside the Greek block; they end a word.
bool IsGreekLetter(char16_t c) {
    constexpr std::u16string_view signs = u"\u0374\u0375\u037A\u037E\u0384\u0385\u0387";
    return c >= 0x0370 && c <= 0x03FF && signs.find(c) == std::u16string_view::npos;
}

char16_t WithoutGreekDiacritics(char16_t c) {
    constexpr std::u16string_view accented = u"ΆάΈέΉήΊίΪϊΐΌόΎύΫϋΰΏώ";
    constexpr std::u16string_view plain = u"ΑΑΕΕΗΗΙΙΙΙΙΟΟΥΥΥΥΥΩΩ";
    static_assert(accented.size() == plain.size());
    const size_t index = accented.find(c);
    return index == std::u16string_view::npos ? c : plain[index];
}

void Capitalise(std::span<char16_t> text) {
    const Culture& culture = Culture::Current();
    const bool greek = culture.Name() == "el-GR";
    bool wordStart = true;
    for (char16_t& c : text) {
        // Read before `wordStart` moves on to this letter: under "el-GR", "ήλιος" gives "ΉΛΙΟΣ"
        // but "καφές" gives "ΚΑΦΕΣ".
        const bool dropsAccent = greek && !wordStart;
        wordStart = !IsGreekLetter(c);
        c = culture.ToUpper(dropsAccent ? WithoutGreekDiacritics(c) : c);
    }
}

}  // namespace

std::string CulturedCapitaliseFormatter::ToUpper(std::string_view text) {
    std::u16string units = Utf::ToUtf16(text);
    Capitalise(units);
    return Utf::ToUtf8(units);
}

std::string RichTextCapitalise::ToUpperRichText(std::string_view text) {
    std::u16string units = Utf::ToUtf16(text);
    std::vector<UI::SmartTextParser::Tag> tags;
    UI::SmartTextParser::Parse(units, tags);

    int position = 0;
    for (const auto& tag : tags) {
        Capitalise(std::span(units).subspan(position, tag.TagStart - position));
        position = tag.ContentStart;
    }
    // The text after the last tag, or all of it when there are no tags.
    Capitalise(std::span(units).subspan(position));
    return Utf::ToUtf8(units);
}

}  // namespace Ombrel::Localisation
