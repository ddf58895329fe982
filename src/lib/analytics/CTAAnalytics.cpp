/*
 * Counts impressions and conversions for each CTA name and puts the counts on the event that
 * reports them. GenerateCTAEvent finds the name's history, raises a count, builds the event,
 * stores the history and returns the event to its caller. The histories live in one map shared by
 * all calls, and each reads its stored counts once, when it is made.
 */
#include "lib/analytics/CTAAnalytics.h"

#include <map>

#include "engine/base/Json.h"
#include "engine/base/Statics.h"
#include "lib/analytics/Analytics.h"
#include "lib/analytics/AnalyticsStorage.h"
#include "lib/analytics/LogID.h"

namespace Ombrel::Analytics {
namespace {

std::map<std::string, std::unique_ptr<CTAHistory>, std::less<>>& Histories() {
    static Resettable<std::map<std::string, std::unique_ptr<CTAHistory>, std::less<>>> histories;
    return *histories;
}

IAnalyticsStorage* DispatcherStorage() {
    return Analytics::Exists() ? Analytics::Instance()->Storage() : nullptr;
}

}  // namespace

// The name is itself the storage key, with no prefix. Missing members read as 0.
// NumberOfImpressionsThisSession is written by UpdateStorage but not read back, so it counts for
// this object only.
CTAHistory::CTAHistory(std::string name, IAnalyticsStorage* storage) : m_name(std::move(name)), m_storage(storage) {
    if (!m_storage) return;
    const std::optional<std::string> text = m_storage->GetString(m_name);
    if (!text || text->empty()) return;
    const Json stored = Json::Parse(*text);
    ImpressionCount = stored["ImpressionCount"].IntOr(0);
    ConversionCount = stored["ConversionCount"].IntOr(0);
}

void CTAHistory::IncrementViews() {
    ++NumberOfImpressionsThisSession;
    ++ImpressionCount;
    m_dirty = true;
}

void CTAHistory::IncrementConversions() {
    ++ConversionCount;
    m_dirty = true;
}

void CTAHistory::UpdateStorage() {
    // Without a change there is no write and no flush; without a storage the counts stay in memory
    // only.
    if (!m_storage || !m_dirty) return;
    const Json stored = Json::Object{
        {"NumberOfImpressionsThisSession", NumberOfImpressionsThisSession},
        {"ImpressionCount", ImpressionCount},
        {"ConversionCount", ConversionCount},
    };
    m_storage->SetString(m_name, stored.Dump());
    m_storage->Flush();
    m_dirty = false;
}

// The map owns the history, so the reference holds at most until a later call for the same name
// replaces it.
CTAHistory& CTAAnalytics::GetHistory(std::string_view name) {
    auto& histories = Histories();
    IAnalyticsStorage* storage = DispatcherStorage();
    auto found = histories.find(name);
    if (!storage) {
        Log::Error(LogID::ANALYTICS,
                   "Analytics storage is not ready for event {0}. Event will still fire but lacks impression history.",
                   name);
        // Each call without a storage replaces the history, so counts do not carry over from one
        // such call to the next.
        auto fresh = std::make_unique<CTAHistory>(std::string(name), nullptr);
        if (found == histories.end()) found = histories.emplace(std::string(name), nullptr).first;
        found->second = std::move(fresh);
        return *found->second;
    }
    // A history made before the storage was there, or for another one, starts again from what is stored.
    if (found == histories.end()) {
        found = histories.emplace(std::string(name), std::make_unique<CTAHistory>(std::string(name), storage)).first;
    } else if (found->second->Storage() != storage) {
        found->second = std::make_unique<CTAHistory>(std::string(name), storage);
    }
    return *found->second;
}

AnalyticEvent CTAAnalytics::GenerateCTAEvent(std::string_view name, CTACategory category, std::string_view subCategory,
                                             CountType countType, FlowPlacement flowPlacement,
                                             std::string_view recentScreen, std::string_view recentGameMode) {
    CTAHistory& history = GetHistory(name);
    // Counting comes before the event is built, so the event includes itself: with 4 impressions
    // stored, the fifth reports 5.
    if (countType == CountType::Impression) history.IncrementViews();
    if (countType == CountType::Conversion) history.IncrementConversions();

    // Zero stands for no analytics object as well as for a session that has just begun.
    const std::int64_t secondsIntoSession =
        Analytics::Exists() ? Analytics::Instance()->Session().SecondsThisSession() : 0;
    AnalyticEvent event = Analytics::Event("CTA_Event");
    event.Add("ImpressionName", std::string(name))
        .Add("CountType", EnumName(countType))
        .Add("CTA_Category", EnumName(category))
        .Add("CTA_SubCategory", std::string(subCategory))
        .AddInt("ImpressionsThisSession", history.NumberOfImpressionsThisSession)
        .Add("FlowPlacement", EnumName(flowPlacement))
        .Add("SecondsIntoSession", secondsIntoSession)
        .Add("RecentScreen", std::string(recentScreen))
        .Add("RecentGameMode", std::string(recentGameMode))
        .AddInt("ov:ImpressionCount", history.ImpressionCount)
        .AddInt("ov:ConversionCount", history.ConversionCount);
    history.UpdateStorage();
    return event;
}

}  // namespace Ombrel::Analytics
