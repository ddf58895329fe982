/*
 * Binds gameplay tuning fields to their keys in the flat settings dictionary. Each category has
 * one description that serves both directions: the same chain of calls fills the fields when
 * reading and stores them when writing. A key, its field and its fallback therefore stand together
 * in one place. The come-back notifications are the exception, since their list has to be packed
 * into one text before the call and unpacked after it.
 */
#include "game/balancing/settings/GameplaySettings.h"

#include "engine/base/Strings.h"

#include <fmt/format.h>

namespace Balancing {

// The three chances are -1 until the first load, and 0.01 after a load that lacks their keys. The
// kitten time is in seconds: 86400 is 24 * 60 * 60, one day.
void BreedingSettings::Describe(Columns& columns) {
    columns.Number("mutation_occurring_chance_pattern", MutationOccurringChancePattern, 0.01f)
        .Number("mutation_occurring_chance_eyes", MutationOccurringChanceEyes, 0.01f)
        .Number("mutation_occurring_chance_body", MutationOccurringChanceBody, 0.01f)
        .Number("kitten_seconds", KittenSeconds, 86400)
        .Number("breeding_time_multiplier", BreedingTimeMultiplier, 1.0f);
}

void GuestCatSettings::Describe(Columns& columns) {
    columns.Number("max_guest_cats", MaxGuestCats, 2)
        .Number("guest_cat_occurring_chance", GuestCatOccurringChance, 0.25f)
        .NumericFlag("leave_after_breed", LeaveAfterBreed, false)
        .AnyText("special_guest_custom_cat_id", SpecialGuestCustomCatID, "");
}

// Keys and fields don't always share a name: "hidden_genes_unlock" fills `HiddenGeneUnlockCost`,
// so search by key when tracing a value from the data. That field is 50 before the first load and
// 10 after a load without the key.
void CostSettings::Describe(Columns& columns) {
    columns.Number("sc_per_pc", SCPerPC, 0)
        .NumericFlag("disable_furniture_shards", DisableFurnitureShards, false)
        .Number("hidden_genes_unlock", HiddenGeneUnlockCost, 10)
        .Number("breeding_currency_price", BreedingCurrencyPrice, 10)
        .Number("furniture_gacha_price", FurnitureGachaPrice, 10)
        .AnyText("furniture_gacha_id", FurnitureGachaID)
        .Number("sticker_duplicate_pc", StickerDuplicatePC, 20);
}

void MissionSettings::Describe(Columns& columns) {
    columns.Number("unlock_mission_trigger_player_level", UnlockMissionsLevel, 2)
        .Number("max_random_xp_offset", MaxRandomXPOffset, 0);
}

// The grace period is 8 before the first load and 15 after a load without its key. The extension
// amount of 7200 seconds is two hours.
void IVISettings::Describe(Columns& columns) {
    columns.Number("ivi_graceperiod_secs", GracePeriodSeconds, 15)
        .Number("ivi_reward_increase", IVIRewardIncrease, 2.0f)
        .Number("ivi_kitten_extension_limit", IVIKittenExtensionLimit, 1)
        .Number("ivi_kitten_extension_amount", IVIKittenExtensionAmount, 7200);
}

// Many of these keys, such as "body_multiplier", carry no photo prefix. The categories share one
// flat dictionary, so another category that used the same key would read and write the same entry.
void PhotoSettings::Describe(Columns& columns) {
    columns.Number("photo_submit_energy_cost", SubmitEnergyCost, 0)
        .Number("photo_score_base_multiplier", PhotoScoreBaseMultiplier, 1.0f)
        .Number("primary_colour_multiplier", PhotoPrimaryColourMultiplier, 1.0f)
        .Number("secondary_colour_multiplier", PhotoSecondaryColourMultiplier, 1.0f)
        .Number("pattern_multiplier", PhotoPatternMultiplier, 1.0f)
        .Number("eyes_multiplier", PhotoEyesMultiplier, 1.0f)
        .Number("body_multiplier", PhotoBodyMultiplier, 1.0f)
        .Number("furniture_multiplier", PhotoFurnitureMultiplier, 1.0f)
        .Number("rarity_multiplier_x1", RarityMultiplierX1, 1.0f)
        .Number("rarity_multiplier_x2", RarityMultiplierX2, 1.0f)
        .Number("rarity_multiplier_x3", RarityMultiplierX3, 1.0f)
        .Number("rarity_multiplier_x4", RarityMultiplierX4, 1.0f)
        .Number("rarity_multiplier_x5", RarityMultiplierX5, 1.0f)
        .Number("likes_multiplier", LikesMultiplier, 1.0f)
        .Number("followers_multiplier", FollowersMultiplier, 1.0f)
        .Number("max_rand_percentage_likes", MaxRandPercentageLikes, 1)
        .Number("max_rand_percentage_followers", MaxRandPercentageFollowers, 1)
        .Number("optional_multiplier", OptionalMultiplier, 1.0f)
        .Number("kitten_multiplier", KittenMultiplier, 0.1f)
        .Number("ivi_multiplier", IVIMultiplier, 0.25f)
        .Number("cat_xp_conversion_multiplier", CatXpConversionMultiplier, 0.25f);
}

void FOMOSettings::Describe(Columns& columns) {
    columns.Number("fomo_furniture_max_slots", FurnitureMaxSlots, 1)
        .Number("fomo_cat_max_slots", CatsMaxSlots, 1)
        .Number("fomo_refresh_secs", RefreshSeconds, 1)
        .AnyText("fomo_refresh_day_time", RefreshDayTime, "12:00")
        .Number("fomo_no_parts_refresh_secs", NoPartsRefreshSeconds, 1);
}

// Before the first load the ticket fields are -1 and the scores 0, so code that runs earlier sees
// those values and not the fallbacks named here.
void EventSettings::Describe(Columns& columns) {
    columns.Number("event_ticket_cost", EventTicketCost, 10)
        .Number("event_ticket_voting_reward", EventTicketVotingReward, 5)
        .Number("votes_ratio_score", VotesRatioScore, 100.0f)
        .Number("cat_rating_score", CatRatingScore, 6.66f)
        .Number("cat_level_score", CatLevelScore, 6.66f)
        .Number("player_level_score", PlayerLevelScore, 6.66f);
}

// The list is packed, handed over and unpacked in both directions. When writing, the unpacking
// rebuilds the list from the text just stored; when reading, it builds the list from the loaded
// text.
void ComeBackNotificationSettings::Describe(Columns& columns) {
    // They travel as one text: "title;description;days" for each, joined by "~".
    std::vector<std::string> entries;
    for (const auto& [title, description, days] : Settings) {
        // A setting with the declared values becomes "notif.day_1_title;notif.day_1_desc;1".
        // Neither text may contain ";" or "~", as nothing escapes them.
        entries.push_back(fmt::format("{};{};{}", title, description, days));
    }
    std::string text = Strings::Join(entries, "~");
    columns.AnyText("notification_settings", text);

    // The old entries must go only after they were joined above, and before the new ones are
    // added; otherwise each load would append to the last list.
    Settings.clear();
    for (const auto& entry : Strings::Split(text, '~')) {
        const auto fields = Strings::Split(entry, ';');
        // The size is tested before the third field is read. An entry such as "a;b", or one whose
        // days are no integer, is dropped without stopping the rest; fields after the third are
        // ignored.
        if (const auto days = fields.size() >= 3 ? Strings::ParseInt(fields[2]) : std::nullopt) {
            Settings.push_back({fields[0], fields[1], *days});
        }
    }
}

// The field is 900 until the first load, which is 15 minutes, and a full day of 86400 seconds
// after a load without the key.
void DailyRewardsSettings::Describe(Columns& columns) {
    columns.Number("seconds_in_a_day", SecondsInADay, 86400);
}

// The three fallbacks are equal, so these numbers rank no popup above another until the data sets
// them apart.
void UpsellQueuePrioritySettings::Describe(Columns& columns) {
    columns.Number("rate_game_priority", RateGamePriority, 1)
        .Number("daily_login_priority", DailyLoginPriority, 1)
        .Number("cat_level_up_priority", CatLevelUpPriority, 1);
}

void TagSettings::Describe(Columns& columns) {
    columns.Number("theme_tag_multiplier", ThemeTagMultiplier, 0.001f);
}

}  // namespace Balancing
