#pragma once

#include <string>
#include <string_view>

/// The ids under which the game's notifications are scheduled. Some name kinds that nothing schedules today; their
/// numbers stay reserved.
enum class NotificationID : int {
    Invalid = -1,
    Test = 0,
    SubscriptionDailyReward = 2,
    PropBuildComplete = 3,
    BreedComplete = 4,
    PhotoMissionComplete = 6,
    PhotoEnergyFull = 7,
    TrendRolloverDaily = 10,
    TrendRolloverWeekly = 11,
    TrendRolloverMonthly = 12,
    AppstoreEventCard = 15,
    DailyLogin = 20,
    AndroidCompoundNotification = 30,
    IVIFull = 40,
    EventComplete = 50,
    EventPhotoPromptComplete1 = 51,
    EventPhotoPromptComplete2 = 52,
    EventPhotoPromptComplete3 = 53,
    EventPhotoPromptComplete4 = 54,
    EventPhotoPromptComplete5 = 55,
    ComeBack = 100,
    ComeBack1 = 101,
    ComeBack2 = 102,
    ComeBack3 = 103,
    ComeBack4 = 104,
    ComeBack5 = 105,
    SagaMapEndingEvent = 150,
    SagaMapEndingEvent1 = 151,
    SagaMapEndingEvent2 = 152,
};

/// Where a notification came from.
enum class NotificationSource : int { Local = 0, Remote = 1 };

/// The screen that a notification's link opens.
enum class DeepLinkLocation : int { None = 0, Nursery, Customise, Missions, Trend, Default, Store, EventHub };

/// "Nursery" for `Nursery`; empty for a value outside the enumeration.
std::string_view DeepLinkLocationName(DeepLinkLocation location);
