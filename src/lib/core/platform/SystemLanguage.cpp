/*
 * Translates between the device's language setting, the `SystemLanguage` values and the codes sent
 * in an Accept-Language header. Reading the device searches the tables by code, while building a
 * header searches the main table by language. Both take the first match, so the order of rows
 * matters, and both have a fallback: `Unknown` one way, "en" the other.
 */
#include "lib/core/platform/SystemLanguage.h"

#include <algorithm>
#include <span>

#include "device/DeviceProfile.h"

namespace Ombrel::Core {
namespace {

using enum SystemLanguage;

struct Mapping {
    SystemLanguage language;
    std::string_view code;
};

// Two codes occur twice, and a search by code stops at the first row: "zh-CN" gives
// `ChineseSimplified`, not `Chinese`, and "en" gives `English`, not `Unknown`. Moving the later
// rows up would change the result.
constexpr Mapping Mappings[] = {{Afrikaans, "af"},
                                {Arabic, "ar"},
                                {Basque, "eu"},
                                {Belarusian, "be"},
                                {Bulgarian, "bg"},
                                {Catalan, "ca"},
                                {ChineseSimplified, "zh-CN"},
                                {ChineseTraditional, "zh-TW"},
                                {Chinese, "zh-CN"},
                                {Czech, "cs"},
                                {Danish, "da"},
                                {Dutch, "nl"},
                                {English, "en"},
                                {Estonian, "et"},
                                {Faroese, "fo"},
                                {Finnish, "fi"},
                                {French, "fr"},
                                {German, "de"},
                                {Greek, "el"},
                                {Hebrew, "he"},
                                {Hungarian, "hu"},
                                {Icelandic, "is"},
                                {Indonesian, "id"},
                                {Italian, "it"},
                                {Japanese, "ja"},
                                {Korean, "ko"},
                                {Latvian, "lv"},
                                {Lithuanian, "lt"},
                                {Norwegian, "no"},
                                {Polish, "pl"},
                                {Portuguese, "pt"},
                                {Romanian, "ro"},
                                {Russian, "ru"},
                                {SerboCroatian, "sh"},
                                {Slovak, "sk"},
                                {Slovenian, "sl"},
                                {Spanish, "es"},
                                {Swedish, "sv"},
                                {Thai, "th"},
                                {Turkish, "tr"},
                                {Ukrainian, "uk"},
                                {Vietnamese, "vi"},
                                {Unknown, "en"}};

/// Languages that devices name otherwise than the header does.
constexpr Mapping DeviceAliases[] = {
    {ChineseSimplified, "zh"}, {Norwegian, "nb"},     {Norwegian, "nn"},    {Hebrew, "iw"},
    {Indonesian, "in"},        {SerboCroatian, "sr"}, {SerboCroatian, "hr"}};

}  // namespace

SystemLanguage CurrentSystemLanguage() {
    const auto& device = Device::DeviceProfile::Current();
    // The locale goes first, because the bare language "zh" would match the alias for
    // `ChineseSimplified` and lose the traditional script of these three regions.
    if (device.locale == "zh_TW" || device.locale == "zh_HK" || device.locale == "zh_MO") return ChineseTraditional;
    // The aliases serve codes that the main table lacks, such as "nb" for `Norwegian`. The search
    // by language does not look at them, so `Norwegian` is still sent as "no".
    for (const auto table : {std::span<const Mapping>(Mappings), std::span<const Mapping>(DeviceAliases)}) {
        const auto mapping = std::ranges::find(table, device.language, &Mapping::code);
        if (mapping != table.end()) return mapping->language;
    }
    return Unknown;
}

// `Japanese` gives "ja,en;q=0.7,*;q=0.5". For English the middle part would be a repeat, so it is
// left out: "en,*;q=0.5".
std::string SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage lang) {
    const auto code = GetCodeFromSystemLanguage(lang);
    return code + (code == "en" ? "" : ",en;q=0.7") + ",*;q=0.5";
}

// A language without a row gets "en".
std::string SystemLanguageHeaderMappings::GetCodeFromSystemLanguage(SystemLanguage lang) {
    const auto* mapping = std::ranges::find(Mappings, lang, &Mapping::language);
    return std::string(mapping == std::end(Mappings) ? "en" : mapping->code);
}

}  // namespace Ombrel::Core
