/*
 * Two tutorial steps that hand out a cat or items through debug services. Both check for a QA run
 * first, then their data, and wait for the service call before they end. Only the cat step leaves
 * a mark in the profile, so the item step gives its items again whenever it runs.
 */
#include "game/debug/DebugTutorialActions.h"

#include "engine/assets/Type.h"
#include "game/app/LogID.h"
#include "game/debug/QAMode.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "lib/storage/PlayerProfile.h"

VELMORA_TYPE(DebugAddCatCustomAction)
VELMORA_TYPE(DebugAddItemsAction)

using VOSK::Online::GetService;

void DebugAddCatCustomAction::Describe(Type<DebugAddCatCustomAction>& type) {
    type.Base<Ombrel::Tutorial::ACoroutineAction>()
        .Optional("catCustomID", &DebugAddCatCustomAction::m_catCustomID)
        .Optional("onlyAddOnce", &DebugAddCatCustomAction::m_onlyAddOnce);
}

std::string DebugAddCatCustomAction::AddedKey(std::string_view catCustomID) {
    // Each cat has its own mark: the id "tabby" gives "debug:added_cat_custom:tabby".
    return "debug:added_cat_custom:" + std::string(catCustomID);
}

Routine DebugAddCatCustomAction::PerformRoutine() {
    if (!QAMode::IsOn()) {
        Log::Error(LogID::NUF, "DebugAddCatCustomAction can only be used in QA builds, should have been removed");
        co_return;
    }
    if (m_catCustomID.empty()) co_return;
    const std::string key = AddedKey(m_catCustomID);
    if (m_onlyAddOnce && PlayerProfile::GetInt(key, 0) != 0) co_return;
    co_await GetService<VOSK::Online::VOSKDebugCatCustomService>()->AddCatCustom(m_catCustomID);
    // Written after the wait, so a step cut off during the call asks again next time. It is
    // written even when onlyAddOnce is off, so a later step with it on counts this gift.
    PlayerProfile::SetInt(key, 1);
}

void DebugAddItemsAction::ItemsToAdd::Describe(Type<ItemsToAdd>& type) {
    type.Optional("itemID", &ItemsToAdd::ItemID).Optional("itemCount", &ItemsToAdd::ItemCount);
}

void DebugAddItemsAction::Describe(Type<DebugAddItemsAction>& type) {
    type.Base<Ombrel::Tutorial::ACoroutineAction>().Optional("items", &DebugAddItemsAction::m_items);
}

std::map<int, int> DebugAddItemsAction::BuildDict(const std::vector<ItemsToAdd>& items) {
    std::map<int, int> counts;
    // Entries (5, 2) and (5, 3) give 5 a count of 2, not 5 or 3. (0, 0) is dropped, while (7, -2)
    // passes on its id and keeps its negative count.
    for (const auto& entry : items)
        if (entry.ItemID > 0 || entry.ItemCount >= 1) counts.try_emplace(entry.ItemID, entry.ItemCount);
    return counts;
}

Routine DebugAddItemsAction::PerformRoutine() {
    if (!QAMode::IsOn()) {
        Log::Error(LogID::NUF, "Cannot Debug add items, not a debug build");
        co_return;
    }
    const auto counts = BuildDict(m_items);
    if (!counts.empty()) co_await GetService<VOSK::Online::VOSKDebugInventoryService>()->ChangeInventory(counts);
}
