#include "game/marketing/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include "game/app/LogID.h"
#include "lib/analytics/Analytics.h"
#include "lib/storage/PlayerProfile.h"

std::string AnalyticsManager::FunnelOnceKey(FunnelType funnel, int eventValue) {
    return fmt::format("funnel:{0}:{1}:{2}", NUF_FUNNEL_VERSION, EnumName(funnel), eventValue);
}

void AnalyticsManager::SendFunnelEvent(const std::string& eventName, int eventValue, FunnelType funnel) {
    if (eventValue < 0) return;
    const std::string onceKey = FunnelOnceKey(funnel, eventValue);
    if (PlayerProfile::GetInt(onceKey, 0) != 0) return;
    // TODO(marketing): the frame-rate figures of the stretch since the previous step, as the step's details.
    using Ombrel::Analytics::Analytics;
    if (Analytics::Exists()) {
        Analytics::Event("funnel." + EnumName(funnel))
            .Add("progression", eventValue)
            .Add("version", NUF_FUNNEL_VERSION)
            .Add("stepDetail", eventName)
            .Send();
    }
    PlayerProfile::SetInt(onceKey, 1);
    Log::Info(LogID::ANX, "Send Funnel Event {2}: ({0}) {1}", eventValue, eventName, EnumName(funnel));
}

void AnalyticsManager::SendFunnelEvent(const EventData& data) {
    SendFunnelEvent(data.Name, data.Value, data.Funnel);
}

void AnalyticsManager::SendFunnelEvent(NufFunnelEvent step) {
    SendFunnelEvent(EnumName(step), static_cast<int>(step), FunnelType::nuf);
}
