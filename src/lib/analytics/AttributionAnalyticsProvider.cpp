/*
 * Filters analytics events and passes the chosen ones to the attribution service as pairs of name
 * and text. Send lets an event through when its own name is in the tracked set or when the handler
 * asks for it; with a handler set, the handler's result takes the event's place.
 */
#include "lib/analytics/AttributionAnalyticsProvider.h"

#include "device/IAttributionService.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "lib/core/logging/Log.h"

VELMORA_TYPE(Ombrel::Analytics::AttributionAnalyticsProvider)

namespace Ombrel::Analytics {
namespace {

inline constexpr LogCategory ANX{"ANX"};

}  // namespace

std::string AttributeText(const AttributeValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "True" : "False";
            } else {
                return Format("{0}", held);
            }
        },
        value);
}

void AttributionAnalyticsProvider::Describe(Type<AttributionAnalyticsProvider>& type) {
    type.Optional("eventsToTrack", &AttributionAnalyticsProvider::m_eventsToTrack)
        .Optional("appEventHandler", &AttributionAnalyticsProvider::m_appEventHandler);
}

void AttributionAnalyticsProvider::Send(const AnalyticEvent& analyticEvent) {
    Log::Info(ANX, "Attribution provider received the event {0}", analyticEvent.Name);
    // The set is built from the list on the first event and then kept, so a later change to the
    // list must reset it, as SetEventsToTrack does.
    if (!m_optimisedEventsToTrack) m_optimisedEventsToTrack.emplace(m_eventsToTrack.begin(), m_eventsToTrack.end());
    bool tracked = m_optimisedEventsToTrack->contains(analyticEvent.Name);
    std::optional<AnalyticEvent> mapped;
    if (m_appEventHandler) {
        bool shouldSend = false;
        // The handler runs even for a tracked name, and its event is the one sent: if "A" is
        // tracked and the handler returns "B" without asking to send, "B" still goes out.
        mapped.emplace(m_appEventHandler->ProcessAppEvent(analyticEvent, shouldSend));
        tracked = tracked || shouldSend;
    }
    if (!tracked) return;
    const AnalyticEvent& sent = mapped ? *mapped : analyticEvent;
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [name, value] : sent.Attributes()) values.emplace_back(name, AttributeText(value));
    Device::IAttributionService::Current().SendEvent(sent.Name, std::move(values));
    Log::Info(ANX, "Attribution event {0} sent", sent.Name);
}

}  // namespace Ombrel::Analytics
