/*
 * Lists the limited-time slots of the user's state as rows, counts down to their expiry, and asks
 * the server to end or redraw the set. Refresh gathers the furniture and cat slots and hands each
 * to a pooled row, which fills its texts and remembers the slot for TakeSlot. It runs on enabling
 * and whenever the manager reports a refresh, while the expiry text is rebuilt on each update.
 * Buying and the plain refresh go through the game's manager; the forced changes go through the
 * debug service.
 */
#include "game/debug/panels/DebugFOMOUI.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Button.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/balancing/economy/CostTables.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/ServerTime.h"
#include "game/model/TimeModel.h"
#include "game/rewards/slots/FOMOManager.h"
#include "lib/core/StringUtils.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugFOMOSlotUI)
VELMORA_TYPE(DebugFOMOUI)

using Ombrel::Core::StringUtils::FormatThousandSeperator;
using VOSK::Online::GetService;
using VOSK::Online::VOSKDebugFOMOService;

namespace {

// A slot type outside the three named here is shown as "Unknown" rather than failing.
const char* TypeName(FOMOSlotType type) {
    switch (type) {
        case FOMOSlotType::Furniture: return "Furniture";
        case FOMOSlotType::Cat: return "Cat";
        case FOMOSlotType::SoftCurrency: return "SoftCurrency";
        default: return "Unknown";
    }
}

}  // namespace

void DebugFOMOSlotUI::Describe(Type<DebugFOMOSlotUI>& type) {
    type.Required("slotText", &DebugFOMOSlotUI::m_slotText)
        .Required("typeText", &DebugFOMOSlotUI::m_typeText)
        .Required("idText", &DebugFOMOSlotUI::m_idText)
        .Required("rewardText", &DebugFOMOSlotUI::m_rewardText)
        .Required("timesLeftText", &DebugFOMOSlotUI::m_timesLeftText)
        .Required("softCostText", &DebugFOMOSlotUI::m_softCostText)
        .Required("premiumCostText", &DebugFOMOSlotUI::m_premiumCostText)
        .Required("takeButton", &DebugFOMOSlotUI::m_takeButton)
        .Required("iviCost", &DebugFOMOSlotUI::m_iviCost)
        .Required("softCost", &DebugFOMOSlotUI::m_softCost)
        .Required("premiumCost", &DebugFOMOSlotUI::m_premiumCost)
        .Method("TakeSlot", &DebugFOMOSlotUI::TakeSlot);
}

// Items take precedence over a custom cat. No separator is put between them, so two of item a and
// one of item b read "a:2b:1". A missing reward, or one with neither items nor a cat id, gives
// "unknown".
std::string DebugFOMOSlotUI::RewardText(const std::optional<ReceivedReward>& reward) {
    if (reward && !reward->Items.empty()) {
        std::string text;
        for (const auto& item : reward->Items) text += Format("{0}:{1}", item.ItemID, item.Quantity);
        return text;
    }
    if (reward && !reward->CustomCatID.empty()) return reward->CustomCatID;
    return "unknown";
}

void DebugFOMOSlotUI::Show(std::shared_ptr<FOMOSlot> slot) {
    // Kept so that TakeSlot buys the slot this row shows; showing another slot replaces it.
    m_slot = std::move(slot);
    // The row may be a fresh copy of the hidden template or one switched off by an earlier,
    // shorter list.
    Object().SetActive(true);
    m_slotText->SetText("Slot: " + FormatThousandSeperator(m_slot->SlotIndex()));
    m_typeText->SetText(std::string("Type: ") + TypeName(m_slot->SlotType()));
    m_idText->SetText("ID: " + m_slot->FomoID());
    m_timesLeftText->SetText(FormatThousandSeperator(m_slot->PurchasesLeft()) + " left");
    // A slot with no purchases left stays listed, but its button can't be pressed.
    m_takeButton->SetInteractable(m_slot->PurchasesLeft() > 0);
    m_rewardText->SetText(RewardText(m_slot->ReceivedReward()));
    // The three objects are tested against the same cost type, so at most one of them is on.
    m_iviCost->SetActive(m_slot->CostType() == FOMOCostType::IVI);
    m_softCost->SetActive(m_slot->CostType() == FOMOCostType::Soft);
    m_premiumCost->SetActive(m_slot->CostType() == FOMOCostType::Premium);
    const auto cost = m_slot->GetCost();
    // A slot without a cost gets an empty map here and "bad id" in both price texts below. A cost
    // that lacks one of the currencies shows 0 for it.
    const auto amounts = cost ? cost->GetCurrencyCostsDict() : std::map<CurrencyType, int>{};
    const auto amount = [&](CurrencyType currency) {
        const auto found = amounts.find(currency);
        return FormatThousandSeperator(found == amounts.end() ? 0 : found->second);
    };
    m_softCostText->SetText(cost ? amount(CurrencyType::Soft) : "bad id");
    m_premiumCostText->SetText(cost ? amount(CurrencyType::Premium) : "bad id");
}

void DebugFOMOSlotUI::TakeSlot() {
    const auto& fomo = GameContext::Instance()->FOMOManager;
    // Does nothing without a manager, or on a row that has not been shown a slot yet.
    if (fomo && m_slot) fomo->BuySlot(m_slot);
}

