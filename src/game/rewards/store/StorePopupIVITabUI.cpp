/*
 * Shows rewarded-video offers in the store and carries one through from the click to the reward.
 * StoreIVIUI looks up the offer's balancing row and the user's state for it, then hands the row to
 * its composite, whose views show the amount, the charges and the timer. WatchIVI launches the
 * video, OnVideoEnded receives the outcome, and Redeem asks the server for the reward and then
 * populates the card again. The m_isWatching flag spans that whole path, so a card runs one
 * attempt at a time.
 */
#include "game/rewards/store/StorePopupIVITabUI.h"

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/StoreServices.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/TimerUI.h"
#include "game/model/VOSKUser.h"
#include "game/rewards/RewardManager.h"
#include "game/rewards/gacha/GachaChancesPopup.h"
#include "game/rewards/store/StorePopup.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

constexpr std::string_view StorePlacement = "ivi_store";

// Null when there is no user or the user has no state for the offer. The charge count and the card
// then take the offer as full, and the timer hides.
std::shared_ptr<UserIVI::IVIState> StateOf(const std::string& id) {
    const auto* user = VOSKUser::Current();
    return user ? user->UserIVI().Get(id) : nullptr;
}

}  // namespace

VELMORA_TYPE(IVIRewardComposite)
VELMORA_TYPE(IVIRewardAmount)
VELMORA_TYPE(IVIRewardCurrentAmount)
VELMORA_TYPE(IVIRewardNextRefresh)
VELMORA_TYPE(StoreIVIUI)
VELMORA_TYPE(StorePopupIVITabUI)

void IVIRewardAmount::Describe(Type<IVIRewardAmount>& type) {
    type.Required("text", &IVIRewardAmount::m_text);
}

// A machine's pulls are found through its definition and then its step, and a missing link gives
// 0. For other rewards the item quantities are summed first and compared with each currency: 50 of
// one currency with items of 2 and 3 gives max(50, 5) = 50.
int IVIRewardAmount::AmountOf(const Balancing::IVIRewardData& row) {
    if (row.RewardType == IVIRewardType::GachaDef) {
        const auto definition = BalancingManager::Get<GachaDefsBalancingData>().GetDefinitionFromID(row.RewardID);
        const auto step =
            definition ? BalancingManager::Get<GachaStepsBalancingData>().GetDefinitionFromID(definition->GachaStep)
                       : nullptr;
        return step ? step->NumPulls : 0;
    }
    const auto reward = BalancingManager::Get<RewardsBalancingData>().GetRewardData(row.RewardID);
    if (!reward) return 0;
    int items = 0;
    for (const ItemQuantity& item : reward->GetItemsList()) items += item.Quantity;
    return std::max({0, reward->RewardBreedingCurrency, reward->RewardPC, reward->RewardSC, reward->RewardPhotoEnergy,
                     reward->RewardCatXPCurrency, items});
}

// A null row or an unknown reward type leaves the previous text in place.
void IVIRewardAmount::Show(const IVIRowPtr& row) {
    if (row && row->RewardType != IVIRewardType::Unknown) m_text->UpdateParameters(AmountOf(*row));
}

void IVIRewardCurrentAmount::Describe(Type<IVIRewardCurrentAmount>& type) {
    type.Required("text", &IVIRewardCurrentAmount::m_text);
}

// With an IVIMax of 5 and no state, the text gets 5 and 5.
void IVIRewardCurrentAmount::Show(const IVIRowPtr& row) {
    if (!row) return;
    const auto state = StateOf(row->IVIID);
    m_text->UpdateParameters(state ? state->Amount : row->IVIMax, row->IVIMax);
}

void IVIRewardNextRefresh::Describe(Type<IVIRewardNextRefresh>& type) {
    type.Required("timer", &IVIRewardNextRefresh::m_timer);
}

// The row is stored before the early exit, since OnTimerComplete needs it to find the state again.
// The timer ends IVIRecharge seconds after the last recharge.
void IVIRewardNextRefresh::Show(const IVIRowPtr& row) {
    m_row = row;
    const auto state = row ? StateOf(row->IVIID) : nullptr;
    if (!state || state->Amount == row->IVIMax) {
        m_timer->Hide();
        return;
    }
    // The timer may fire after this component has gone, so the callback holds a handle and tests
    // it first.
    const Handle<IVIRewardNextRefresh> self(this);
    m_timer->Show(state->LastRecharge.AddSeconds(row->IVIRecharge), [self] {
        if (self) self->OnTimerComplete();
    });
}

// The charge is brought up to date in either case, but the store's content is rebuilt only while
// the store is the current view.
void IVIRewardNextRefresh::OnTimerComplete() {
    const auto state = m_row ? StateOf(m_row->IVIID) : nullptr;
    if (!state) return;
    state->RefreshAmount();
    const auto store = GameContext::Instance()->StorePopup;
    if (store && FlowManager::Instance()->CurrentView().Get() == store.Get()) store->RefreshContent();
}

void StoreIVIUI::Describe(Type<StoreIVIUI>& type) {
    type.Required("defaultIVI", &StoreIVIUI::m_defaultIVI)
        .Required("iviComposite", &StoreIVIUI::m_iviComposite)
        .Optional("readyState", &StoreIVIUI::m_readyState)
        .Optional("waitingState", &StoreIVIUI::m_waitingState)
        .Optional("unavailableState", &StoreIVIUI::m_unavailableState)
        .Required("iviBadges", &StoreIVIUI::m_iviBadges)
        .Optional("gachaInfoButton", &StoreIVIUI::m_gachaInfoButton)
        .Method("WatchIVI", &StoreIVIUI::WatchIVI)
        .Method("DisplayChancesPopup", &StoreIVIUI::DisplayChancesPopup);
}

