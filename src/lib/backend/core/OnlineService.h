#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/base/Handle.h"
#include "lib/backend/core/requests/Request.h"
#include "lib/backend/core/requests/Responses.h"

namespace Ombrel::RequestManager {
class ARequestManager;
}

namespace Ombrel::Solvane {

using RequestManager::Response;
using RequestManager::ResponseStatus;

class IOnlineServiceManager;

namespace Services {
class UserService;
}

/// The client of one of the back end's services. The service manager owns it and starts it once.
///
/// Unless an operation says otherwise, a failed request gives its empty result, and nothing is retried or shown. An
/// operation that needs the player's session throws `NotAuthenticated` into its task when nobody is logged in.
class OnlineService : public Tracked, public std::enable_shared_from_this<OnlineService> {
public:
    virtual void Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
                       IOnlineServiceManager& serviceManager);

    /// Empty for a service whose paths are absolute.
    virtual std::string_view ServiceURLName() const { return {}; }
    virtual std::string_view ServiceVersionString() const { return {}; }
    /// "/name/version/subPart", or `subPart` itself for a service without a name.
    std::string GetServiceURL(std::string_view subPart) const;

protected:
    using Options = RequestManager::Request::Options;

    Task<Response> Post(std::string_view subPart, Json::Object arguments = {}, Options options = Options::RequireAuth);
    /// For an operation whose reply says nothing but whether it worked.
    Task<bool> PostForSuccess(std::string subPart, Json::Object arguments);

    bool IsSignedIn() const;
    /// Throws `NotAuthenticated` without a current user.
    std::int64_t CurrentUserID() const;

    std::shared_ptr<RequestManager::ARequestManager> m_requestManager;
    /// False when the service list has none.
    Handle<Services::UserService> m_userService;
};

/// The registry of services.
class IOnlineServiceManager {
public:
    virtual ~IOnlineServiceManager() = default;

    /// The first service that is a `T`, or null.
    template <class T>
    T* GetService() const {
        for (const auto& service : AllServices()) {
            if (auto* match = dynamic_cast<T*>(service.get())) return match;
        }
        return nullptr;
    }

    /// Starts the service at once, or with the others if the manager has yet to initialise.
    virtual void AddService(std::shared_ptr<OnlineService> service) = 0;

protected:
    virtual const std::vector<std::shared_ptr<OnlineService>>& AllServices() const = 0;
};

}  // namespace Ombrel::Solvane
