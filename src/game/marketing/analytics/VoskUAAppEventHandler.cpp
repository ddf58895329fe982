/*
 * Decides which analytics events go on to attribution and under what name. A match returns a fresh
 * event that carries the new name but none of the original's attributes, with shouldSend true;
 * anything else comes back unchanged with shouldSend false.
 */
#include "game/marketing/analytics/VoskUAAppEventHandler.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "game/app/LogID.h"
#include "game/marketing/analytics/AnalyticsManager.h"

VELMORA_TYPE(VoskUAAppEventHandler)

using Ombrel::Analytics::AnalyticEvent;

void VoskUAAppEventHandler::Describe(Type<VoskUAAppEventHandler>&) {}

AnalyticEvent VoskUAAppEventHandler::ProcessAppEvent(const AnalyticEvent& analyticEvent, bool& shouldSend) {
    const auto mapped = [&](std::string name) {
        Log::Info(LogID::ANX, "Attribution: {0} sent as {1}", analyticEvent.Name, name);
        shouldSend = true;
        return AnalyticEvent(std::move(name), false);
    };
    if (analyticEvent.Name == "Session Start" && !m_hasReportedAppOpen) {
        m_hasReportedAppOpen = true;
        return mapped("app_opening");
    }
    if (analyticEvent.Name == "funnel.nuf") {
        if (m_nufCompleteIndex < 0) {
            // The last step is the one with the highest number, found once and then kept. Invalid
            // is -1, so it cannot raise the starting value.
            for (const NufFunnelEvent step : EnumValues<NufFunnelEvent>())
                m_nufCompleteIndex = std::max(m_nufCompleteIndex, static_cast<int>(step));
        }
        const auto* progression = analyticEvent.Find("progression");
        // A progression held as another type than int32_t gives null here and does not match.
        const auto* step = progression ? std::get_if<int32_t>(progression) : nullptr;
        if (step && *step == m_nufCompleteIndex) return mapped("nufcompleted");
    }
    if (analyticEvent.Name == "_ForceSendEvent") {
        if (const auto* name = analyticEvent.Find("event_name")) return mapped(Ombrel::Analytics::AttributeText(*name));
    }
    Log::Info(LogID::ANX, "Attribution: {0} ignored", analyticEvent.Name);
    shouldSend = false;
    return analyticEvent;
}
