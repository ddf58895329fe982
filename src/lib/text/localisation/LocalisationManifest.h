#pragma once

#include "engine/assets/Assets.h"
#include "engine/async/Task.h"
#include "lib/text/localisation/StringTableData.h"

#include <optional>
#include <string>
#include <vector>

class IContentSource;

namespace Ombrel::Localisation {

/// Says where the tables of one set of strings live, and for which languages it has them.
class LocalisationManifest : public Asset {
public:
    using LoadedData = std::optional<Definitions::StringTableData>;

    static void Describe(Type<LocalisationManifest>& type);

    /// A set with a higher order overrides one with a lower.
    int SortingOrder() const { return m_sortingOrder; }
    const std::vector<std::string>& SupportedLanguages() const { return m_supportedLanguages; }

    /// None when the table cannot be had. Whatever was needed to load it has been released again.
    virtual Task<LoadedData> LoadAsync(std::string language) = 0;

protected:
    static LoadedData Decode(const std::optional<std::string>& bytes);

    int m_sortingOrder = 1;
    std::vector<std::string> m_supportedLanguages;
};

/// The strings built into the game, which the bake makes from assets/strings. They can be read before anything else
/// has started.
class LocalisationBaseManifest : public LocalisationManifest {
public:
    static std::string ResourcePath(std::string_view assetName);
    static std::shared_ptr<LocalisationBaseManifest> LoadResource();

    LoadedData Load(std::string_view language) const;
    Task<LoadedData> LoadAsync(std::string language) override;
};

/// Strings in a bundle of their own for each language, named "loc." and the language, which the game can update
/// without a new release. The boot screen's copy comes first and the built-in strings stand behind it.
class LocalisationAssetManifest : public LocalisationManifest {
public:
    /// "loc.english".
    static std::string BundleName(std::string_view language);
    /// Where the bake puts the table, and so where it is found in the bundle: "loc.english/strings_english".
    static std::string AssetPath(std::string_view language);

    Task<LoadedData> LoadAsync(std::string language) override;
};

/// Strings that come with a feature, in a bundle that the feature has already opened.
class LocalisationDynamicManifest : public LocalisationManifest {
public:
    void Initialise(std::shared_ptr<const IContentSource> bundle) { m_assetBundle = std::move(bundle); }

    Task<LoadedData> LoadAsync(std::string language) override;

private:
    std::shared_ptr<const IContentSource> m_assetBundle;
};

}  // namespace Ombrel::Localisation
