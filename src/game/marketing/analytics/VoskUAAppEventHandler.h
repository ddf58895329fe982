#pragma once

#include "lib/analytics/AttributionAnalyticsProvider.h"

/// The game's moments as the attribution service names them: the first session of a run as the app's opening, the
/// new-user flow's last step as its completion, and the events the game sends for the service alone under their own
/// names.
class VoskUAAppEventHandler final : public Ombrel::Analytics::UAAppEventHandler {
public:
    static void Describe(Type<VoskUAAppEventHandler>& type);

    Ombrel::Analytics::AnalyticEvent ProcessAppEvent(const Ombrel::Analytics::AnalyticEvent& analyticEvent,
                                                     bool& shouldSend) override;

private:
    bool m_hasReportedAppOpen = false;
    int m_nufCompleteIndex = -1;
};
