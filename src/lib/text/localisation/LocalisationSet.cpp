/*
 * Holds the strings of one manifest in one language and formats them with parameters. Load and
 * LoadAsync get a table from the manifest and pass it to Fill, which replaces the former strings
 * only once a new table is in hand. Texts with plural forms are stored twice: one form in the
 * plain table for Find, and all of them in m_countedTexts, where TryTranslateWithParameter picks
 * the one that suits the number.
 */
#include "lib/text/localisation/LocalisationSet.h"

#include "engine/base/Strings.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LogID.h"

#include <algorithm>
#include <cmath>

namespace Ombrel::Localisation {

namespace {

/// The form of the text's count, its first parameter that is a number; none when it has no number.
std::optional<PluralForm> CountedForm(std::string_view language, const std::vector<FormatArg>& parameters) {
    // The first number decides and later ones are ignored: with "gold", 3 and 7 the form is that
    // of 3. A value of 2.0 counts as 2, but 2.5 is caught before the cast, which would cut it to
    // 2.
    for (const auto& parameter : parameters) {
        const auto form = std::visit(
            [&]<class T>(const T& value) -> std::optional<PluralForm> {
                if constexpr (std::is_integral_v<T>) {
                    return PluralFormOf(language, static_cast<std::int64_t>(value));
                } else if constexpr (std::is_floating_point_v<T>) {
                    // A fraction takes the form of "other" in every language here.
                    if (value != std::trunc(value)) return PluralForm::Other;
                    return PluralFormOf(language, static_cast<std::int64_t>(value));
                }
                return std::nullopt;
            },
            parameter.Get());
        if (form) return form;
    }
    return std::nullopt;
}

}  // namespace

// Gives the highest parameter index in the text plus one, not the number of placeholders: "{0} of
// {2}" gives 3, and "{1,5}" gives 2 because the index ends at the comma. A doubled brace is
// skipped as a literal, so "{{0}}" gives 0, and an unclosed one ends the scan.
std::size_t ParametersRead(std::string_view text) {
    std::size_t read = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        const auto end = text.find_first_of(",:}", i + 1);
        if (end == std::string_view::npos) break;
        if (const auto index = Strings::ParseULong(text.substr(i + 1, end - i - 1))) {
            read = std::max<std::size_t>(read, *index + 1);
        }
        i = end;
    }
    return read;
}

bool LocalisationSet::Load(const std::string& language) {
    if (!m_manifest) {
        Log::Error(LogID::LOCALISATION, "Manifest is null, cannot load localisation");
        return false;
    }
    // Only the base manifest has a Load that returns without a task, so any other kind is refused
    // here and has to go through LoadAsync.
    const auto base = std::dynamic_pointer_cast<LocalisationBaseManifest>(m_manifest);
    if (!base) {
        Log::Warning(LogID::LOCALISATION, "Cannot load streaming resource with blocking call : {0} for {1}", language,
                     m_manifest->AssetName());
        return false;
    }
    return Supports(language) && Fill(base->Load(language), language);
}

Task<bool> LocalisationSet::LoadAsync(std::string language) {
    Log::Verbose(LogID::LOCALISATION, "Starting to load {0}", language);
    if (!m_manifest) {
        Log::Warning(LogID::LOCALISATION, "Manifest is null");
        co_return false;
    }
    if (language.empty()) {
        Log::Warning(LogID::LOCALISATION, "No language specified for manifest : {0}", m_manifest->AssetName());
        co_return false;
    }
    LocalisationManifest::LoadedData table;
    if (Supports(language)) {
        // The set goes on serving its old strings during this wait. For an unsupported language
        // the wait is skipped, and Fill logs the empty table and returns false.
        table = co_await m_manifest->LoadAsync(language);
    }
    co_return Fill(std::move(table), language);
}

const std::string* LocalisationSet::Find(const std::string& id) const {
    if (!m_stringTable) {
        return nullptr;
    }
    const auto found = m_stringTable->find(id);
    // The pointer leads into the table itself and dies when Fill next clears it, so callers copy
    // the text at once and don't keep the pointer.
    return found != m_stringTable->end() ? &found->second : nullptr;
}

std::optional<std::string> LocalisationSet::TryTranslateWithParameter(const std::string& id,
                                                                      const std::vector<FormatArg>* parameters) const {
    const std::string* text = Find(id);
    if (!text) {
        return std::nullopt;
    }
    if (!parameters) {
        Log::Warning(LogID::LOCALISATION,
                     "Exception while formatting string id: {0}, format string: {1}, parameters: null. E: {2}", id,
                     *text, "no parameters were given");
        return *text;
    }
    if (const auto counted = m_countedTexts.find(id); counted != m_countedTexts.end()) {
        // The form follows the language the table was loaded in. Without a number among the
        // parameters, text stays the plain entry from Find, which for a counted text is its last
        // form.
        if (const auto form = CountedForm(m_language, *parameters)) text = &TextFor(counted->second, *form);
    }
    try {
        return FormatList(*text, *parameters, Culture::Current().Numbers());
    } catch (const FormatError& error) {
        Log::Warning(LogID::LOCALISATION,
                     "Exception while formatting string id: {0}, format string: {1}, parameters: {2}. E: {3}", id,
                     *text, parameters->size(), error.what());
        return *text;
    }
}

void LocalisationSet::GetSupportedLanguages(std::vector<std::string>& languages) const {
    for (const auto& language : m_manifest ? m_manifest->SupportedLanguages() : std::vector<std::string>()) {
        // The vector is shared between sets, so a language is added only if it isn't there yet:
        // with "english" already present, a manifest of "english" and "french" adds just "french".
        if (std::ranges::count(languages, language) == 0) {
            languages.push_back(language);
        }
    }
}

bool LocalisationSet::Supports(const std::string& language) const {
    return m_manifest && std::ranges::count(m_manifest->SupportedLanguages(), language) > 0;
}

bool LocalisationSet::Fill(LocalisationManifest::LoadedData table, const std::string& language) {
    if (!table) {
        Log::Warning(LogID::LOCALISATION, "Unable to load language resource : {0} for {1}", language,
                     m_manifest->AssetName());
        // Leaves before anything is cleared, so a failed load keeps the earlier strings and their
        // language.
        return false;
    }
    auto& strings = m_stringTable ? *m_stringTable : m_stringTable.emplace();
    strings.clear();
    strings.reserve(table->Strings.size());
    m_countedTexts.clear();
    m_language = language;
    for (auto& [key, value] : table->Strings) {
        if (auto forms = ReadPluralForms(value)) {
            // The last form is copied out before the next line moves the whole list away; the
            // other way round, back() would read a list already moved from.
            value = forms->back().Text;
            m_countedTexts.emplace(key, std::move(*forms));
        }
        // For a repeated key the first text stays and the later one is dropped with an error, and
        // the rest of the table still loads.
        if (!strings.emplace(key, std::move(value)).second) {
            Log::Error(LogID::LOCALISATION, "Key {0} already in localisation dict", key);
        }
    }
    return true;
}

}  // namespace Ombrel::Localisation
