#include "game/marketing/analytics/AnalyticsManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/marketing/analytics/FPSTracker.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "lib/analytics/Analytics.h"
#include "lib/storage/PlayerProfile.h"

namespace {

// The bands of a stretch: seconds below these frame rates.
constexpr int LowBand = 10, MidBand = 20;

Resettable<std::vector<NufFunnelEvent>> s_pendingFunnelEvents;

}  // namespace

std::string AnalyticsManager::FpsAverageId(int eventValue) {
    return fmt::format("funnel.nuf.{0}", eventValue);
}

std::string AnalyticsManager::FpsBandId(int eventValue, int max) {
    return fmt::format("funnel.nuf.{0}.band.{1}", eventValue, max);
}

std::string AnalyticsManager::FunnelOnceKey(FunnelType funnel, int eventValue) {
    return fmt::format("funnel:{0}:{1}:{2}", NUF_FUNNEL_VERSION, EnumName(funnel), eventValue);
}

void AnalyticsManager::SendFunnelEvent(const std::string& eventName, int eventValue, FunnelType funnel) {
    if (eventValue < 0) return;
    const std::string onceKey = FunnelOnceKey(funnel, eventValue);

    // The stretch that this step ends, and the one to the next step, even for a step sent before.
    float average = 0, belowLow = 0, belowMid = 0;
    if (FPSTracker* tracker = FPSTracker::Instance().Get()) {
        average = tracker->EndTrackFPS(FpsAverageId(eventValue));
        belowLow = tracker->EndBandMeasurement(FpsBandId(eventValue, LowBand));
        belowMid = tracker->EndBandMeasurement(FpsBandId(eventValue, MidBand));
        tracker->StartTrackFPS(FpsAverageId(eventValue + 1));
        tracker->StartBandMeasurement(FpsBandId(eventValue + 1, LowBand), LowBand);
        tracker->StartBandMeasurement(FpsBandId(eventValue + 1, MidBand), MidBand);
    }
    if (PlayerProfile::GetInt(onceKey, 0) != 0) return;

    std::string details;
    if (average != 0) {
        const std::string figures = Format("{0:F1}_{1:F1}_{2:F1}", average, belowLow, belowMid);
        if (funnel == FunnelType::nuf) details = figures;
        Log::Info(LogID::ANX, "//-------------------------//");
        Log::Info(LogID::ANX, "//NUF Funnel FPS Info//");
        Log::Info(LogID::ANX, "//Completed Funnel Step {0}: {1}//", eventValue, eventName);
        Log::Info(LogID::ANX, "Average FPS during photo capture mode: {0:F1}", average);
        Log::Info(LogID::ANX, "Time in seconds spent below {1} FPS: {0:F1}", belowLow, LowBand);
        Log::Info(LogID::ANX, "Time in seconds spent below {1} FPS: {0:F1}", belowMid, MidBand);
        if (funnel == FunnelType::nuf) Log::Info(LogID::ANX, "{avg_fps}_{sub 10 fps)_{sub 20 fps}");
        Log::Info(LogID::ANX, "ANX formatted param string: {0}", details);
        Log::Info(LogID::ANX, "//-------------------------//");
    }
    using Ombrel::Analytics::Analytics;
    if (Analytics::Exists()) {
        auto event = Analytics::Event("funnel." + EnumName(funnel));
        event.Add("progression", eventValue).Add("version", NUF_FUNNEL_VERSION).Add("stepDetail", eventName);
        if (!details.empty()) event.Add("details", details);
        event.Send();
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

void AnalyticsManager::StageFunnelEvent(NufFunnelEvent step) {
    s_pendingFunnelEvents->push_back(step);
}

void AnalyticsManager::ConditionallySendFunnelEvent(NufFunnelEvent step) {
    auto& pending = *s_pendingFunnelEvents;
    const auto found = std::ranges::find(pending, step);
    if (found == pending.end()) return;
    pending.erase(found);
    SendFunnelEvent(step);
}

void AnalyticsManager::FlushFunnelEvents() {
    s_pendingFunnelEvents->clear();
}

const std::vector<NufFunnelEvent>& AnalyticsManager::PendingFunnelEvents() {
    return *s_pendingFunnelEvents;
}

void VOSKCommonSegmentationProvider::Register() {
    using Ombrel::Analytics::Analytics;
    static VOSKCommonSegmentationProvider provider;
    Analytics::RemoveSegmentationProvider(&provider);
    Analytics::RegisterSegmentationProvider(&provider);
}

void VOSKCommonSegmentationProvider::AttachCommonSegmentationParams(Ombrel::Analytics::AnalyticEvent& analyticEvent) {
    const GameContext* context = GameContext::Instance();
    const auto& user = context ? context->VOSKUser : nullptr;
    analyticEvent.Add("ov:LevelEnds", VOSKUserManager::GetStat<int>("activity_ends", 0))
        .Add("ov:TotalBreeds", VOSKUserManager::GetStat<int>("total_breeds", 0))
        .Add("ov:Likes", PlayerProfile::GetInt("User likes earned total", 0))
        .Add("ov:PlayerProgress", user ? user->UserLevel() : 1);
}
