/*
 * Sends the server calls for missions, levels, the first kitten, conversations, daily rewards and
 * the inbox. Most methods only build a call and let a base class helper shape the result. Two keep
 * something beyond the call: choosing a kitten saves its id in the player's profile, and fetching
 * the inbox holds a flag that lets one fetch run at a time.
 */
#include "game/gameserver/services/ProgressServices.h"

#include "game/app/LogID.h"
#include "lib/backend/core/Helpers.h"
#include "lib/backend/core/LanguageAcceptHeader.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/localisation/LocalisationManager.h"

namespace VOSK::Online {

AsyncOperationPtr<VOSKMissionService::Reward> VOSKMissionService::ClaimObjective(int objectiveID) {
    // Shares its path with CollectMission; the argument's key alone tells the server which of the
    // two is claimed.
    return OwnReward({POST, "collect", {{"objective_id", objectiveID}}});
}

AsyncOperationPtr<VOSKMissionService::Reward> VOSKMissionService::CollectMission(int missionId) {
    return OwnReward({POST, "collect", {{"mission_id", missionId}}});
}

AsyncOperationPtr<bool> VOSKMissionService::RefreshMissions() {
    return Flag({GET, "refresh"});
}

AsyncOperationPtr<bool> VOSKMissionService::SkipMission(int missionId, SkipTimerModes mode, int watchCount) {
    // The mode is sent as its number, so the enumerators' values are part of the protocol:
    // PartialIVI goes out as 1.
    return Flag({POST, "skip", {{"mission_id", missionId}, {"skip_timer", EnumValue(mode)}, {"watches", watchCount}}});
}

AsyncOperationPtr<bool> VOSKMissionService::SharePhoto() {
    return Flag({POST, "progress", {{"share_photo", true}}});
}

AsyncOperationPtr<bool> VOSKProgressionService::CollectUserLevelReward(int userLevel) {
    return Flag({PATCH, "collect_level_reward", {{"reward_level", userLevel}}});
}

AsyncOperationPtr<int> VOSKNUFService::SelectStartingKitten(const std::string& catID) {
    return Record({POST, "select_starting_cat", {{"cat_id", catID}}}, [](const Request& request) {
        // A kitten chosen before, on another device or before a reinstall, is named beside the refusal.
        const bool chosenBefore = request.Status() && request.Status()->Error == Error::NUFKittenAlreadyRedeemed;
        // That one refusal counts as an answer, so its data are read despite the error; any other
        // outcome goes through SuccessData.
        const Json& reply = chosenBefore ? request.ResponseData() : request.SuccessData();
        const auto id = Ombrel::Solvane::Helpers::ToNumber<int>(reply["cat"]["id"]);
        // Without a readable id the profile keeps what it had.
        if (!id) return -1;
        PlayerProfile::SetInt(PlayerPrefKeys::NUF_CHOSEN_KITTEN, *id);
        PlayerProfile::Save();
        return *id;
    });
}

AsyncOperationPtr<> VOSKNUFService::StartKittenTimers() {
    return Plain({POST, "start_kitten_timers"});
}

AsyncOperationPtr<VOSKConversationService::Reward> VOSKConversationService::RedeemConvoReward(
    const std::string& conversationID) {
    return Rewarded({POST, "reward", {{"conversation_id", conversationID}}});
}

AsyncOperationPtr<VOSKDailyLoginService::DailyRewardData> VOSKDailyLoginService::ClaimDailyReward(bool isBonus) {
    return Record({POST, "claim", {{"is_bonus", isBonus}}}, [](const Request& request) {
        return DailyRewardData{request.IsSuccessful(), ReadReward(request.ResponseData())};
    });
}

AsyncOperationPtr<> VOSKInboxService::GetInboxMessages(bool verifySession) {
    // Tests and sets the flag in one step. Callers must check for null before using the operation.
    if (std::exchange(m_gettingMessages, true)) return nullptr;
    using Ombrel::Localisation::LocalisationManager;
    // Set after the guard, so a refused call can't overwrite the language of the fetch in flight.
    m_askedLanguage = LocalisationManager::Exists() ? LocalisationManager::Instance()->CurrentLanguage() : "";
    const Call call{GET, verifySession ? "login" : "", {{"Accept-Language", Ombrel::Solvane::LanguageAcceptHeader()}}};
    return Plain(call, [this] {
        Log::Info(LogID::SERVER_API, "GetInboxMessages complete");
        // The only place that clears the flag; until this runs, further fetches return null. The
        // callback uses this service, which must outlive the operation.
        m_gettingMessages = false;
    });
}

AsyncOperationPtr<bool> VOSKInboxService::CollectInboxGift(int id, const std::optional<std::string>& payload) {
    Call call{PATCH, std::to_string(id)};
    // No payload leaves the key out, whereas an empty string is still sent.
    if (payload) call.arguments.Set("payload", *payload);
    return Flag(call);
}

AsyncOperationPtr<> VOSKInboxService::DismissInboxMessage(int id) {
    return Plain({DELETE, std::to_string(id)});
}

}  // namespace VOSK::Online
