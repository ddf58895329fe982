/*
 * Turns the player's tokens, the settings and the running season into a row of store cards.
 * Refresh asks GetActiveGachas for the machines on offer, and that list is built from three
 * sources in a fixed order: the furniture machine, the season's machine, then machines reached
 * through owned tokens. Cards come from a pool that grows on demand and is reused by position, so
 * a card may show a different machine after the next refresh.
 */
#include "game/rewards/store/StorePopupGachaTabUI.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/EventThemeDatabase.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/model/IRunningEvents.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/items/InventoryManager.h"

namespace {

/// The part of a token machine's id before its first "_", as a theme; the default when it names none.
std::string ThemeOf(std::string_view gachaID) {
    // Without a "_" the find gives npos, so the whole id is tried as a theme.
    const auto theme = ParseEnum<EventTheme>(gachaID.substr(0, gachaID.find('_')), true);
    return EnumName(theme.value_or(EventTheme::Default));
}

}  // namespace

VELMORA_TYPE(StorePopupGachaTabUI)

void StorePopupGachaTabUI::Describe(Type<StorePopupGachaTabUI>& type) {
    type.Base<StorePopupTabUI>()
        .Required("gachaCardTemplate", &StorePopupGachaTabUI::m_gachaCardTemplate)
        .Required("gachaCardParent", &StorePopupGachaTabUI::m_gachaCardParent);
}

// Adds up over each token item of the machine. With 3 of a token that has 2 pull definitions and 1
// of a token that has 10, the result is 3 * 2 + 1 * 10 = 16.
int StorePopupGachaTabUI::TicketPulls(std::string_view gachaID) {
    const auto& inventory = InventoryManager::Current();
    int pulls = 0;
    for (const auto& token : BalancingManager::Get<GachaTokenBalancingData>().GetTokensForGacha(gachaID)) {
        pulls += inventory.GetItemQuantity(token->ItemID) * static_cast<int>(token->GachaDefPulls.size());
    }
    return pulls;
}

// The first source to claim an id in the seen set wins, so a furniture or season machine keeps its
// price and theme even when the player also holds its tokens.
std::vector<ActiveGachaData> StorePopupGachaTabUI::GetActiveGachas() {
    std::vector<ActiveGachaData> active;
    std::set<std::string> seen;
    const auto& costs = BalancingSettings::Current().CostSettings;
    if (const std::string& furniture = costs.FurnitureGachaID; !furniture.empty() && seen.insert(furniture).second) {
        active.push_back({furniture, costs.FurnitureGachaPrice, TicketPulls(furniture), "Default", -1, true});
    }
    // The season's own machine, at its price and in its theme, while the season runs.
    const auto schedule = AsInterface<IRunningEvents>(GameContext::Instance()->ScheduledEventManager);
    const auto themed = schedule ? schedule->Season() : nullptr;
    // The insert comes last, so a season that is not active does not claim its id, and the token
    // loop can still list that machine.
    if (themed && themed->Active() && !themed->EventGachaID().empty() && seen.insert(themed->EventGachaID()).second) {
        const std::string& gacha = themed->EventGachaID();
        active.push_back(
            {gacha, themed->GachaCost(), TicketPulls(gacha), EnumName(themed->Theme()), themed->ID(), true});
    }
    const auto& tokens = BalancingManager::Get<GachaTokenBalancingData>();
    for (const ItemQuantity& owned : InventoryManager::Current().GetItemsOfType(ItemTypeID::GachaToken)) {
        if (owned.Quantity <= 0) continue;
        const auto token = tokens.GetTokenForItem(owned.ItemID);
        if (!token) continue;
        const std::string& gacha = token->AssociatedGacha();
        // Several token items can lead to one machine. The first makes the entry, and TicketPulls
        // already counts the others.
        if (gacha.empty() || !seen.insert(gacha).second) continue;
        const int pulls = TicketPulls(gacha);
        // A machine known only by its tokens carries -1 for its price, and gets a ten-pull card
        // from 10 pulls on: 9 give the single card alone.
        active.push_back({gacha, -1, pulls, ThemeOf(gacha), -1, pulls > 9});
    }
    return active;
}

Handle<StoreGachaUI> StorePopupGachaTabUI::CardAt(size_t index) {
    while (m_instantiatedGachaCards.size() <= index) {
        m_instantiatedGachaCards.push_back(Instantiate(m_gachaCardTemplate, m_gachaCardParent));
    }
    return m_instantiatedGachaCards[index];
}

void StorePopupGachaTabUI::Refresh() {
    m_gachaCardTemplate->Object().SetActive(false);
    size_t next = 0;
    for (const ActiveGachaData& gacha : GetActiveGachas()) {
        for (const int pulls : {1, 10}) {
            // Skipped before the index moves on, so the cards in use stay contiguous from 0.
            if (pulls == 10 && !gacha.HasTenPull) continue;
            const auto card = CardAt(next++);
            // Named by what it sells, so that a test or a guide can find the one card.
            card->Object().SetName(fmt::format("Card_{}_{}", gacha.GachaID, pulls));
            card->Object().SetActive(true);
            card->Populate(gacha, pulls);
        }
    }
    // Cards left from a longer list are hidden but kept. After 5 cards, a refresh that needs 3
    // hides indexes 3 and 4.
    for (size_t i = next; i < m_instantiatedGachaCards.size(); ++i)
        m_instantiatedGachaCards[i]->Object().SetActive(false);
}
