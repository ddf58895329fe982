/*
 * Reads the "user" and experience messages into the player's record, and schedules the daily login
 * popup. `Load` copies the profile fields, then `LoadDailyLogin` sets the countdown to the next
 * reward and starts a routine that queues the popup when it is due. `LoadMigrationData` comes
 * last: it raises the server's one-time flags and clears them on the server. `UpdateXP` takes the
 * level's limits from the level table, which also serves the follower total and the maximum level
 * check.
 */
#include "game/model/VOSKUser.h"

#include "engine/base/Statics.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/IUpsellQueue.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "lib/backend/core/Helpers.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

namespace Helpers = Ombrel::Solvane::Helpers;
using Helpers::ValueOr;

namespace {

Resettable<Event<VOSKUser::MigrationFlags>> s_migrationFlags;

/// Leaves the list as it is when the message has none.
template <class T>
void ReadList(const Json& value, std::vector<T>& list) {
    if (!value.IsArray()) return;
    list.clear();
    for (const Json& element : value.Elements()) {
        // An element that does not convert is dropped, so the list may be shorter than the
        // message's.
        if (auto typed = Helpers::ToTyped<T>(element)) list.push_back(std::move(*typed));
    }
}

void ClearMigrationFlagsOnServer() {
    VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->SetUserMigrationData({});
}

Routine QueueDailyLoginAfter(int64_t seconds) {
    // Zero or less queues the popup without a wait.
    if (seconds > 0) co_await WaitRealSeconds(static_cast<double>(seconds));
    const int priority = BalancingSettings::Current().UpsellQueuePrioritySettings.DailyLoginPriority;
    AsInterface<IUpsellQueue>(GameContext::Instance()->UpsellQueueManager)
        ->QueueUpsell({.Priority = priority,
                       .UpsellType = UpsellType::DailyLogin,
                       .DisplayTheUpsell = VOSKUser::LaunchDailyLogin});
}

}  // namespace

Event<VOSKUser::MigrationFlags>& VOSKUser::OnMigrationFlags() {
    return *s_migrationFlags;
}

VOSKUser* VOSKUser::Current() {
    return GameContext::Instance()->VOSKUser.get();
}

void VOSKUser::Load(const Json::Object& user) {
    // A plain field that the message lacks falls back to its default here, whereas the lists, the
    // statistics and the first login time keep their former values.
    m_socialProfileName = ValueOr(user, "social_profile_name", "Velmora");
    m_socialProfileIconIndex = ValueOr(user, "social_profile_icon_index", 0);
    m_populationLimit = ValueOr(user, "population_limit", 0);
    m_guestCatLimit = ValueOr(user, "guest_cat_limit", 0);
    if (user["anx_data"].IsString()) {
        // The statistics come as JSON text inside a string. Text that does not hold an object is
        // stored as null, so readers need not expect other kinds of value.
        const Json stats = Json::Parse(user["anx_data"].AsString());
        m_stats = stats.IsObject() ? stats : Json();
    }
    ReadList(user["claimed_location_gift_box_ids"], m_claimedLocationGiftBoxIDs);
    if (const auto firstLogin = Helpers::ToNumber<int64_t>(user["first_login_date"])) {
        m_firstLoginTime = Helpers::EpochTimeToUTCTime(*firstLogin);
    }
    LoadDailyLogin(user);
    ReadList(user["claimed_chapter_platinum_rewards"], m_claimedChapterRewards);
    LoadMigrationData(user);
}

// The server asks for one-time actions with these flags.
void VOSKUser::LoadMigrationData(const Json::Object& user) {
    const Json flags = Json::Parse(ValueOr(user, "migration_data", ""));
    // With no flags, nothing is raised, and an earlier `m_skipLinearNUF` stays as it was.
    if (flags.Members().Empty()) return;

    m_skipLinearNUF = ValueOr(flags, "skip_linear_nuf", false);
    const MigrationFlags requested{.SkipLinearNUF = m_skipLinearNUF,
                                   .RefreshPhotoCache = ValueOr(flags, "refresh_photo_cache", false),
                                   .CheckFeatures = ValueOr(flags, "check_features", false)};
    // The cache goes before the event is raised, so that a listener that fetches the photos again
    // does not find the old entries.
    if (requested.RefreshPhotoCache) PlayerProfile::DeleteKey("vosk:photo:cache");
    OnMigrationFlags().Raise(requested);
    ClearMigrationFlagsOnServer();
}

