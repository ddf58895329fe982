#pragma once

#include <map>
#include <memory>

#include "engine/async/Task.h"
#include "lib/backend/services/PayloadDescription.h"

struct HttpResponse;

namespace Ombrel::Solvane::Services {

/// A named, versioned set of texts from the back end, with perhaps one payload to download. It is updated in place, so
/// whoever holds it sees the newest values.
class RemoteConfigResource : public std::enable_shared_from_this<RemoteConfigResource> {
public:
    enum class ResourceState { NotInitialised, LoadedOffline, LoadedOnline };
    enum class PayloadState { None, Pending, Error, Downloaded };

    /// False, with nothing changed, without a name and a version. A payload whose hash and CRC are the same stays.
    bool LoadFromDataTree(const Json& dataTree, bool online);
    Json ToDataTree() const;
    std::string ToString() const;

    std::string GetResourceValue(const std::string& key, std::string defaultSetting) const;

    /// Without `force`, only when there is a payload that has not arrived. With it, throws when there is none.
    Task<> DownloadPayload(bool force);
    PayloadState PayloadLoadedState() const;

    std::string Name;
    std::string Version;
    ResourceState State = ResourceState::NotInitialised;
    std::map<std::string, std::string> ResourceData;
    std::optional<Services::PayloadDescription> PayloadDescription;
    /// The last download, whether or not it worked.
    std::shared_ptr<const HttpResponse> Payload;
};

}  // namespace Ombrel::Solvane::Services
