/*
 * Keeps the config resources in a map by name, filled from the save at start and replaced by a
 * request to the server. Both sources go through ReplaceResources, which reuses the objects
 * already held under the same names. A request then writes the new set to the save and downloads
 * the payloads, and the two flags record how far that got.
 */
#include "lib/backend/services/config/RemoteConfigService.h"

#include "lib/backend/core/identity/User.h"
#include "lib/storage/DefaultSave.h"

namespace Ombrel::Solvane::Services {

using Core::KVS::DefaultSave;

namespace {

constexpr const char* c_offlineResourcesKey = "slvn:rc:r";

}  // namespace

void RemoteConfigService::Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
                                IOnlineServiceManager& serviceManager) {
    OnlineService::Start(std::move(requestManager), serviceManager);
    // False marks the records as coming from the save. No payload is downloaded yet, so both flags
    // stay false after this.
    ReplaceResources(Json::Parse(DefaultSave::Instance()->GetString(c_offlineResourcesKey)), false);
}

std::shared_ptr<RemoteConfigResource> RemoteConfigService::GetResource(const std::string& resourceName) const {
    const auto resource = m_resources.find(resourceName);
    return resource == m_resources.end() ? nullptr : resource->second;
}

Task<bool> RemoteConfigService::RequestLatestConfig(bool forceGetAll) {
    // Cleared before the first wait, so a request that fails leaves both flags false while the old
    // resources stay in the map.
    m_configPayloadsLoaded = false;
    m_configLoadedFromServer = false;

    Json::Object arguments{{"app_version_num", AppVersionForConfigs}, {"platform", Constants::SolvanePlatform}};
    if (!forceGetAll) {
        // Tells the server which version of each resource is held. With forceGetAll the field is
        // left out altogether.
        Json& versions = arguments.Set("resource_versions", Json::Object());
        for (const auto& [name, resource] : m_resources) versions[name] = resource->Version;
    }
    const Response response = co_await Post("/app_config/get", std::move(arguments), Options::None);
    if (!response->IsSuccessfulJson()) co_return false;
    const Json& records = response->ResponseData().AsObject()["resources"];
    if (!records.IsArray()) co_return false;

    // The records are saved before their payloads arrive, so the next start has the new set even
    // if a download then fails.
    ReplaceResources(records, true);
    StoreOfflineResources();
    co_return co_await DownloadConfigPayloads(true);
}

Task<bool> RemoteConfigService::DownloadConfigPayloads(bool online) {
    std::vector<Task<>> downloads;
    // All tasks are collected before the first wait, so the map is not being iterated while this
    // coroutine is suspended and another call may replace it.
    for (const auto& [name, resource] : m_resources) downloads.push_back(resource->DownloadPayload(false));
    for (Task<>& download : downloads) co_await download;
    co_return CheckLoadedStateAndNotify(online);
}

void RemoteConfigService::ReplaceResources(const Json& records, bool online) {
    ResourceMap resources;
    for (const Json& record : records.Elements()) {
        // Looking in the current map first keeps the same object for a known name, so code that
        // holds its pointer sees the new values.
        std::shared_ptr<RemoteConfigResource> resource = GetResource(record["resource_name"].StringOr());
        if (!resource) resource = std::make_shared<RemoteConfigResource>();
        if (resource->LoadFromDataTree(record, online)) resources[resource->Name] = resource;
    }
    // Names that are not in the records, or whose record failed to load, drop out here. An object
    // that someone else still holds lives on outside the map.
    m_resources = std::move(resources);
}

void RemoteConfigService::StoreOfflineResources() const {
    Json records = Json::Array();
    for (const auto& [name, resource] : m_resources) records.Append(resource->ToDataTree());
    DefaultSave::Instance()->SetString(c_offlineResourcesKey, records.Dump({.escapeNonAscii = true}));
    DefaultSave::Instance()->SaveIfModified();
}

bool RemoteConfigService::CheckLoadedStateAndNotify(bool online) {
    // The exchange returns the old value, so the first pass after a request goes on and a second
    // one returns false even when no payload failed.
    if (std::exchange(m_configPayloadsLoaded, true)) return false;
    // Set before the payloads are examined, so it becomes true for an online pass even if one of
    // them is in error.
    m_configLoadedFromServer |= online;
    return std::ranges::none_of(m_resources, [](const auto& entry) {
        return entry.second->PayloadLoadedState() == RemoteConfigResource::PayloadState::Error;
    });
}

}  // namespace Ombrel::Solvane::Services
