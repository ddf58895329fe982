/*
 * Carries events from game code to the configured providers and keeps the play session in step
 * with the application. `OnCreate` builds the session and the list of attribute sources, then
 * initialises the providers; `Send` copies an event, lets those sources add to the copy, and
 * passes it to the providers in order. Focus changes run through `ResumeSession` and
 * `PauseSession`, which reach the session first and the providers after it. Static calls that need
 * the component return at once while none exists. `CloudAnalyticsProvider` turns an event into the
 * service's attributes and metrics, and does nothing until `Initialise` has opened the service.
 */
#include "lib/analytics/Analytics.h"

#include <algorithm>
#include <exception>

#include "device/DeviceProfile.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/scene/SceneObject.h"
#include "lib/analytics/AnalyticsStorage.h"
#include "lib/analytics/LogID.h"
#include "lib/backend/core/SolvaneManager.h"
#include "lib/backend/core/identity/UserService.h"

VELMORA_TYPE(Ombrel::Analytics::Analytics)
VELMORA_TYPE(Ombrel::Analytics::CloudAnalyticsProvider)
VELMORA_TYPE(Ombrel::Analytics::OmbrelAnalyticsProvider)

namespace Ombrel::Analytics {
namespace {

// Must be given a held exception, since rethrowing a null pointer is undefined; the callers pass
// `std::current_exception()` from inside a catch block. They spell out the namespace because
// `Analytics::Describe` hides this name within the class.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace

void SystemSegmentationProvider::AttachCommonSegmentationParams(AnalyticEvent& analyticEvent) {
    // Without a manager, a user service or a current user, the id is simply absent from the event.
    if (Solvane::SolvaneManager::Exists()) {
        const auto users = Solvane::SolvaneManager::Instance()->GetService<Solvane::Services::UserService>();
        if (users && users->CurrentUser())
            analyticEvent.Add("SolvaneID", std::to_string(users->CurrentUser()->SolvaneID));
    }
    analyticEvent.Add("AdvertizingID", AdvertisingIDProcessed());
}

std::string SystemSegmentationProvider::AdvertisingIDProcessed() {
    const Device::DeviceProfile& device = Device::DeviceProfile::Current();
    // The word "null" is used because `Add` would drop an empty text and log an error.
    return device.advertisingTrackingEnabled && !device.advertisingId.empty() ? device.advertisingId : "null";
}

void Analytics::Describe(Type<Analytics>& type) {
    type.Optional("providers", &Analytics::m_providers);
}

::Event<AnalyticsSession::State>& Analytics::SessionStateChanged() {
    // Held outside any instance, so listeners can subscribe before an `Analytics` exists.
    static Resettable<::Event<AnalyticsSession::State>> event;
    return *event;
}

void Analytics::Send(const AnalyticEvent& analyticEvent) {
    if (!Exists()) return;
    Analytics& self = *Instance();
    // Providers read the event; the common attributes go into a copy so that the caller's stays as it was built.
    AnalyticEvent event = analyticEvent;
    if (event.IncludeCommonSegmentation) {
        // The session comes first, then the system attributes, then registered sources. They write
        // to the same copy, so a later source replaces an earlier value of the same name, the
        // caller's included. One that throws loses only what it had yet to add.
        for (ICommonSegmentationProvider* provider : self.m_commonSegmentationProviders) {
            if (!provider) continue;
            try {
                provider->AttachCommonSegmentationParams(event);
            } catch (...) {
                Log::Error(LogID::ANALYTICS,
                           "Could not attach segmentation provider parameters to AnalyticEvent</color> {0}",
                           Ombrel::Analytics::Describe(std::current_exception()));
            }
        }
    }
    for (const auto& provider : self.m_providers) {
        if (!provider) continue;
        try {
            provider->Send(event);
        } catch (...) {
            Log::Error(LogID::ANALYTICS, "Could not send AnalyticEvent with provider</color> {0}",
                       Ombrel::Analytics::Describe(std::current_exception()));
        }
    }
}

void Analytics::RegisterSegmentationProvider(ICommonSegmentationProvider* provider) {
    // A registration made while no `Analytics` exists is dropped, not queued. A null is accepted
    // here and skipped in `Send`.
    if (Exists()) Instance()->m_commonSegmentationProviders.push_back(provider);
}

void Analytics::RemoveSegmentationProvider(ICommonSegmentationProvider* provider) {
    if (!provider || !Exists()) return;
    auto& list = Instance()->m_commonSegmentationProviders;
    // Takes out one entry, so a provider registered twice must be removed twice.
    if (const auto found = std::ranges::find(list, provider); found != list.end()) list.erase(found);
}

void Analytics::ResumeSession() {
    if (!Exists()) return;
    Analytics& self = *Instance();
    self.m_session->Resume();
    for (const auto& provider : self.m_providers) {
        if (provider) provider->ResumeSession();
    }
}

void Analytics::PauseSession() {
    if (!Exists()) return;
    Analytics& self = *Instance();
    self.m_session->Pause();
    for (const auto& provider : self.m_providers) {
        if (provider) provider->PauseSession();
    }
}

void Analytics::SetUserID(const std::string& id) {
    if (!Exists()) return;
    for (const auto& provider : Instance()->m_providers) {
        if (provider) provider->SetUserID(id);
    }
}

void Analytics::BootFlowComplete(std::optional<DateTime> overrideCohortDate) {
    // Needs `OnCreate` to have run, since that is where the session is made.
    m_session->Boot(overrideCohortDate);
}

void Analytics::OnCreate() {
    BaseSingleton::OnCreate();
    m_storage = GetComponent<AAnalyticsStorage>().Get();
    if (!m_storage) Log::Error(LogID::ANALYTICS, "Analytics has no storage on its object: the session is not kept");
    // The session takes the storage pointer, so the lookup comes first; without storage it is
    // still built, with null.
    m_session = std::make_unique<AnalyticsSession>(m_storage);
    // Assigning replaces the whole list, so the session and the system attributes stand ahead of
    // sources registered later.
    m_commonSegmentationProviders = {m_session.get(), &m_systemSegmentation};
    m_session->OnSessionStateChange.Subscribe(
        this, [](AnalyticsSession::State state) { SessionStateChanged().Raise(state); });
    for (const auto& provider : m_providers) {
        if (provider) provider->Initialise();
    }
}

void Analytics::OnDestroy() {
    for (const auto& provider : m_providers) {
        if (provider) provider->Shutdown();
    }
    BaseSingleton::OnDestroy();
}

void Analytics::OnFocus(bool focused) {
    // Remembered for `OnQuit`, which pauses only if focus was still held.
    m_focused = focused;
    if (focused) {
        ResumeSession();
    } else {
        PauseSession();
    }
}

void Analytics::OnQuit() {
    // A window in the background was paused when it lost focus; pausing again would count its time twice.
    if (m_focused) PauseSession();
}

void OmbrelAnalyticsProvider::Describe(Type<OmbrelAnalyticsProvider>& type) {
    type.Optional("endpoint", &OmbrelAnalyticsProvider::m_endpoint);
}

void CloudAnalyticsProvider::Describe(Type<CloudAnalyticsProvider>& type) {
    type.Optional("serviceName", &CloudAnalyticsProvider::m_serviceName)
        .Optional("MobileAnalyticsApplicationIdentifier", &CloudAnalyticsProvider::m_applicationIdentifier)
        .Optional("IdentityPoolIdentifier", &CloudAnalyticsProvider::m_identityPoolIdentifier)
        .Optional("IdentityPoolRegion", &CloudAnalyticsProvider::m_identityPoolRegion)
        .Optional("MobileAnalyticsRegion", &CloudAnalyticsProvider::m_analyticsRegion);
}

void CloudAnalyticsProvider::Initialise() {
    // A second call keeps the service already open.
    if (m_manager) return;
    m_manager = Device::IAnalyticsService::Open(m_serviceName, Device::IAnalyticsService::ClientConfiguration{
                                                                   .applicationIdentifier = m_applicationIdentifier,
                                                                   .identityPoolIdentifier = m_identityPoolIdentifier,
                                                                   .identityPoolRegion = m_identityPoolRegion,
                                                                   .analyticsRegion = m_analyticsRegion,
                                                                   .sessionTimeoutSeconds = SESSION_TIMEOUT_SECONDS,
                                                               });
}

void CloudAnalyticsProvider::ResumeSession() {
    if (m_manager) m_manager->ResumeSession();
}

void CloudAnalyticsProvider::PauseSession() {
    if (m_manager) m_manager->PauseSession();
}

void CloudAnalyticsProvider::Send(const AnalyticEvent& analyticEvent) {
    if (!m_manager) return;
    Device::IAnalyticsService::CustomEvent custom{.name = analyticEvent.Name, .values = {}};
    for (const auto& [name, value] : analyticEvent.Attributes()) {
        if (const std::string* text = std::get_if<std::string>(&value)) {
            if (name.empty()) continue;
            // Empty text can still arrive through `Set`, which does not check for it; it goes out
            // as one space.
            const std::string whole = text->empty() ? std::string(" ") : *text;
            if (whole.size() <= MAX_ATTRIBUTE_LENGTH) {
                custom.AddAttribute(name, whole);
                continue;
            }
            // The pieces are numbered from 0 by a suffix on the name: 600 bytes under `note`
            // become `note0` and `note1` with 255 bytes each and `note2` with 90. A text of
            // exactly 255 bytes has already gone whole, under its plain name.
            for (std::size_t piece = 0; piece * MAX_ATTRIBUTE_LENGTH < whole.size(); ++piece) {
                custom.AddAttribute(name + std::to_string(piece),
                                    whole.substr(piece * MAX_ATTRIBUTE_LENGTH, MAX_ATTRIBUTE_LENGTH));
            }
        } else if (const bool* flag = std::get_if<bool>(&value)) {
            custom.AddAttribute(name, *flag ? "True" : "False");
        } else {
            custom.AddMetric(name, std::visit(
                                       [](auto number) -> double {
                                           // `std::visit` compiles this lambda for each kind the
                                           // variant can hold, text included, so text needs a
                                           // branch here although the checks above have already
                                           // taken it. A 64-bit integer beyond 2^53 may be rounded
                                           // as a double.
                                           if constexpr (std::is_arithmetic_v<decltype(number)>) {
                                               return static_cast<double>(number);
                                           } else {
                                               return 0;
                                           }
                                       },
                                       value));
        }
    }
    m_manager->Record(std::move(custom));
}

void CloudAnalyticsProvider::Shutdown() {
    // There is nothing to stop if `Initialise` never opened the service.
    if (!m_manager) return;
    Log::Info(LogID::CLOUD_ANALYTICS, "Stopping the analytics sending thread");
    m_manager->StopSending();
    Log::Info(LogID::CLOUD_ANALYTICS, "The analytics sending thread has stopped");
}

}  // namespace Ombrel::Analytics
