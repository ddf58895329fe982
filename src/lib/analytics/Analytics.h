#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "device/IAnalyticsService.h"
#include "engine/assets/Assets.h"
#include "engine/base/Event.h"
#include "lib/analytics/AnalyticEvent.h"
#include "lib/analytics/AnalyticsSession.h"
#include "lib/core/Singleton.h"

namespace Ombrel::Analytics {

class IAnalyticsStorage;

/// Delivers events to one outside service. Which providers run, and in what order, is the scene's configuration.
class AnalyticsProvider : public Asset {
public:
    virtual void Initialise() = 0;
    virtual void ResumeSession() = 0;
    virtual void PauseSession() = 0;
    virtual void Send(const AnalyticEvent& analyticEvent) = 0;
    virtual void SetUserID(const std::string& /*id*/) {}
    virtual void Shutdown() {}
};

/// The back-end user's id, and the advertising id or "null" where tracking is limited.
class SystemSegmentationProvider : public ICommonSegmentationProvider {
public:
    void AttachCommonSegmentationParams(AnalyticEvent& analyticEvent) override;

    /// The device's advertising id where ad tracking is allowed, else "null".
    static std::string AdvertisingIDProcessed();
};

/// The one dispatcher: every event of the game goes through `Send`, which adds the common attributes and hands the
/// event to each provider in turn. It owns the play session, and follows the application's focus. It needs an
/// analytics storage on its own object.
class Analytics : public Core::SceneSingleton<Analytics> {
public:
    static void Describe(Type<Analytics>& type);

    static AnalyticEvent Event(std::string name, bool addCommonSegmentationParams = true) {
        return AnalyticEvent(std::move(name), addCommonSegmentationParams);
    }
    /// No error reaches the caller: a failing provider is logged and the others still run.
    static void Send(const AnalyticEvent& analyticEvent);
    /// The caller keeps the provider alive until it is removed.
    static void RegisterSegmentationProvider(ICommonSegmentationProvider* provider);
    static void RemoveSegmentationProvider(ICommonSegmentationProvider* provider);
    static void ResumeSession();
    static void PauseSession();
    static void SetUserID(const std::string& id);

    /// Start-up has finished: the session starts or continues.
    void BootFlowComplete(std::optional<DateTime> overrideCohortDate = std::nullopt);

    IAnalyticsStorage* Storage() const { return m_storage; }
    AnalyticsSession& Session() const { return *m_session; }
    const std::vector<std::shared_ptr<AnalyticsProvider>>& Providers() const { return m_providers; }

    /// For tests: a provider list that the scene would otherwise give.
    void SetProviders(std::vector<std::shared_ptr<AnalyticsProvider>> providers) { m_providers = std::move(providers); }

    static ::Event<AnalyticsSession::State>& SessionStateChanged();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFocus(bool focused) override;
    /// Quitting pauses the session as losing focus does, so that a window closed while in front keeps its record.
    void OnQuit() override;

    std::vector<std::shared_ptr<AnalyticsProvider>> m_providers;
    std::vector<ICommonSegmentationProvider*> m_commonSegmentationProviders;
    IAnalyticsStorage* m_storage = nullptr;
    std::unique_ptr<AnalyticsSession> m_session;
    SystemSegmentationProvider m_systemSegmentation;
    bool m_focused = true;
};

/// Hands every event to an outside mobile-analytics service as a custom event: numbers as metrics, text as attributes
/// cut into pieces the service accepts, anything else as its text. The service's session follows the game's.
class CloudAnalyticsProvider : public AnalyticsProvider {
public:
    static void Describe(Type<CloudAnalyticsProvider>& type);

    /// The longest attribute text the service keeps.
    static constexpr std::size_t MAX_ATTRIBUTE_LENGTH = 255;
    /// How long the service's own session outlasts a pause.
    static constexpr double SESSION_TIMEOUT_SECONDS = 60;

    void Initialise() override;
    void ResumeSession() override;
    void PauseSession() override;
    void Send(const AnalyticEvent& analyticEvent) override;
    void Shutdown() override;

private:
    std::string m_serviceName = "mobile-analytics";
    std::string m_applicationIdentifier;
    std::string m_identityPoolIdentifier;
    /// Both regions are the service's default one unless the deployment says otherwise.
    std::string m_identityPoolRegion = "default";
    std::string m_analyticsRegion = "default";
    std::shared_ptr<Device::IAnalyticsService> m_manager;
};

/// The maker's own provider. It sends nothing, and only carries the address of the maker's analytics endpoint.
class OmbrelAnalyticsProvider : public AnalyticsProvider {
public:
    static void Describe(Type<OmbrelAnalyticsProvider>& type);

    void Initialise() override {}
    void ResumeSession() override {}
    void PauseSession() override {}
    void Send(const AnalyticEvent& /*analyticEvent*/) override {}

    const std::string& Endpoint() const { return m_endpoint; }

private:
    std::string m_endpoint;
};

}  // namespace Ombrel::Analytics
