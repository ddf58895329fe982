#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Enum.h"
#include "lib/analytics/AnalyticEvent.h"

namespace Ombrel::Analytics {

class IAnalyticsStorage;

/// How often one call to action has been shown and taken up. Its totals are kept in the analytics storage under its
/// own name, so that they outlive the run; the impressions of this run are counted apart.
class CTAHistory {
public:
    /// Reads the stored totals when the storage holds any under `name`.
    CTAHistory(std::string name, IAnalyticsStorage* storage);

    void IncrementViews();
    void IncrementConversions();
    /// Writes the counts and flushes the storage, when there is a storage and the counts changed.
    void UpdateStorage();

    const std::string& Name() const { return m_name; }
    IAnalyticsStorage* Storage() const { return m_storage; }

    std::int32_t NumberOfImpressionsThisSession = 0;
    std::int32_t ImpressionCount = 0;
    std::int32_t ConversionCount = 0;

private:
    std::string m_name;
    IAnalyticsStorage* m_storage;
    bool m_dirty = false;
};

/// Builds call-to-action events that carry how often the offer was shown and taken up before.
class CTAAnalytics {
public:
    enum class CountType { Impression = 0, Click = 1, Conversion = 2, Skip = 3, Nofill = 4 };
    enum class FlowPlacement { PreGame = 0, InGame = 1, PostGame = 2, Menus = 3 };
    enum class CTACategory {
        IVI = 0,
        Rewards = 1,
        RateGame = 2,
        EnableNotifications = 3,
        FeatureConsumption = 4,
        CurrencyConsumption = 5,
        VisitCurrencyStore = 6,
        VisitContentStore = 7,
        Social = 8,
        Ads = 9,
        Brand = 10,
        Tutorial = 11,
        Notification = 12,
        Popup = 13,
    };

    /// The history of one call to action, kept for the rest of the run. Without the dispatcher's storage the error is
    /// logged and a history that keeps nothing is given.
    static CTAHistory& GetHistory(std::string_view name);

    /// Counts an impression or a conversion (other kinds count nothing), writes the history, and returns the
    /// "CTA_Event" unsent.
    static AnalyticEvent GenerateCTAEvent(std::string_view name, CTACategory category, std::string_view subCategory,
                                          CountType countType, FlowPlacement flowPlacement,
                                          std::string_view recentScreen, std::string_view recentGameMode);
};

VELMORA_ENUM(CTAAnalytics::CountType, Impression, Click, Conversion, Skip, Nofill)
VELMORA_ENUM(CTAAnalytics::FlowPlacement, PreGame, InGame, PostGame, Menus)
VELMORA_ENUM(CTAAnalytics::CTACategory, IVI, Rewards, RateGame, EnableNotifications, FeatureConsumption,
             CurrencyConsumption, VisitCurrencyStore, VisitContentStore, Social, Ads, Brand, Tutorial, Notification,
             Popup)

}  // namespace Ombrel::Analytics