void DebugFOMOUI::Describe(Type<DebugFOMOUI>& type) {
    type.Base<DebugPage>()
        .Required("expiryTimeText", &DebugFOMOUI::m_expiryTimeText)
        .Required("slotUITemplate", &DebugFOMOUI::m_slotUITemplate)
        .Method("RefreshOnClick", &DebugFOMOUI::RefreshOnClick)
        .Method("ForceExpire", &DebugFOMOUI::ForceExpire)
        .Method("ForceRefresh", &DebugFOMOUI::ForceRefresh)
        .Method("ForceRefreshGlobal", &DebugFOMOUI::ForceRefreshGlobal);
}

void DebugFOMOUI::OnCreate() {
    DebugPage::OnCreate();
    // The template serves only as the source of copies and is hidden before the first rows are
    // made from it.
    m_slotUITemplate->Object().SetActive(false);
}

void DebugFOMOUI::OnEnable() {
    // Paired with the Unsubscribe in OnDisable, so the page follows refreshes only while it is
    // enabled. The direct Refresh afterwards shows a state that had already arrived.
    if (const auto& fomo = GameContext::Instance()->FOMOManager)
        fomo->OnFOMORefreshed.Subscribe(this, &DebugFOMOUI::Refresh);
    Refresh();
}

void DebugFOMOUI::OnDisable() {
    const auto* context = GameContext::Instance();
    // With the context or the manager gone there is nothing left to unsubscribe from.
    if (context && context->FOMOManager) context->FOMOManager->OnFOMORefreshed.Unsubscribe(this);
}

void DebugFOMOUI::Refresh() {
    const auto& fomo = GameContext::Instance()->FOMOManager;
    // Without a state the rows are left as they were; OnUpdate tells the user about it in the
    // expiry text.
    if (!fomo || !fomo->UserFOMOState()) return;
    std::vector<std::shared_ptr<FOMOSlot>> slots;
    const auto& state = *fomo->UserFOMOState();
    // Either list may be absent. Furniture is added first, so its rows come before the cats.
    if (state.FurnitureSpots())
        slots.insert(slots.end(), state.FurnitureSpots()->begin(), state.FurnitureSpots()->end());
    if (state.CatSlots()) slots.insert(slots.end(), state.CatSlots()->begin(), state.CatSlots()->end());
    std::size_t shown = 0;
    for (const auto& slot : slots) {
        if (!slot) continue;
        // The count of shown rows can't pass the number of existing ones, so equality means one
        // more is needed. With 2 rows and 5 slots, three rows are created. Null slots are skipped
        // above and use up no row.
        if (shown == m_createSlots.size())
            m_createSlots.push_back(Instantiate(m_slotUITemplate, m_slotUITemplate->Object().Parent()));
        m_createSlots[shown]->Object().SetName("Slot_" + std::to_string(shown));
        m_createSlots[shown++]->Show(slot);
    }
    // Surplus rows are hidden, not destroyed, and are used again when the list grows.
    for (std::size_t i = shown; i < m_createSlots.size(); ++i) m_createSlots[i]->Object().SetActive(false);
}

void DebugFOMOUI::OnUpdate() {
    const auto& fomo = GameContext::Instance()->FOMOManager;
    if (!fomo || !fomo->UserFOMOState()) {
        m_expiryTimeText->SetText("User hasn't gotten their FOMO State");
        return;
    }
    const auto& expiry = fomo->UserFOMOState()->VisualExpireTime();
    if (!expiry) {
        m_expiryTimeText->SetText("no time");
        return;
    }
    // The finish time is in Unix seconds and is turned into local time for display; the time left
    // is shown beside it in brackets.
    const DateTime at = DateTime::FromUnixSeconds(expiry->FinishTimestamp()).ToLocalTime();
    m_expiryTimeText->SetText(
        Format("{0} @ {1} ({2})", at.ToString("d"), at.ToString("T"),
               Utils::GetTimeString(static_cast<double>(expiry->RemainingSeconds()), true, false)));
}

void DebugFOMOUI::RefreshOnClick() {
    if (const auto& fomo = GameContext::Instance()->FOMOManager) fomo->RefreshFOMO();
}

void DebugFOMOUI::ForceExpire(int seconds) {
    // The server is given an absolute time, counted from its own clock in whole seconds: at 1,000,
    // a call with 60 sends 1,060. A negative argument puts the expiry in the past.
    const auto now = static_cast<std::int64_t>(Utils::GetServerTimeSinceEpoch().TotalSeconds());
    // The routine is static and runs on the CoroutineManager, so it needs nothing from the page,
    // which may close in the meantime.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(SetExpireRoutine(now + seconds));
}

void DebugFOMOUI::ForceRefresh() {
    CoroutineManager::Instance()->RegisterScheduledEnumerator(ForceRefreshRoutine(false));
}

void DebugFOMOUI::ForceRefreshGlobal() {
    CoroutineManager::Instance()->RegisterScheduledEnumerator(ForceRefreshRoutine(true));
}

Routine DebugFOMOUI::SetExpireRoutine(std::int64_t timestamp) {
    co_await GetService<VOSKDebugFOMOService>()->SetUserExpireTime(timestamp);
}

Routine DebugFOMOUI::ForceRefreshRoutine(bool global) {
    // One routine serves both buttons: true restarts the global timer, false calls the plain
    // forced refresh.
    if (global) {
        co_await GetService<VOSKDebugFOMOService>()->ForceRefreshGlobalTimer();
    } else {
        co_await GetService<VOSKDebugFOMOService>()->ForceRefresh();
    }
}
