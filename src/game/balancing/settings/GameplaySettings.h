#pragma once

#include "game/balancing/settings/ABalancingSettingsCategory.h"

namespace Balancing {

struct BreedingSettings : ABalancingSettingsCategory {
    float MutationOccurringChancePattern = -1.0f;
    float MutationOccurringChanceEyes = -1.0f;
    float MutationOccurringChanceBody = -1.0f;
    /// How long a kitten takes to grow up.
    int KittenSeconds = 86400;
    /// What share of its table time a breed takes.
    float BreedingTimeMultiplier = 1.0f;

private:
    void Describe(Columns& columns) override;
};

struct GuestCatSettings : ABalancingSettingsCategory {
    int MaxGuestCats = 2;
    float GuestCatOccurringChance = 0.25f;
    bool LeaveAfterBreed = false;
    /// The predefined cat who visits for good; none when empty.
    std::string SpecialGuestCustomCatID;

private:
    void Describe(Columns& columns) override;
};

struct CostSettings : ABalancingSettingsCategory {
    /// How much soft currency one unit of premium currency covers.
    int SCPerPC = 0;
    bool DisableFurnitureShards = false;
    int HiddenGeneUnlockCost = 50;
    /// The premium price of a top-up, however much is missing.
    int BreedingCurrencyPrice = 10;
    int FurnitureGachaPrice = 10;
    std::string FurnitureGachaID;
    /// Premium currency for a sticker that a pack holds again.
    int StickerDuplicatePC = 20;

private:
    void Describe(Columns& columns) override;
};

struct MissionSettings : ABalancingSettingsCategory {
    int UnlockMissionsLevel = 2;
    int MaxRandomXPOffset = 0;

private:
    void Describe(Columns& columns) override;
};

/// Rewarded videos.
struct IVISettings : ABalancingSettingsCategory {
    int GracePeriodSeconds = 8;
    float IVIRewardIncrease = 2.0f;
    int IVIKittenExtensionLimit = 1;
    /// In seconds.
    int IVIKittenExtensionAmount = 7200;

private:
    void Describe(Columns& columns) override;
};

struct PhotoSettings : ABalancingSettingsCategory {
    /// In photo energy.
    int SubmitEnergyCost = 0;
    float PhotoScoreBaseMultiplier = 1.0f;
    float PhotoPrimaryColourMultiplier = 1.0f;
    float PhotoSecondaryColourMultiplier = 1.0f;
    float PhotoPatternMultiplier = 1.0f;
    float PhotoEyesMultiplier = 1.0f;
    float PhotoBodyMultiplier = 1.0f;
    float PhotoFurnitureMultiplier = 1.0f;
    float RarityMultiplierX1 = 1.0f;
    float RarityMultiplierX2 = 1.0f;
    float RarityMultiplierX3 = 1.0f;
    float RarityMultiplierX4 = 1.0f;
    float RarityMultiplierX5 = 1.0f;
    float LikesMultiplier = 1.0f;
    float FollowersMultiplier = 1.0f;
    int MaxRandPercentageLikes = 1;
    int MaxRandPercentageFollowers = 1;
    float OptionalMultiplier = 1.0f;
    float KittenMultiplier = 0.1f;
    float IVIMultiplier = 0.25f;
    float CatXpConversionMultiplier = 0.25f;

private:
    void Describe(Columns& columns) override;
};

/// The store's limited-time slots.
struct FOMOSettings : ABalancingSettingsCategory {
    int FurnitureMaxSlots = 1;
    int CatsMaxSlots = 1;
    int RefreshSeconds = 1;
    std::string RefreshDayTime = "22:00";
    int NoPartsRefreshSeconds = 1;

private:
    void Describe(Columns& columns) override;
};

struct EventSettings : ABalancingSettingsCategory {
    /// In event tickets.
    int EventTicketCost = -1;
    int EventTicketVotingReward = -1;
    float VotesRatioScore = 0.0f;
    float CatRatingScore = 0.0f;
    float CatLevelScore = 0.0f;
    float PlayerLevelScore = 0.0f;

private:
    void Describe(Columns& columns) override;
};

/// The notifications that invite an absent player back.
struct ComeBackNotificationSettings : ABalancingSettingsCategory {
    struct Setting {
        /// These two are text keys.
        std::string Title = "notif.day_1_title";
        std::string Description = "notif.day_1_desc";
        int DaysTillNotificationHappens = 1;
    };

    std::vector<Setting> Settings;

private:
    void Describe(Columns& columns) override;
};

struct DailyRewardsSettings : ABalancingSettingsCategory {
    int SecondsInADay = 900;

private:
    void Describe(Columns& columns) override;
};

/// The priorities of popups that queue for the sanctuary.
struct UpsellQueuePrioritySettings : ABalancingSettingsCategory {
    int RateGamePriority = -1;
    int DailyLoginPriority = -1;
    int CatLevelUpPriority = -1;

private:
    void Describe(Columns& columns) override;
};

struct TagSettings : ABalancingSettingsCategory {
    float ThemeTagMultiplier = 0.001f;

private:
    void Describe(Columns& columns) override;
};

}  // namespace Balancing
