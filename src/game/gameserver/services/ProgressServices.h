#pragma once

#include <optional>
#include <string>

#include "game/gameserver/VOSKOnlineService.h"
#include "game/gameserver/services/SkipTimerModes.h"

// What the player earns by playing and by coming back: missions, levels, the tutorial, daily rewards and the inbox.

namespace VOSK::Online {

class VOSKMissionService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "missions"; }

    AsyncOperationPtr<Reward> ClaimObjective(int objectiveID);
    AsyncOperationPtr<Reward> CollectMission(int missionId);
    AsyncOperationPtr<bool> RefreshMissions();
    AsyncOperationPtr<bool> SkipMission(int missionId, SkipTimerModes mode, int watchCount);
    /// Counts a shared photo towards the objectives that ask for one.
    AsyncOperationPtr<bool> SharePhoto();
};

class VOSKProgressionService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "progression"; }

    AsyncOperationPtr<bool> CollectUserLevelReward(int userLevel);
};

/// The new-user flow.
class VOSKNUFService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "nuf"; }

    /// The new cat's id, which is also saved in the profile, or -1.
    AsyncOperationPtr<int> SelectStartingKitten(const std::string& catID);
    AsyncOperationPtr<> StartKittenTimers();
};

class VOSKConversationService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "conversations"; }

    AsyncOperationPtr<Reward> RedeemConvoReward(const std::string& conversationID);
};

class VOSKDailyLoginService : public VOSKOnlineService {
public:
    struct DailyRewardData {
        bool Success = false;
        /// Whatever the reply holds, even beside an error.
        VOSKOnlineService::Reward Reward;
    };

    std::string_view ServiceURLName() const override { return "daily_login"; }

    /// The bonus is the second claim, after a rewarded video.
    AsyncOperationPtr<DailyRewardData> ClaimDailyReward(bool isBonus);
};

class VOSKInboxService : public VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return "inbox"; }

    /// Null, with nothing sent, while another fetch is in flight.
    AsyncOperationPtr<> GetInboxMessages(bool verifySession);
    AsyncOperationPtr<bool> CollectInboxGift(int id, const std::optional<std::string>& payload = std::nullopt);
    AsyncOperationPtr<> DismissInboxMessage(int id);

    /// The player's language when the last fetch was sent, which the server writes that fetch's messages in: the
    /// player may have picked another by the time they arrive.
    const std::string& AskedLanguage() const { return m_askedLanguage; }

private:
    bool m_gettingMessages = false;
    std::string m_askedLanguage;
};

}  // namespace VOSK::Online
