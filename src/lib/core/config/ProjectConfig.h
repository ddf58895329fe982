#pragma once

#include "lib/core/config/ConfigList.h"

namespace Ombrel::Core {

/// The app's identity, fixed when it is built. Most code reads it through `Parameters`.
class ProjectConfig : public Asset {
public:
    static constexpr std::string_view ASSET_NAME = "config/ProjectConfig";

    static void Describe(Type<ProjectConfig>& type);
    /// Never null.
    static ProjectConfig* Instance();

    template <class T>
    std::shared_ptr<T> GetConfig() const {
        return FindConfig<T>(configs);
    }
    /// Only an entry of exactly that class, unlike `GetConfig<T>`.
    std::shared_ptr<Asset> GetConfig(const std::type_info& type) const;

    std::string appName;
    std::string appShortName;
    std::string buildNumber;
    std::string buildTime;
    std::string buildBundleIdentifier;
    std::string buildVersion;
    std::string buildVersionCode;
    std::string iTunesApplicationIdentifier;
    std::string googlePlayProjectIdentifier;
    ConfigList configs;
};

}  // namespace Ombrel::Core
