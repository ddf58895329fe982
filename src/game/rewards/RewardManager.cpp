/*
 * Stores the rewards and sticker results that the server pushes, and walks the player through a
 * reward. WaitForRewardFlow shows the reward popup, the sticker reveal and then the cats, one
 * after another, so a caller can await it and carry on afterwards. Each step opens its view
 * through OpenView and is skipped if that view does not come up. Sticker results reach the flow
 * through the instance held in GameContext, so their message must have arrived by the time the
 * flow gets to them.
 */
#include "game/rewards/RewardManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/CatRevealParams.h"
#include "game/rewards/RewardPopup.h"
#include "game/rewards/StickerRevealPopup.h"

VELMORA_TYPE(RewardManager)

void RewardManager::Describe(Type<RewardManager>&) {}

void RewardManager::OnCreate() {
    // The flow routines run without an instance of their own and find the stored sticker results
    // through this pointer.
    GameContext::Instance()->RewardManager = this;
}

void RewardManager::OnFirstFrame() {
    auto* messages = VOSK::Online::MessageDispatcher::Instance();
    messages->AddMessageHandler("received_reward", this, &RewardManager::OnRewardReceived);
    messages->AddMessageHandler("received_convo_reward", this, &RewardManager::OnRewardReceived);
    messages->AddMessageHandler("received_stickers", this, &RewardManager::OnStickersReceived);
}

void RewardManager::OnRewardReceived(const Json::Object& reward) {
    // Starts from a fresh reward each time, so nothing of the previous one remains.
    m_lastReward.emplace().Load(reward);
}

void RewardManager::OnStickersReceived(const Json::Array& stickers) {
    m_receivedStickers = stickers;
}

// Treats -1 (none sent) and 0 alike as nothing to show, unlike ReceivedReward::HasContents, which
// counts 0 coins as contents. XP is passed on to the popup but does not open it by itself.
bool RewardManager::ShouldShowRewardPopup(const ReceivedReward& reward) {
    return reward.SoftCurrency >= 1 || reward.PremiumCurrency >= 1 || !reward.Items.empty() ||
           reward.CatXPCurrency >= 1 || reward.BreedingCurrency >= 1 || reward.PhotoEnergy > 0;
}

// Converts a balancing row and runs the flow below with a rank of -1. The arguments are taken by
// value because a coroutine can outlive the caller's objects, and a reference kept across a
// co_await could dangle.
Routine RewardManager::WaitForRewardFlow(Balancing::RewardData reward, int catID,
                                         std::optional<Balancing::RewardData> iviReward, std::string iviReference) {
    co_await WaitForRewardFlow(ReceivedReward::FromRewardData(reward), catID, std::move(iviReward),
                               std::move(iviReference), -1);
}

Routine RewardManager::WaitForRewardFlow(ReceivedReward reward, int catID,
                                         std::optional<Balancing::RewardData> iviReward, std::string iviReference,
                                         int leaderboardRank) {
    // A second flow that starts while one runs goes ahead as well; the popups simply stack.
    SetRewardFlowInProgress(true);
    if (ShouldShowRewardPopup(reward)) {
        co_await WaitForRewardsPopup(reward, std::move(iviReward), std::move(iviReference), leaderboardRank);
    }
    // The reward says only that there are stickers; what to reveal came in a separate message. If
    // none is stored, the step is logged and the flow goes on to the cats.
    if (reward.HasStickers()) {
        const auto manager = GameContext::Instance()->RewardManager;
        if (manager && manager->m_receivedStickers) {
            co_await WaitForStickerOpen(*manager->m_receivedStickers);
        } else {
            Log::Exception(LogID::ONLINE,
                           "ReceivedStickers was none, but sticker packs are in the reward. Something is wrong here!");
        }
    }
    // The caller's id is tried before the one in the reward. CatXPUpsellPopup passes 0, which
    // RevealCat skips.
    if (!reward.CustomCatID.empty()) co_await RevealCat(reward.CustomCatID, {catID, reward.CatID});
    // A grant that brought several cats shows each in turn, and each takes its own name.
    for (const auto& more : reward.MoreCats) co_await RevealCat(more.CustomCatID, {more.CatID});
    EndFlow();
}

Routine RewardManager::RevealCat(std::string customCatID, std::vector<int> ownedIDs) {
    // Only a cat that the player owns can be renamed: the first of the ids that names one. The table's own row is
    // shown, and left alone, when the player owns none.
    const auto* user = VOSKUser::Current();
    std::shared_ptr<CatData> cat;
    for (const int id : ownedIDs) {
        // Once a cat is found the remaining ids are passed over: {0, 42} skips 0 and takes cat 42
        // if the player has it.
        if (!cat && id > 0 && user) cat = std::const_pointer_cast<CatData>(user->GetCat(id));
    }
    // Must be settled before the table's row can fill cat, or the reveal would try to rename a cat
    // that the player does not own.
    const bool owned = cat != nullptr;
    if (!cat) {
        if (const auto row = BalancingManager::Get<CatCustomBalancingData>().GetData(customCatID))
            cat = CatData::FromCustom(*row);
    }
    if (cat) co_await WaitForCatReveal(cat, owned);
}

