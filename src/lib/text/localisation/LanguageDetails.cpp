/*
 * Finds a language's details by its key, and turns a device's codes into such a key. Both lookups
 * end in English when nothing matches, but only the lookup by key reports it.
 */
#include "lib/text/localisation/LanguageDetails.h"

#include "engine/base/Console.h"
#include "engine/base/Strings.h"
#include "lib/text/localisation/Culture.h"

#include <algorithm>
#include <map>

namespace Ombrel::Localisation {

const Culture& LanguageDetails::CultureInfo() const {
    return Culture::Get(CultureCode);
}

LanguageDetails GetLanguageDetails(std::string_view language) {
    const auto languages = ValidLanguageDetails();
    if (const auto found = std::ranges::find(languages, language, &LanguageDetails::Key); found != languages.end()) {
        return *found;
    }

    Console::Error("Can't find language detail: " + std::string(language));
    // A copy of the table's first row, which must therefore stay English. It keeps that row's
    // formats and culture code under the unknown key.
    LanguageDetails standIn = languages.front();
    standIn.Key = standIn.Title = language;
    standIn.BidiMode = BidiMode::Off;
    return standIn;
}

std::string LanguageForDevice(std::string_view languageCode, std::string_view regionCode) {
    // The languages missing here are reached only from the language menu.
    static const std::map<std::string_view, std::string_view> languageByCode = {
        {"ar", "arabic"},     {"da", "danish"},    {"de", "german"},     {"el", "greek"},
        {"es", "spanish"},    {"fi", "finnish"},   {"fil", "filipino"},  {"fr", "french"},
        {"it", "italian"},    {"ja", "japanese"},  {"ko", "korean"},     {"nb", "norwegian"},
        {"nl", "dutch"},      {"nn", "norwegian"}, {"no", "norwegian"},  {"pl", "polish"},
        {"pt", "portuguese"}, {"ru", "russian"},   {"sv", "swedish"},    {"th", "thai"},
        {"tr", "turkish"},    {"uk", "ukrainian"}, {"vi", "vietnamese"}, {"zh", "chinese_simplified"},
    };

    // Case is evened out first, so "ES" with "mx" matches as well.
    const std::string code = Strings::ToLower(languageCode);
    const std::string region = Strings::ToUpper(regionCode);
    if (code.starts_with("ms")) {
        return "malay";
    }
    // These region checks must come before the map, which also holds "es" and "zh": "es" with "MX"
    // gives "spanish_mexican", while "es" with "AR" goes on to the map and gives "spanish".
    if (code == "es" && (region == "MX" || region == "US")) {
        return "spanish_mexican";
    }
    if (code == "zh" && (region == "TW" || region == "HK" || region == "MO")) {
        return "chinese_traditional";
    }
    // "in" is the older code for Indonesian, which some devices still send.
    if (code.starts_with("id") || code.starts_with("in")) {
        return "indonesian";
    }
    const auto found = languageByCode.find(code);
    return std::string(found != languageByCode.end() ? found->second : FallbackLanguage);
}

}  // namespace Ombrel::Localisation
