/*
 * Decides which badge each HUD button wears, from news held by the game's managers. Each method
 * reads the present state afresh and keeps none, so it can be called at any time after a change.
 * Where several reasons apply, the order of the tests is their priority, and an early return keeps
 * a lesser one from replacing a greater. The BadgingManager must exist, while the managers reached
 * through AsInterface may be absent and then have no news.
 */
#include "game/app/GameContext.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/IInboxNews.h"
#include "game/model/IPhotoContests.h"
#include "game/model/cats/IBreedingNews.h"
#include "game/model/items/InventoryManager.h"

namespace {

const BadgingManager& Badging() {
    return *GameContext::Instance()->BadgingManager;
}

}  // namespace

void FrameScreen::RefreshBreedingBadge() {
    const auto breeding = AsInterface<IBreedingNews>(GameContext::Instance()->BreedingManager);
    // Something to collect beats a visitor, and a visitor beats a possible breeding. The visitor
    // is checked even without a breeding manager.
    if (breeding && breeding->BreedReadyToCollect()) return m_breedingBadge->SetBadgeActive(BadgeTypes::Collect, true);
    if (Badging().ShowVisitorBadge()) return m_breedingBadge->SetBadgeActive(BadgeTypes::Custom, true);
    m_breedingBadge->SetBadgeActive(BadgeTypes::Exclamation, breeding && breeding->CanBreed());
}

void FrameScreen::RefreshInboxBadge() {
    const auto inbox = AsInterface<IInboxNews>(GameContext::Instance()->InboxManager);
    if (inbox && inbox->HasNewMessages()) return m_settingsBadge->SetBadgeActive(BadgeTypes::Exclamation, true);
    m_settingsBadge->DisableAll();
}

void FrameScreen::RefreshCustomizeBadge() {
    for (const auto& badge : m_customizationBadges) {
        // FrameCount only decides whether there is a badge; the number on it comes from
        // GetNewBuildableFurniture.
        if (Badging().PropBadgingData().FrameCount) {
            badge->SetCountBadge(std::to_string(Badging().GetNewBuildableFurniture()));
        } else {
            badge->DisableAll();
        }
    }
}

void FrameScreen::RefreshMarketBadge() {
    if (Badging().ShouldShowMarketFOMOBadge() || Badging().ShouldShowMarketIVIBadge()) {
        return m_marketBadge->SetBadgeActive(BadgeTypes::New, true);
    }
    int tokens = 0;
    for (const ItemQuantity& owned : InventoryManager::Current().GetItemsOfType(ItemTypeID::GachaToken)) {
        // Tokens can be spread over several kinds of item, so 2 of one and 3 of another show as 5.
        tokens += owned.Quantity;
    }
    if (tokens == 0) return m_marketBadge->DisableAll();
    m_marketBadge->SetCountBadge("market.free_count", tokens);
}

void FrameScreen::RefreshEventsBadge() {
    const auto contests = AsInterface<IPhotoContests>(GameContext::Instance()->PhotoEventManager);
    if (contests && contests->HasRewardsToCollect()) return m_eventBadge->SetBadgeActive(BadgeTypes::Collect, true);
    m_eventBadge->DisableAll();
}
