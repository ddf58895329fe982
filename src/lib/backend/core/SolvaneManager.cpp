#include "lib/backend/core/SolvaneManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Crypto.h"
#include "lib/backend/core/ConnectionConfig.h"
#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/ForceUpgradeHandler.h"
#include "lib/backend/core/LogID.h"
#include "lib/backend/core/ServiceFactory.h"
#include "lib/backend/core/SolvaneRequestManager.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/platform/Links.h"
#include "lib/core/platform/NetworkState.h"

namespace Ombrel::Solvane {

using Core::NetworkState;
using RequestManager::Request;

namespace {

// Tells customer support who is asking. The token goes only as a digest, which proves the account without opening it.
class SolvaneSupportInfoProvider final : public Core::ISupportInfoProvider {
public:
    explicit SolvaneSupportInfoProvider(Handle<Services::UserService> userService)
        : m_userService(std::move(userService)) {}

    void AppendSupportArgs(Json::Object& args) override {
        if (!m_userService || !m_userService->CurrentUser()) return;
        const User& user = *m_userService->CurrentUser();
        args["currentid"] = std::to_string(user.SolvaneID);
        if (const UserAuthService* login = user.PrimaryAuthService()) {
            args["type"] = login->Type;
            args["hashedid"] = Crypto::ToUpperHex(Crypto::Sha256(login->Token));
        }
    }

private:
    Handle<Services::UserService> m_userService;
};

}  // namespace

VELMORA_TYPE(SolvaneManager)

void SolvaneManager::Describe(Type<SolvaneManager>& type) {
    type.Optional("reconnectRetryWait", &SolvaneManager::m_reconnectRetryWait)
        .Optional("requestTimeout", &SolvaneManager::m_requestTimeout)
        .Optional("servicesUsed", &SolvaneManager::m_servicesUsed);
}

Task<> SolvaneManager::Connect() {
    if (!m_connectionConfig) {
        Log::Error(LogID::SOLVANE, "Attempting to connect with ConnectionConfig of null");
        co_return;
    }
    Log::Info(LogID::SOLVANE, "Connecting with ConnectionConfig: {0}", m_connectionConfig->AssetName());
    if (m_isReady) co_return;

    m_connectAutomatically = true;
    if (m_handshake.IsComplete()) m_handshake = DoHandshake();
    co_await m_handshake;
}

void SolvaneManager::ForceDisconnect() {
    m_wasOffline = true;
    m_connectAutomatically = !m_connectAutomatically;
    SetIsReady(false);
}

bool SolvaneManager::IsUpgradeRequired() const {
    return m_forceUpgradeHandler && m_forceUpgradeHandler->IsAlertVisible();
}

std::string SolvaneManager::GetServerURL() const {
    return m_connectionConfig ? m_connectionConfig->ServerURL : "";
}

void SolvaneManager::SetRequestTimeout(float seconds) {
    m_requestTimeout = seconds;
    if (m_requestManager) m_requestManager->RequestTimeout = seconds;
}

void SolvaneManager::SetLanguageAcceptHeader(std::string_view) {
    Log::Warning(LogID::SOLVANE,
                 "Setting the language accept header is handled automatically by the Ombrel.Localisation package.");
}

void SolvaneManager::SetLanguageAcceptHeader(Core::SystemLanguage language) {
    SetLanguageAcceptHeader(Core::SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(language));
}

void SolvaneManager::AddService(std::shared_ptr<OnlineService> service) {
    m_services.push_back(service);
    if (m_isInitialised) service->Start(m_requestManager, *this);
}

void SolvaneManager::OnEnable() {
    if (!m_isInitialised) Initialise();
}

void SolvaneManager::OnUpdate() {
    const bool isOffline = NetworkState::CurrentState() == NetworkState::Status::Offline;
    if (!std::exchange(m_wasOffline, isOffline) && isOffline) SetIsReady(false);

    const bool isDue = m_handshake.IsComplete() && Clock::RealSeconds() > m_nextReConnectTime;
    if (m_connectAutomatically && !isOffline && !m_isReady && isDue) Connect();
}

void SolvaneManager::Initialise() {
    m_forceUpgradeHandler = Object().GetOrAddComponent<AppIntegration::ForceUpgradeHandler>();
    m_connectionConfig = Core::ConfigManager::Instance()->GetConfig<ConnectionConfig>();
    if (m_connectionConfig) {
        m_requestManager = std::make_shared<SolvaneRequestManager>(
            *m_connectionConfig, std::make_shared<SolvaneRequestErrorHandler>(m_forceUpgradeHandler));
        m_requestManager->RequestTimeout = m_requestTimeout;
    }
    CoreObjectManager::ServiceManager() = this;
    CoreObjectManager::ServerConnection() = m_requestManager;

    if (!m_servicesUsed) m_servicesUsed = ServiceVersionConfig::DefaultConfig();
    for (const auto& [name, version] : m_servicesUsed->SelectedServices) {
        if (auto service = ServiceFactory::Instance().ConstructService(name, version)) AddService(std::move(service));
    }
    Initialised.Raise();

    // All of them exist before any starts, so that each can find the others.
    m_isInitialised = true;
    for (const auto& service : std::vector(m_services)) service->Start(m_requestManager, *this);
    Core::Links::RegisterSupportInfoProvider(
        std::make_shared<SolvaneSupportInfoProvider>(GetService<Services::UserService>()));
}

Task<> SolvaneManager::DoHandshake() {
    m_nextReConnectTime = Clock::RealSeconds() + m_reconnectRetryWait;
    const Response response = co_await m_requestManager->PostAsync(
        {"/handshake", Request::Options::OneAtATime | Request::Options::AutoRetry});
    if (!response) co_return;
    const Json& address = response->SuccessData()["address"];
    if (address.IsString() && FollowRedirect(address.AsString())) SetIsReady(true);
}

bool SolvaneManager::FollowRedirect(const std::string& address) {
    if (address.empty() || address == m_connectionConfig->ServerURL) return true;
    if (!Transport::IsSafeAddress(address)) {
        Log::Error(LogID::SOLVANE, "Refused a redirect to an address without HTTPS: {0}", address);
        return false;
    }
    Log::Info(LogID::SOLVANE, "Redirected to: {0}", address);
    m_requestManager->UpdateServerConfig(address);
    m_connectionConfig->ServerURL = address;
    return true;
}

void SolvaneManager::SetIsReady(bool isReady) {
    if (std::exchange(m_isReady, isReady) != isReady) ReadyStateChanged.Raise(isReady);
}

}  // namespace Ombrel::Solvane
