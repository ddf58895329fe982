#include "lib/backend/services/DeviceService.h"

#include "lib/backend/core/identity/UserService.h"
#include "lib/core/platform/Parameters.h"
#include "lib/notifications/PushNotifications.h"

namespace Ombrel::Solvane::Services {

namespace Parameters = Core::Parameters;
using Notifications::PushNotifications;

namespace {

constexpr const char* SetURL = "/device/set";
constexpr const char* PushURL = "/device/register/apn";
constexpr const char* DeviceIDType = "odin1_id";
constexpr const char* PushChannel = "fcm";

}  // namespace

void DeviceService::Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
                          IOnlineServiceManager& serviceManager) {
    OnlineService::Start(std::move(requestManager), serviceManager);
    if (m_userService) m_userService->LoginChanged.Subscribe(this, &DeviceService::OnLoginChanged);
}

Task<> DeviceService::RegisterDeviceInformation() {
    if (Parameters::UDID().empty()) co_return;
    const Json::Object device{
        {"device_id_type", DeviceIDType},          {"device_identifier", Parameters::UDID()},
        {"device_type", Parameters::DeviceType()}, {"device", Parameters::DeviceName()},
        {"os_version", Parameters::OsVersion()},   {"locale", Parameters::Locale()},
        {"carrier", Parameters::Carrier()},        {"security_score", Parameters::SecurityScore()},
    };
    if (!co_await PostForSuccess(SetURL, device)) co_return;

    PushNotifications::Instance()->DeviceRegistered.Subscribe(this, &DeviceService::OnDeviceRegistered);
    if (!m_pushTokenSent) co_await RegisterPushTokenInformation();
}

Task<> DeviceService::RegisterPushTokenInformation() {
    const std::string token = PushNotifications::Instance()->PushToken();
    if (token.empty() || Parameters::UDID().empty() || !IsSignedIn()) co_return;
    const Json::Object arguments{{"device_id_type", DeviceIDType},
                                 {"device_identifier", Parameters::UDID()},
                                 {"push_token", token},
                                 {"channel", PushChannel}};
    if (co_await PostForSuccess(PushURL, arguments)) m_pushTokenSent = true;
}

void DeviceService::OnLoginChanged(const std::shared_ptr<User>& user) {
    if (user && user->IsAuthenticated()) RegisterDeviceInformation();
}

void DeviceService::OnDeviceRegistered() {
    if (!m_pushTokenSent) RegisterPushTokenInformation();
}

}  // namespace Ombrel::Solvane::Services
