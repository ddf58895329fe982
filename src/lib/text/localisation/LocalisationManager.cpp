/*
 * Answers each lookup from the first string set in a priority-ordered list that has the key.
 * OnCreate loads the built-in set with a blocking call, so texts are there before anything
 * asynchronous has run; InitialiseAsync later rebuilds the list around that same set. A change of
 * language goes through LoadAsync, which tries the sets one after another and calls
 * SetCurrentLanguage once at least one has succeeded. The player's choice lives in DefaultSave and
 * is read back through StoredLanguage.
 */
#include "lib/text/localisation/LocalisationManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "engine/canvas/layout/LayoutGroups.h"
#include "lib/core/platform/Parameters.h"
#include "lib/storage/DefaultSave.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationSet.h"
#include "lib/text/localisation/LogID.h"

#include <algorithm>

namespace Ombrel::Localisation {
namespace {

using Core::KVS::DefaultSave;

Resettable<Event<>> s_onLanguageChanged;

}  // namespace

VELMORA_TYPE(LocalisationManager)

Event<>& LocalisationManager::OnLanguageChangedEvent() {
    return *s_onLanguageChanged;
}

std::string LocalisationManager::InvalidId(std::string_view id) {
    return "#" + std::string(id);
}

void LocalisationManager::OnCreate() {
    BaseSingleton::OnCreate();
    // The set is kept in its own member as well as in the list, because InitialiseAsync clears the
    // list and then puts this same object back with its strings still loaded.
    m_baseLocSet = std::make_shared<LocalisationSet>(LocalisationBaseManifest::LoadResource());
    m_localisationSets = {m_baseLocSet};

    std::string language = StoredLanguage();
    if (!m_baseLocSet->Load(language)) {
        language = FallbackLanguage;
        m_baseLocSet->Load(language);
    }
    SetCurrentLanguage(language);
}

std::string LocalisationManager::Translate(const std::string& id) const {
    return TryTranslate(id).value_or(id.empty() ? "" : InvalidId(id));
}

std::optional<std::string> LocalisationManager::TryTranslate(const std::string& id) const {
    for (const auto& set : m_localisationSets) {
        // The first hit wins, so the list's order decides which set overrides. An empty id never
        // reaches Find and ends as nullopt, which Translate turns into an empty text instead of
        // "#".
        if (const std::string* text = id.empty() ? nullptr : set->Find(id)) {
            return *text;
        }
    }
    return std::nullopt;
}

std::string LocalisationManager::TranslateWithParameter(const std::string& id,
                                                        const std::vector<FormatArg>& parameters) const {
    return TryTranslateWithParameter(id, parameters).value_or(id.empty() ? "" : InvalidId(id));
}

std::optional<std::string> LocalisationManager::TryTranslateWithParameter(
    const std::string& id, const std::vector<FormatArg>& parameters) const {
    for (const auto& set : m_localisationSets) {
        // A set that has the id but can't format its text returns it raw, which still counts as
        // found and ends the search.
        if (auto text = id.empty() ? std::nullopt : set->TryTranslateWithParameter(id, &parameters)) {
            return text;
        }
    }
    return std::nullopt;
}

const std::vector<std::string>& LocalisationManager::SupportedLanguages() {
    if (m_supportedLanguages.empty()) {
        for (const auto& set : m_localisationSets) {
            set->GetSupportedLanguages(m_supportedLanguages);
        }
        std::ranges::sort(m_supportedLanguages);
    }
    return m_supportedLanguages;
}

Task<> LocalisationManager::ChangeLanguage(std::string language) {
    co_await LoadAsync(language);
}

void LocalisationManager::SaveLanguageSetting() const {
    DefaultSave::Instance()->SetString(LANGUAGE_KEY, m_currentLanguage);
    DefaultSave::Instance()->SaveIfModified();
}

void LocalisationManager::ResetLanguageSetting() {
    // The key has to go before InitialiseAsync runs, since that reads StoredLanguage, which would
    // otherwise find the old choice again.
    DefaultSave::Instance()->RemoveKey(LANGUAGE_KEY);
    DefaultSave::Instance()->Save();
    InitialiseAsync(m_defaultLocalisationManifest);
}

bool LocalisationManager::IsSystemDefault() const {
    return !DefaultSave::Instance()->ContainsKey(LANGUAGE_KEY);
}

Task<> LocalisationManager::InitialiseAsync(std::shared_ptr<LocalisationManifest> defaultLocManifest) {
    m_localisationSets.clear();
    if (defaultLocManifest) {
        m_defaultLocalisationManifest = defaultLocManifest;
        m_localisationSets.push_back(std::make_shared<LocalisationSet>(defaultLocManifest));
    }
    // Pushed after the default set because the sort is stable: when both have the same order, the
    // default set stays ahead and overrides the built-in strings.
    m_localisationSets.push_back(m_baseLocSet);
    SortSets();

    // Otherwise loading the current language into the new set would be skipped.
    m_currentLanguage.clear();
    if (!co_await LoadAsync(StoredLanguage())) {
        co_await LoadAsync(std::string(FallbackLanguage));
    }
}

Task<> LocalisationManager::AddLocalisationSetAsync(std::shared_ptr<LocalisationManifest> manifest) {
    if (!manifest) {
        Log::Warning(LogID::LOCALISATION, "Manifest is null");
        co_return;
    }
    if (std::ranges::count(m_localisationSets, manifest, &LocalisationSet::Manifest) > 0) {
        Log::Error(LogID::LOCALISATION, "Unable to add '{0}' localisation set. Duplication found!",
                   manifest->AssetName());
        co_return;
    }
    m_localisationSets.push_back(std::make_shared<LocalisationSet>(manifest));
    co_await m_localisationSets.back()->LoadAsync(m_currentLanguage);
    SortSets();
    // The language is the same as before, but the new set may override texts already on show, so
    // listeners have to look theirs up again.
    OnLanguageChangedEvent().Raise();
}

void LocalisationManager::RemoveLocalisationSet(const std::shared_ptr<LocalisationManifest>& manifest) {
    std::erase_if(m_localisationSets, [&](const auto& set) { return set->Manifest() == manifest; });
}

std::string LocalisationManager::GetSystemLocale() {
    // The locale is "es_MX", or only "es".
    const auto localeParts = Strings::Split(Core::Parameters::Locale(), '_');
    // Only the last part is passed on: "es_MX" gives "MX", a three-part "zh_Hans_CN" gives "CN",
    // and a bare "es" gives an empty string.
    return LanguageForDevice(Core::Parameters::Language(), localeParts.size() > 1 ? localeParts.back() : "");
}

std::string LocalisationManager::StoredLanguage() {
    return DefaultSave::Instance()->GetString(LANGUAGE_KEY, GetSystemLocale());
}

Task<bool> LocalisationManager::LoadAsync(std::string language) {
    if (language.empty() || language == m_currentLanguage) {
        co_return false;
    }

    int successCount = 0;
    // Sets may come and go while one of them loads.
    for (const auto& set : std::vector(m_localisationSets)) {
        successCount += co_await set->LoadAsync(language) ? 1 : 0;
    }
    // One success is enough. If one set of three has the language, successCount is 1 and the
    // language changes, while the other two keep the strings they held.
    if (successCount < 1) {
        Log::Warning(LogID::LOCALISATION, "successCount < 1, no successes: {0}", successCount);
        co_return false;
    }
    SetCurrentLanguage(language);
    co_return true;
}

void LocalisationManager::SetCurrentLanguage(std::string language) {
    m_currentLanguage = std::move(language);
    // These details must be set before the next line, as GlobalBidiMode reads them, and the event
    // comes last so that listeners find both the language and the layout direction up to date.
    m_currentLanguageDetails = GetLanguageDetails(m_currentLanguage);
    GridLayout::SetRightToLeft(GlobalBidiMode() == Localisation::BidiMode::RightToLeft);
    OnLanguageChangedEvent().Raise();
}

void LocalisationManager::SortSets() {
    // Descending, so lookups meet the highest order first. Orders 1, 5, 1 become 5, 1, 1, with the
    // two equal sets left in the sequence they had.
    std::ranges::stable_sort(m_localisationSets, std::greater(), &LocalisationSet::SortingOrder);
}

}  // namespace Ombrel::Localisation