// Every flag is dropped as soon as it has been read, so there is no other to send back.
void VOSKUser::ClearSkipLinearNUFFlag() {
    ClearMigrationFlagsOnServer();
}

void VOSKUser::LoadDailyLogin(const Json::Object& user) {
    // A wait begun for an earlier message must not outlive it, even when this one brings no new
    // wait.
    StopWaitingForDailyLogin();
    m_claimedDailyRewardDay = ValueOr(user, "claimed_daily_reward_day", -1);
    m_claimedBonusDailyReward = ValueOr(user, "claimed_bonus_daily_reward", true);

    // No time at all means that a reward is waiting; 0 or 1, that none is coming.
    const auto due = Helpers::ToNumber<int64_t>(user["daily_reward_timestamp"]);
    // An empty optional compares less than any number, so a missing time fails this test and
    // `*due` is not read. A missing time thus queues the popup at once, 0 or 1 leaves neither a
    // countdown nor a popup, and a later time sets the countdown.
    m_dailyRewardTimeModel = due >= 2 ? TimeModel::CreateOrUpdate(*due, m_dailyRewardTimeModel) : nullptr;
    if (!due) QueueDailyLoginUpsell(0);
    // If that time has already passed, the remaining seconds are 0 and the popup is queued without
    // a wait.
    if (m_dailyRewardTimeModel) QueueDailyLoginUpsell(m_dailyRewardTimeModel->RemainingSeconds());
}

std::optional<DateTime> VOSKUser::DailyRewardTimestamp() const {
    return m_dailyRewardTimeModel ? std::optional(m_dailyRewardTimeModel->ToDateTime()) : std::nullopt;
}

void VOSKUser::QueueDailyLoginUpsell(int64_t seconds) {
    // Replaces the pending wait, so that the popup is not queued twice.
    StopWaitingForDailyLogin();
    m_dailyLoginRoutine = CoroutineManager::Instance()->StartRoutine(QueueDailyLoginAfter(seconds));
}

void VOSKUser::StopWaitingForDailyLogin() {
    if (m_dailyLoginRoutine && CoroutineManager::Exists())
        CoroutineManager::Instance()->StopRoutine(m_dailyLoginRoutine);
    m_dailyLoginRoutine = nullptr;
}

void VOSKUser::LaunchDailyLogin() {
    // Checked when the popup is launched, not when it is queued, as a tutorial may have started in
    // between.
    if (!TutorialGate::IsTutorialRunning()) FlowManager::Instance()->Trigger("DailyLoginPopup");
}

bool VOSKUser::UpdateXP(const Json::Object& xp) {
    const int level = ValueOr(xp, "level", -1);
    const auto row = BalancingManager::Get<UserXPRequiredBalancingData>().GetDataForLevel(level);
    // Returns before any field is written, so the level, experience and limits still belong
    // together.
    if (!row) {
        Log::Error(LogID::BALANCING, "Unknown user level: {0}", level);
        return false;
    }
    m_userXPTowardsNextLevel = ValueOr(xp, "xp", -1);
    ReadList(xp["claimed_reward_levels"], m_claimedUserLevelRewards);
    m_maxCatLevel = row->MaxCatLevel;
    m_maxFurnitureLevel = row->MaxFurnitureLevel;
    // Stores the new level and compares the old one: going from 4 to 5 gives true, and a repeated
    // 5 gives false. As the level starts at 1, a first message with level 1 reports no change.
    return std::exchange(m_userLevel, level) != level;
}

int VOSKUser::TotalFollowers() const {
    // The stored experience counts only from the current level, so the table's total for that
    // level is added: 40 on top of 1000 makes 1040.
    return m_userXPTowardsNextLevel +
           BalancingManager::Get<UserXPRequiredBalancingData>().ConvertLevelToTotalFollowers(m_userLevel);
}

bool VOSKUser::IsMaxLevel() const {
    const auto& levels = BalancingManager::Get<UserXPRequiredBalancingData>().Data();
    // Takes the last row as the highest level, so the table must be in ascending order. An empty
    // table counts as the maximum.
    return levels.empty() || m_userLevel >= levels.back()->UserLevel;
}
