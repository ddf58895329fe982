#pragma once

#include "lib/backend/core/OnlineService.h"

namespace Ombrel::Solvane {
class User;
}

namespace Ombrel::Solvane::Services {

/// Registers this device at every sign-in, and its push token once the back end has accepted both. It needs no caller.
class DeviceService : public OnlineService {
public:
    void Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
               IOnlineServiceManager& serviceManager) override;

    Task<> RegisterDeviceInformation();
    Task<> RegisterPushTokenInformation();

private:
    void OnLoginChanged(const std::shared_ptr<User>& user);
    void OnDeviceRegistered();

    bool m_pushTokenSent = false;
};

}  // namespace Ombrel::Solvane::Services
