#pragma once

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "lib/core/Singleton.h"
#include "lib/text/localisation/LanguageDetails.h"
#include "lib/text/localisation/LocalisedValue.h"

#include <optional>
#include <span>

namespace Ombrel::Localisation {

class LocalisationManifest;
class LocalisationSet;

/// Turns text keys into the player's language, and owns the choice of that language. It translates from the moment it
/// exists. Strings come from sets that are searched by sorting order, so that one set can override another.
///
/// Anything that stays on screen should hold a key in a `LocaliseSmartText` rather than call `Translate`, so that it
/// follows a change of language.
class LocalisationManager : public Core::Singleton<LocalisationManager> {
public:
    static constexpr std::string_view LANGUAGE_KEY = "Ombrel.Localisation.CurrentLanguage";

    /// Raised after a language has been loaded, and after a set has been added.
    static Event<>& OnLanguageChangedEvent();
    /// What is shown for a key that no set has: "#" and the key.
    static std::string InvalidId(std::string_view id);

    /// The empty key gives the empty text.
    std::string Translate(const std::string& id) const;
    std::optional<std::string> TryTranslate(const std::string& id) const;

    /// Numbers are written in `Culture::Current()`. A text that the parameters don't suit is logged and left
    /// unformatted.
    std::string TranslateWithParameter(const std::string& id, const std::vector<FormatArg>& parameters) const;
    std::optional<std::string> TryTranslateWithParameter(const std::string& id,
                                                         const std::vector<FormatArg>& parameters) const;

    const std::string& CurrentLanguage() const { return m_currentLanguage; }
    const LanguageDetails& CurrentLanguageDetails() const { return m_currentLanguageDetails; }
    BidiMode GlobalBidiMode() const { return m_currentLanguageDetails.BidiMode; }
    const Culture& CultureInfo() const { return m_currentLanguageDetails.CultureInfo(); }
    /// Those of the sets that there were when this was first asked, in alphabetical order.
    const std::vector<std::string>& SupportedLanguages();

    /// When no set has the language, the current one stays. The choice is not stored until `SaveLanguageSetting`.
    Task<> ChangeLanguage(std::string language);
    void SaveLanguageSetting() const;
    /// Forgets the stored choice, and goes back to the device's language.
    void ResetLanguageSetting();
    /// Whether the player has never chosen a language.
    bool IsSystemDefault() const;

    /// Starts again from the built-in set and the given one, if any, in the stored language or else the device's.
    Task<> InitialiseAsync(std::shared_ptr<LocalisationManifest> defaultLocManifest = nullptr);
    Task<> AddLocalisationSetAsync(std::shared_ptr<LocalisationManifest> manifest);
    void RemoveLocalisationSet(const std::shared_ptr<LocalisationManifest>& manifest);

protected:
    void OnCreate() override;

private:
    static std::string GetSystemLocale();
    static std::string StoredLanguage();

    Task<bool> LoadAsync(std::string language);
    void SetCurrentLanguage(std::string language);
    void SortSets();

    std::string m_currentLanguage;
    LanguageDetails m_currentLanguageDetails;
    std::shared_ptr<LocalisationManifest> m_defaultLocalisationManifest;
    std::shared_ptr<LocalisationSet> m_baseLocSet;
    std::vector<std::shared_ptr<LocalisationSet>> m_localisationSets;
    std::vector<std::string> m_supportedLanguages;
};

}  // namespace Ombrel::Localisation

using Ombrel::Localisation::LocalisationManager;
