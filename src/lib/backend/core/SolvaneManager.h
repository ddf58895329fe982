#pragma once

#include "engine/base/Event.h"
#include "lib/backend/core/OnlineService.h"
#include "lib/core/Singleton.h"
#include "lib/core/platform/SystemLanguage.h"

namespace Ombrel::Solvane {

class ConnectionConfig;
class ServiceVersionConfig;

namespace AppIntegration {
class ForceUpgradeHandler;
}

/// The root of the back end's client: makes and starts the listed services when it is first enabled, and from the first
/// `Connect` on keeps the connection ready by itself. Services send whether or not it is ready.
class SolvaneManager : public Core::SceneSingleton<SolvaneManager>, public IOnlineServiceManager {
public:
    static void Describe(Type<SolvaneManager>& type);

    /// Shakes hands unless it is ready, and follows the address in the answer. A call made during a handshake waits for
    /// that one.
    Task<> Connect();
    /// Stops being ready, and switches automatic reconnection to its opposite.
    void ForceDisconnect();

    /// A handshake has worked, and the network has not been lost since.
    bool IsReady() const { return m_isReady; }
    /// The back end has refused this version of the app, and the player is being told so.
    bool IsUpgradeRequired() const;
    std::string GetServerURL() const;

    /// Seconds allowed to each request.
    float RequestTimeout() const { return m_requestTimeout; }
    void SetRequestTimeout(float seconds);
    /// Only warns: the header follows the current language.
    void SetLanguageAcceptHeader(std::string_view header);
    void SetLanguageAcceptHeader(Core::SystemLanguage language);

    void AddService(std::shared_ptr<OnlineService> service) override;
    /// For a service that no list names.
    template <class T>
    T* GetOrAddService() {
        if (!GetService<T>()) AddService(std::make_shared<T>());
        return GetService<T>();
    }

    Event<bool> ReadyStateChanged;
    /// After the services have been made, before they start.
    Event<> Initialised;

private:
    void OnEnable() override;
    void OnUpdate() override;
    const std::vector<std::shared_ptr<OnlineService>>& AllServices() const override { return m_services; }

    void Initialise();
    Task<> DoHandshake();
    bool FollowRedirect(const std::string& address);
    void SetIsReady(bool isReady);

    float m_reconnectRetryWait = 10;
    float m_requestTimeout = 15;
    std::shared_ptr<ServiceVersionConfig> m_servicesUsed;

    std::shared_ptr<ConnectionConfig> m_connectionConfig;
    std::shared_ptr<RequestManager::ARequestManager> m_requestManager;
    std::vector<std::shared_ptr<OnlineService>> m_services;
    Handle<AppIntegration::ForceUpgradeHandler> m_forceUpgradeHandler;
    Task<> m_handshake;
    double m_nextReConnectTime = std::numeric_limits<double>::lowest();
    bool m_isInitialised = false;
    bool m_isReady = false;
    bool m_wasOffline = true;
    bool m_connectAutomatically = false;
};

}  // namespace Ombrel::Solvane
