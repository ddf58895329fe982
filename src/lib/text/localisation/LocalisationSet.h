#pragma once

#include "engine/base/Format.h"
#include "lib/text/localisation/LocalisationManifest.h"
#include "lib/text/localisation/Plurals.h"

#include <optional>

#include <unordered_map>

namespace Ombrel::Localisation {

/// How many parameters a text reads: one more than the highest index that its placeholders name, 0 when it has none.
std::size_t ParametersRead(std::string_view text);

/// One manifest's strings in the language loaded last. A load that fails leaves the strings as they were.
class LocalisationSet : public std::enable_shared_from_this<LocalisationSet> {
public:
    explicit LocalisationSet(std::shared_ptr<LocalisationManifest> manifest) : m_manifest(std::move(manifest)) {}

    const std::shared_ptr<LocalisationManifest>& Manifest() const { return m_manifest; }
    int SortingOrder() const { return m_manifest ? m_manifest->SortingOrder() : 0; }
    /// Whether a language has ever been loaded.
    bool StringsLoaded() const { return m_stringTable.has_value(); }
    /// Adds those of the manifest's languages that `languages` lacks.
    void GetSupportedLanguages(std::vector<std::string>& languages) const;

    /// Only the built-in strings can be loaded without waiting.
    bool Load(const std::string& language);
    Task<bool> LoadAsync(std::string language);

    /// Null when the set lacks the key. A counted text gives its "other" form.
    const std::string* Find(const std::string& id) const;
    /// The text formatted with the parameters, in `Culture::Current()`, in the form that its count takes in the
    /// language: a text that they don't suit, or no parameters at all, is logged and comes back unformatted. Nothing
    /// when the set lacks the key.
    std::optional<std::string> TryTranslateWithParameter(const std::string& id,
                                                         const std::vector<FormatArg>* parameters) const;

private:
    bool Supports(const std::string& language) const;
    bool Fill(LocalisationManifest::LoadedData table, const std::string& language);

    std::shared_ptr<LocalisationManifest> m_manifest;
    std::optional<std::unordered_map<std::string, std::string>> m_stringTable;
    std::unordered_map<std::string, std::vector<PluralText>> m_countedTexts;
    std::string m_language;
};

}  // namespace Ombrel::Localisation