// Only the analytics name loses its prefix, in whatever case it is written: "IVI_Daily" gives
// "Daily". The full id is kept for the lookup, the state and the redemption.
void StoreIVIUI::Populate(std::string ivi) {
    m_currentIVI = std::move(ivi);
    const bool prefixed = m_currentIVI.size() >= 4 && Strings::ToLower(m_currentIVI.substr(0, 4)) == "ivi_";
    m_iviANXName = prefixed ? m_currentIVI.substr(4) : m_currentIVI;
    Refresh();
}

// Can be called again at will, as each optional state object is set afresh from the row, the
// charges and the availability of a video. An id without a row shows only the unavailable state.
void StoreIVIUI::Refresh() {
    const auto show = [](const Handle<SceneObject>& state, bool visible) {
        if (state) state->SetActive(visible);
    };
    show(m_unavailableState, false);
    show(m_gachaInfoButton, false);
    m_currentIVIReward = BalancingManager::Get<IVIRewardBalancingData>().Find(m_currentIVI);
    if (!m_currentIVIReward) {
        Log::Warning(LogID::ADVERTISING, "No IVIReward for key: {0}", m_currentIVI);
        show(m_readyState, false);
        show(m_waitingState, false);
        show(m_unavailableState, true);
        return;
    }
    const auto state = StateOf(m_currentIVI);
    // Must come before the amount is read, so that charges regained since the last look are
    // counted.
    if (state) state->RefreshAmount();
    show(m_gachaInfoButton, m_currentIVIReward->RewardType == IVIRewardType::GachaDef);
    const int amount = state ? state->Amount : m_currentIVIReward->IVIMax;
    m_ready = amount > 0;
    show(m_readyState, m_ready);
    show(m_waitingState, !m_ready);
    m_iviComposite->Show(m_currentIVIReward);

    m_iviBadges->DisableAll();
    const std::string key = "vosk:badging:ivi_" + m_currentIVI;
    // The amount last shown is kept in the profile, and a rise since then sets the badge: 1 stored
    // and 2 now sets it, while another refresh at 2 clears it. With nothing stored the default is
    // the maximum, so a full offer seen for the first time gets no badge.
    if (PlayerProfile::GetInt(key, m_currentIVIReward->IVIMax) < amount)
        m_iviBadges->SetBadgeActive(BadgeTypes::New, true);
    PlayerProfile::SetInt(key, amount);
    PlayerProfile::Save();

    // Runs last because it overrides the waiting state chosen above.
    if (!AdvertisingManager::IsVideoAvailable(StorePlacement)) {
        show(m_unavailableState, true);
        show(m_waitingState, false);
    }
}

void StoreIVIUI::DisplayChancesPopup() {
    // The reward id names a gacha definition only for this reward type.
    if (!m_currentIVIReward || m_currentIVIReward->RewardType != IVIRewardType::GachaDef) return;
    const auto params = std::make_shared<GachaChancesPopup::GachaChancesViewEnterParams>();
    params->GachaDefID = m_currentIVIReward->RewardID;
    FlowManager::Instance()->Trigger("DisplayGachaChances", params);
}

// Ignores clicks during a running attempt, before an offer is set, or with no charge left.
void StoreIVIUI::WatchIVI() {
    if (m_isWatching || m_currentIVI.empty() || !m_ready) return;
    m_isWatching = true;
    ANXTracking::SendCTAEvent(ANXTracking::CTAType::Click, ANXTracking::CTACategory::IVI, m_iviANXName);
    const Handle<StoreIVIUI> self(this);
    const bool started = AdvertisingManager::LaunchIVI(StorePlacement, [self](bool watched) {
        if (self) self->OnVideoEnded(watched);
    });
    // A launch that does not start ends as a failed video, which shows the error and releases
    // m_isWatching.
    if (!started) OnVideoEnded(false);
}

void StoreIVIUI::OnVideoEnded(bool watched) {
    if (!watched) {
        Utils::LaunchErrorPopup(VOSK::Online::Error::UnsuccessfulIVIPlay);
        m_isWatching = false;
        return;
    }
    // The flag stays set here, and Redeem clears it at its end.
    StartRoutine(Redeem());
}

// Currency refreshes stay paused from before the request until the reward flow has finished.
// Without a reward the flow and the conversion event are skipped, but the card is still populated
// again and both the pause and the flag are released.
Routine StoreIVIUI::Redeem() {
    const auto frame = GameContext::Instance()->Frame;
    if (frame) frame->SetPauseCurrencyRefresh(true);
    VOSK::Online::VOSKOnlineService::Reward reward;
    {
        // The inner block ends the input scope once the server has answered, before the reward
        // flow begins.
        const EnableInputScope blockInput(false, "StoreIVIUI: Redeeming IVIReward[" + m_currentIVI + "]", true, 0.5f);
        reward = co_await VOSK::Online::GetService<VOSK::Online::VOSKRewardIVIService>()->RedeemIVI(m_currentIVI);
    }
    if (reward) {
        ANXTracking::SendCTAEvent(ANXTracking::CTAType::Conversion, ANXTracking::CTACategory::IVI, m_iviANXName);
        co_await RewardManager::WaitForRewardFlow(*reward, 0);
    }
    Populate(m_currentIVI);
    if (frame) frame->SetPauseCurrencyRefresh(false);
    m_isWatching = false;
}

void StorePopupIVITabUI::Describe(Type<StorePopupIVITabUI>& type) {
    type.Base<StorePopupTabUI>().Required("iviElements", &StorePopupIVITabUI::m_iviElements);
}

void StorePopupIVITabUI::Refresh() {
    for (const auto& card : m_iviElements) card->Refresh();
}
