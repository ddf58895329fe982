#pragma once

#include "lib/core/config/ConfigList.h"

namespace Ombrel::Core {

/// The settings assets that modules look up by class. To add one, list it in assets/config/ConfigManagerData.yaml.
class ConfigManager : public Asset {
public:
    static constexpr std::string_view ASSET_NAME = "config/ConfigManagerData";

    static void Describe(Type<ConfigManager>& type);
    /// Never null.
    static ConfigManager* Instance();

    template <class T>
    std::shared_ptr<T> GetConfig() const {
        return FindConfig<T>(m_allConfigs);
    }

    /// Takes the place of every entry of exactly its class, at the end of the list. Empty entries go; none adds
    /// nothing.
    void SetConfig(std::shared_ptr<Asset> newConfig);
    void Clear() { m_allConfigs.clear(); }

private:
    ConfigList m_allConfigs;
};

}  // namespace Ombrel::Core
