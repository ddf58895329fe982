#pragma once

#include "lib/backend/core/OnlineService.h"
#include "lib/backend/services/config/RemoteConfigResource.h"

namespace Ombrel::Solvane::Services {

/// The configuration resources that apply to this app. The last set received is kept in the save, so it is there at the
/// next start without a network.
class RemoteConfigService : public OnlineService {
public:
    using ResourceMap = std::map<std::string, std::shared_ptr<RemoteConfigResource>>;

    void Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
               IOnlineServiceManager& serviceManager) override;

    /// Null when there is none of that name.
    std::shared_ptr<RemoteConfigResource> GetResource(const std::string& resourceName) const;
    const ResourceMap& Resources() const { return m_resources; }

    /// Replaces the whole set and downloads its payloads. True when all of that worked.
    Task<bool> RequestLatestConfig(bool forceGetAll);
    /// True when no payload failed, and this is the first pass since the last request.
    Task<bool> DownloadConfigPayloads(bool online = false);

    bool ConfigPayloadsLoaded() const { return m_configPayloadsLoaded; }
    bool ConfigLoadedFromServer() const { return m_configLoadedFromServer; }

    /// Set it before asking.
    int AppVersionForConfigs = 0;

private:
    void ReplaceResources(const Json& records, bool online);
    void StoreOfflineResources() const;
    bool CheckLoadedStateAndNotify(bool online);

    ResourceMap m_resources;
    bool m_configPayloadsLoaded = false;
    bool m_configLoadedFromServer = false;
};

}  // namespace Ombrel::Solvane::Services
