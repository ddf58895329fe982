/*
 * Names the languages that the device's setting is read into, and declares the functions that read
 * it and turn a language into a header value or a bare code.
 */
#pragma once

#include <string>

#include "engine/base/Enum.h"

namespace Ombrel::Core {

// A new language needs a row in the `Mappings` table of SystemLanguage.cpp as well; without one it
// is sent as "en". `Unknown` is what a device language gets when no table lists it.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    ChineseSimplified,
    ChineseTraditional,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown
};
// Repeats the enumerators by hand, so a change to the enum has to be made here too.
VELMORA_ENUM(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, ChineseSimplified,
             ChineseTraditional, Chinese, Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German,
             Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian,
             Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
             Ukrainian, Vietnamese, Unknown)

/// The language that the device is set to.
SystemLanguage CurrentSystemLanguage();

namespace SystemLanguageHeaderMappings {

/// The Accept-Language value: the language, then English, then anything.
std::string GetHeaderStringFromSystemLanguage(SystemLanguage lang);
/// "ja", "zh-TW".
std::string GetCodeFromSystemLanguage(SystemLanguage lang);

}  // namespace SystemLanguageHeaderMappings

}  // namespace Ombrel::Core