void RewardManager::EndFlow() {
    // Cleared before the view is told, so a view that looks at the flag on regaining focus finds
    // the flow over.
    SetRewardFlowInProgress(false);
    const auto flow = FlowManager::Instance();
    if (const auto view = flow ? flow->CurrentView() : Handle<UIView>()) view->OnFocusRegained();
}

// Fires the trigger and waits until the named view is current. The result comes back through the
// shared flag, which stays false when the trigger had no effect, so callers test it before they
// wait on the view.
Routine RewardManager::OpenView(std::string trigger, ViewParams params, std::string viewName,
                                std::shared_ptr<bool> opened) {
    const auto flow = VoskFlowManager::Instance();
    // A trigger fired during a transition is dropped.
    co_await WaitWhile([flow] { return flow->IsTransitioning(); });
    flow->Trigger(trigger, params);
    // With no transition under way and another view still current, the trigger did nothing.
    // Leaving here keeps the wait below from hanging the whole reward flow.
    if (!flow->IsTransitioning() && flow->CurrentViewName() != viewName) {
        Log::Warning(LogID::UI, "RewardManager: {0} had no effect, so {1} is skipped", trigger, viewName);
        co_return;
    }
    co_await WaitUntil([flow, viewName] { return flow->CurrentViewName() == viewName; });
    *opened = true;
}

Routine RewardManager::WaitForRewardsPopup(ReceivedReward reward, std::optional<Balancing::RewardData> iviReward,
                                           std::string iviReference, int leaderboardRank) {
    const auto params = std::make_shared<RewardPopup::RewardPopupParams>();
    params->Reward.Init(reward.SoftCurrency, reward.PremiumCurrency, reward.CatXPCurrency, reward.XP, reward.Items,
                        reward.CustomCatID, reward.PhotoEnergy, reward.BreedingCurrency);
    params->IVIReward = std::move(iviReward);
    params->IVIReference = std::move(iviReference);
    params->LeaderboardRank = leaderboardRank;

    // The popup must take taps even while the claim that pays out holds input off.
    const EnableInputScope enableInput(true, "RewardManager: Show Reward Popup", false, 0.5f);
    const auto opened = std::make_shared<bool>(false);
    co_await OpenView("RewardPopup", params, "RewardPopup", opened);
    if (!*opened) co_return;
    const auto flow = VoskFlowManager::Instance();
    // Watches the stack rather than the current view, so a popup that opens over this one does not
    // end the wait early.
    co_await WaitWhile([flow] { return flow->IsPopupOpenInStack("RewardPopup"); });
}

Routine RewardManager::WaitForStickerOpen(Json::Array stickerPackResults) {
    const auto params = std::make_shared<StickerRevealPopup::StickerRevealParams>();
    params->StickerPackResults = std::move(stickerPackResults);

    const EnableInputScope enableInput(true, "RewardManager: Show Sticker Reveal Popup", false, 0.5f);
    const auto opened = std::make_shared<bool>(false);
    co_await OpenView("GoToStickerReveal", params, "StickerRevealPopup", opened);
    if (!*opened) co_return;
    const auto flow = VoskFlowManager::Instance();
    co_await WaitWhile([flow] { return flow->CurrentViewName() == "StickerRevealPopup"; });
}

Routine RewardManager::WaitForCatReveal(std::shared_ptr<CatData> cat, bool owned) {
    // The params also carry the answer back: the routine keeps a share of them, waits on
    // ReadyToExitScreen and then reads SelectedName from the same object.
    const auto params = std::make_shared<CatRevealScreenParams>(cat, false);
    const auto opened = std::make_shared<bool>(false);
    co_await OpenView("GoToCatReveal", params, "CatReveal", opened);
    if (!*opened) co_return;
    co_await WaitUntil([params] { return params->ReadyToExitScreen; });
    // Only the player's own cat takes a name; the table's row is for show.
    if (owned)
        co_await VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->RenameCat(cat->ID(), params->SelectedName);
    // Closes the reveal itself, whatever may have opened over it meanwhile.
    for (const auto& popup : VoskFlowManager::Instance()->PopupStack()) {
        if (popup->ViewName() != "CatReveal") continue;
        popup->ClosePopup();
        // Stops at once, since closing a popup may change the stack that this loop is walking.
        break;
    }
}
