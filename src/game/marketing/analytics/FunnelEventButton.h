#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "game/marketing/analytics/AnalyticsManager.h"

/// Sends new-user funnel steps from a control of the interface, for the steps that no tutorial action sends.
class FunnelEventButton : public Component {
public:
    static void Describe(Type<FunnelEventButton>& type);

    /// While the new-user tutorial runs, sends those of its steps that are staged.
    void TrySendANX();
    /// Sends its steps, each once per player as every step is.
    void AlwaysSendANX();

private:
    std::vector<NufFunnelEvent> m_funnelEvents;
};

/// Sends one step of its list a press, in order, while the new-user flow is not complete.
class FunnelEventSeriesButton : public Component {
public:
    static void Describe(Type<FunnelEventSeriesButton>& type);

    void SendEvent();

private:
    std::vector<NufFunnelEvent> m_funnelEvents;
    size_t m_index = 0;
};
