#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lib/analytics/Analytics.h"

namespace Ombrel::Analytics {

/// Turns the game's events into the attribution service's: the event to forward, and whether it must be.
class UAAppEventHandler : public Asset {
public:
    virtual AnalyticEvent ProcessAppEvent(const AnalyticEvent& analyticEvent, bool& shouldSend) = 0;
};

/// Forwards a few analytics events to the attribution service: those it tracks by name, and those that its event
/// handler maps to the service's own, with their attributes as text.
class AttributionAnalyticsProvider : public AnalyticsProvider {
public:
    static void Describe(Type<AttributionAnalyticsProvider>& type);

    void Initialise() override {}
    void ResumeSession() override {}
    void PauseSession() override {}
    void Send(const AnalyticEvent& analyticEvent) override;

    /// For tests: what the scene would otherwise give.
    void SetEventsToTrack(std::vector<std::string> names) {
        m_eventsToTrack = std::move(names), m_optimisedEventsToTrack.reset();
    }
    void SetAppEventHandler(std::shared_ptr<UAAppEventHandler> handler) { m_appEventHandler = std::move(handler); }

private:
    std::vector<std::string> m_eventsToTrack;
    std::shared_ptr<UAAppEventHandler> m_appEventHandler;
    std::optional<std::set<std::string, std::less<>>> m_optimisedEventsToTrack;
};

/// Any attribute as text, as the attribution service takes them.
std::string AttributeText(const AttributeValue& value);

}  // namespace Ombrel::Analytics
