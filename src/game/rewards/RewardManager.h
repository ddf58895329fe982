#pragma once

#include <optional>

#include "engine/base/Json.h"
#include "engine/base/Statics.h"
#include "engine/scene/Component.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/economy/RewardTables.h"
#include "lib/ui/flow/ViewEnterParams.h"

class CatData;

/// Presents what the server has granted, the one way for every claim: the reward popup when there are amounts or
/// items, then the sticker reveal when there are packs, then the cat reveal for each cat, and at last a focus-regained
/// call to the view below. A claim sends its request and then runs `WaitForRewardFlow` nested in its own routine.
///
/// It also keeps the last reward and the last sticker pulls that replies carried, for callbacks that read their own.
class RewardManager : public Component {
public:
    static void Describe(Type<RewardManager>& type);

    /// `catID` is the owned cat that the cat reveal should show (the reward's `CatID`, or 0); `iviReward` is an extra
    /// for watching a video and `iviReference` its server reference; `leaderboardRank` -1 shows no placement.
    static Routine WaitForRewardFlow(ReceivedReward reward, int catID = 0,
                                     std::optional<Balancing::RewardData> iviReward = std::nullopt,
                                     std::string iviReference = "", int leaderboardRank = -1);
    static Routine WaitForRewardFlow(Balancing::RewardData reward, int catID,
                                     std::optional<Balancing::RewardData> iviReward = std::nullopt,
                                     std::string iviReference = "");

    /// Player XP alone, or a cat alone, shows no popup.
    static bool ShouldShowRewardPopup(const ReceivedReward& reward);

    /// Fires the trigger once no transition runs, and waits for its view to be on top. Gives up, logged, when the
    /// flow refuses the trigger, so that a claim never waits for a popup that will not come. `opened` is set once the
    /// view is on top.
    static Routine OpenView(std::string trigger, ViewParams params, std::string viewName, std::shared_ptr<bool> opened);

    static bool RewardFlowInProgress() { return *s_rewardFlowInProgress; }
    static void SetRewardFlowInProgress(bool inProgress) { *s_rewardFlowInProgress = inProgress; }

    /// None until the first reward message.
    const std::optional<ReceivedReward>& LastReward() const { return m_lastReward; }
    /// The pulls of the most recent "received_stickers": one entry for each opened pack.
    const std::optional<Json::Array>& ReceivedStickers() const { return m_receivedStickers; }

private:
    static Routine WaitForRewardsPopup(ReceivedReward reward, std::optional<Balancing::RewardData> iviReward,
                                       std::string iviReference, int leaderboardRank);
    static Routine WaitForStickerOpen(Json::Array stickerPackResults);
    static Routine WaitForCatReveal(std::shared_ptr<CatData> cat, bool owned);
    /// The reveal of one granted cat: the player's own under the first of `ownedIDs` that names one, else its row.
    static Routine RevealCat(std::string customCatID, std::vector<int> ownedIDs);
    static void EndFlow();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnRewardReceived(const Json::Object& reward);
    void OnStickersReceived(const Json::Array& stickers);

    static inline Resettable<bool> s_rewardFlowInProgress;

    std::optional<ReceivedReward> m_lastReward;
    std::optional<Json::Array> m_receivedStickers;
};
