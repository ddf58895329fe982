/*
 * Sells pulls of one gacha machine from a card, paid with tokens if they cover the card's pulls
 * exactly and with premium currency otherwise. Populate must come first: it stores the machine and
 * the pull count, and decides the way of payment that PurchaseGacha and Pull later follow. Token
 * costs are not stored but worked out from the inventory whenever they are needed. Pull runs as a
 * routine that sends the request, waits for the answer and hands the result to the reward flow,
 * while a flag turns further presses away.
 */
#include "game/rewards/store/StoreGachaUI.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/StoreServices.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/items/InventoryManager.h"
#include "game/rewards/RewardManager.h"
#include "game/rewards/gacha/GachaChancesPopup.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

using TokenRows = GachaTokenBalancingData::Rows;

/// The machine's tokens, those that pay for the most pulls first.
TokenRows TokensOf(std::string_view gachaID) {
    TokenRows rows = BalancingManager::Get<GachaTokenBalancingData>().GetTokensForGacha(gachaID);
    // The number of pulls in a row is what one of its tokens pays for. Rows that pay for equally
    // many keep the order of the table, so the same inventory gives the same choice each time.
    std::ranges::stable_sort(rows, std::greater{}, [](const auto& row) { return row->GachaDefPulls.size(); });
    return rows;
}

/// Takes tokens from `owned`, the largest first, while they fit in `pulls`. Only a set that pays for exactly `pulls`
/// is of any use: a card must never send a pull that its tokens do not cover.
CostList CoverPulls(const TokenRows& rows, std::map<int, int>& owned, int pulls) {
    // For 10 pulls with one token worth 5 and seven worth 1, the first row gives 5, the second
    // adds five tokens, and the cost is 1 and 5 tokens. With only four worth 1, the sum stops at 9
    // and the result is empty.
    CostList costs;
    int covered = 0;
    for (const auto& row : rows) {
        const int perToken = static_cast<int>(row->GachaDefPulls.size());
        int taken = 0;
        // Both limits matter: the first keeps to what the player owns, the second skips a token
        // that would overshoot, such as one worth 10 on a card for a single pull.
        while (taken < owned[row->ItemID] && covered + perToken <= pulls) {
            ++taken;
            covered += perToken;
        }
        if (taken > 0) costs.push_back(CostContainerData::OfItem(row->ItemID, taken));
        if (covered == pulls) break;
    }
    if (covered != pulls) return {};
    // Deducted only once the set is known to be exact, so a failed attempt leaves `owned` as it
    // was. The caller's map is changed, which lets repeated calls spend it down.
    for (const auto& cost : costs) owned[cost.ItemID] -= cost.Quantity;
    return costs;
}

std::map<int, int> OwnedTokens(const TokenRows& rows) {
    std::map<int, int> owned;
    // A copy of the quantities, so that spending from it in a calculation leaves the inventory
    // alone.
    for (const auto& row : rows) owned[row->ItemID] = InventoryManager::Current().GetItemQuantity(row->ItemID);
    return owned;
}

}  // namespace

VELMORA_TYPE(StoreGachaUI)

void StoreGachaUI::Describe(Type<StoreGachaUI>& type) {
    type.Required("costContainer", &StoreGachaUI::m_costContainer)
        .Optional("tapAnim", &StoreGachaUI::m_tapAnim)
        .Required("quantityText", &StoreGachaUI::m_quantityText)
        .Required("badges", &StoreGachaUI::m_badges)
        .Required("pullButton", &StoreGachaUI::m_pullButton)
        .Optional("machineImage", &StoreGachaUI::m_machineImage)
        .Optional("machineSprites", &StoreGachaUI::m_machineSprites)
        .Method("PurchaseGacha", &StoreGachaUI::PurchaseGacha)
        .Method("DisplayChancesPopup", &StoreGachaUI::DisplayChancesPopup);
}

void StoreGachaUI::Populate(const ActiveGachaData& gachaData, int pullCount) {
    m_gachaData = gachaData;
    m_numberOfRolls = pullCount;
    m_thisGachaID = gachaData.GachaID;
    // Reads the machine's ID and the pull count from the members, so both must be set before this
    // call.
    const CostList tokens = GetTokenCosts();
    m_ticketPull = !tokens.empty();
    // Without covering tokens a price of -1 or 0 makes the card unpurchasable, which hides the
    // cost, disables the button and makes PurchaseGacha return early.
    m_purchasable = m_ticketPull || gachaData.PCPerPull > 0;
    if (m_ticketPull) {
        m_costContainer->SetCostData(tokens);
    } else {
        // The price is raised to at least 0 before use: ten pulls at -1 would otherwise give a
        // cost of -10. Ten pulls at 30 give 300.
        m_costContainer->SetCostDataExclusive(CurrencyType::Premium, pullCount * std::max(gachaData.PCPerPull, 0));
    }
    m_costContainer->Object().SetActive(m_purchasable);
    if (const auto button = m_pullButton->GetComponent<VOSKButton>()) button->SetInteractable(m_purchasable);
    m_quantityText->UpdateParameters(m_numberOfRolls);
    if (m_machineImage) {
        const auto look = m_machineSprites.find(gachaData.Theme);
        // Both lookups may fail, as the sprites are optional; the image then keeps the sprite it
        // has.
        const auto fallback = m_machineSprites.find("Default");
        if (look != m_machineSprites.end()) {
            m_machineImage->SetSprite(look->second);
        } else if (fallback != m_machineSprites.end()) {
            m_machineImage->SetSprite(fallback->second);
        }
    }
    // Clears what an earlier Populate left, since a card that is now paid with currency sets no
    // badge of its own.
    m_badges->DisableAll();
    if (m_ticketPull) {
        m_badges->SetCountBadge("market.free_count", GetTokenPullCount());
    }
}

