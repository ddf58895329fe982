#include "lib/text/localisation/LocalisationSet.h"

#include "lib/text/localisation/LogID.h"

#include <algorithm>

namespace Ombrel::Localisation {

bool LocalisationSet::Load(const std::string& language) {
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
    if (language.empty()) {
        Log::Warning(LogID::LOCALISATION, "No language specified for manifest : {0}", m_manifest->AssetName());
        co_return false;
    }
    LocalisationManifest::LoadedData table;
    if (Supports(language)) {
        table = co_await m_manifest->LoadAsync(language);
    }
    co_return Fill(std::move(table), language);
}

const std::string* LocalisationSet::Find(const std::string& id) const {
    const auto found = m_stringTable.find(id);
    return found != m_stringTable.end() ? &found->second : nullptr;
}

bool LocalisationSet::Supports(const std::string& language) const {
    return std::ranges::count(m_manifest->SupportedLanguages(), language) > 0;
}

bool LocalisationSet::Fill(LocalisationManifest::LoadedData table, const std::string& language) {
    if (!table) {
        Log::Warning(LogID::LOCALISATION, "Unable to load language resource : {0} for {1}", language,
                     m_manifest->AssetName());
        return false;
    }
    m_stringTable.clear();
    m_stringTable.reserve(table->Strings.size());
    for (auto& [key, value] : table->Strings) {
        if (!m_stringTable.emplace(key, std::move(value)).second) {
            Log::Error(LogID::LOCALISATION, "Key {0} already in localisation dict", key);
        }
    }
    return true;
}

}  // namespace Ombrel::Localisation
