/*
 * Exposes funnel steps, listed in a component's data, through methods registered by name. One
 * component goes through its whole list on each call, while the other sends a single step and
 * moves on.
 */
#include "game/marketing/analytics/FunnelEventButton.h"

#include "engine/assets/Type.h"
#include "game/app/TutorialGate.h"

VELMORA_TYPE(FunnelEventButton)
VELMORA_TYPE(FunnelEventSeriesButton)

void FunnelEventButton::Describe(Type<FunnelEventButton>& type) {
    type.Optional("funnelEvents", &FunnelEventButton::m_funnelEvents)
        .Method("TrySendANX", &FunnelEventButton::TrySendANX)
        .Method("AlwaysSendANX", &FunnelEventButton::AlwaysSendANX);
}

void FunnelEventButton::TrySendANX() {
    for (const NufFunnelEvent step : m_funnelEvents) {
        if (TutorialGate::IsTutorialRunning()) AnalyticsManager::ConditionallySendFunnelEvent(step);
    }
}

void FunnelEventButton::AlwaysSendANX() {
    for (const NufFunnelEvent step : m_funnelEvents) AnalyticsManager::SendFunnelEvent(step);
}

void FunnelEventSeriesButton::Describe(Type<FunnelEventSeriesButton>& type) {
    type.Optional("funnelEvents", &FunnelEventSeriesButton::m_funnelEvents)
        .Method("SendEvent", &FunnelEventSeriesButton::SendEvent);
}

void FunnelEventSeriesButton::SendEvent() {
    // Past the end of the list a press does nothing. The index moves on even when the step had
    // been sent before, and it is not among the described fields.
    if (TutorialGate::IsFlowComplete() || m_index >= m_funnelEvents.size()) return;
    AnalyticsManager::SendFunnelEvent(m_funnelEvents[m_index++]);
}