CostList StoreGachaUI::GetTokenCosts() const {
    const TokenRows rows = TokensOf(m_thisGachaID);
    auto owned = OwnedTokens(rows);
    return CoverPulls(rows, owned, m_numberOfRolls);
}

int StoreGachaUI::GetTokenPullCount() const {
    // Counted as the presses would spend them, so that the badge never promises a press that sends nothing.
    const TokenRows rows = TokensOf(m_thisGachaID);
    auto owned = OwnedTokens(rows);
    // Counts presses, not pulls: on a card for 10, two tokens worth 10 and five worth 1 give 2, as
    // the five cannot fill a third press. The loop ends because each set found lowers `owned`.
    int presses = 0;
    while (!CoverPulls(rows, owned, m_numberOfRolls).empty()) ++presses;
    return presses;
}

void StoreGachaUI::PurchaseGacha() {
    if (m_tapAnim) m_tapAnim->PlayDefault();
    // The tap animation above plays even for a press that is turned away here.
    if (m_currentlyPurchasing || m_thisGachaID.empty() || !m_purchasable) return;
    // Only a currency pull is checked for its price; a token pull was already matched against the
    // inventory in Populate.
    if (!m_ticketPull && Utils::LaunchPopupIfCantAffordCosts({}, 0, m_gachaData.PCPerPull * m_numberOfRolls)) return;
    // Set before the routine starts, so that a second press cannot start another request. Every
    // way out of Pull has to clear it, or the card would refuse all later presses.
    m_currentlyPurchasing = true;
    StartRoutine(Pull());
}

Routine StoreGachaUI::Pull() {
    auto* gacha = VOSK::Online::GetService<VOSK::Online::VOSKGachaService>();
    AsyncOperationPtr<VOSK::Online::VOSKGachaService::GachaResult> request;
    if (m_ticketPull) {
        std::vector<int> ids, amounts;
        // Worked out again at the time of the press, from what the inventory holds now. IDs and
        // amounts go into two parallel lists, where the same index belongs to the same token.
        for (const auto& cost : GetTokenCosts()) {
            ids.push_back(cost.ItemID);
            amounts.push_back(cost.Quantity);
        }
        request = gacha->PurchaseGachaWithToken(ids, amounts);
    } else {
        request = gacha->PurchaseGacha(m_thisGachaID, m_numberOfRolls, m_gachaData.EventID);
    }
    // Declared outside the block below, because the result is needed after the input scope has
    // ended.
    VOSK::Online::VOSKGachaService::GachaResult result;
    {
        // Lives only as long as the request: leaving the block ends the scope, before the failure
        // check and the reward flow.
        const EnableInputScope blockInput(false, "[StoreGachaUI] Waiting to purchase gacha " + m_thisGachaID, true, 0);
        result = co_await request;
    }
    if (!result.Success) {
        m_currentlyPurchasing = false;
        co_return;
    }
    co_await NextFrame();
    ReceivedReward reward;
    for (const auto& [item, quantity] : result.GachaItemResults) reward.Items.push_back({item, quantity});
    // A pull that lands on a cat draws no item: the reward names it, and any more cats of the same pulls.
    if (const auto& granted = result.ReceivedReward) {
        reward.CustomCatID = granted->CustomCatID;
        reward.CatID = granted->CatID;
        reward.MoreCats = granted->MoreCats;
    }
    if (reward.Items.empty() && reward.CustomCatID.empty() && reward.MoreCats.empty()) {
        m_currentlyPurchasing = false;
        co_return;
    }
    // The flag stays set until the reward flow is over, so the card takes no new press while the
    // reward is being shown.
    co_await RewardManager::WaitForRewardFlow(reward, reward.CatID);
    m_currentlyPurchasing = false;
}

void StoreGachaUI::DisplayChancesPopup() {
    const auto params = std::make_shared<GachaChancesPopup::GachaChancesViewEnterParams>();
    params->GachaDefID = m_thisGachaID;
    FlowManager::Instance()->Trigger("DisplayGachaChances", params);
}
