/*
 * Lets a tester pick a levelled prop, choose a target level, and have the server apply that level
 * or grant what reaching it costs. The dropdown's index is turned into an item ID through
 * m_itemIDs, which RefreshDropdown fills in step with the options. UpdateItem loads the prop's
 * level and maximum, and RefreshUI clamps the target before showing it. The two server actions run
 * as routines that block input while they wait.
 */
#include "game/debug/panels/DebugItemLevelUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Dropdown.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/VOSKUser.h"
#include "game/model/items/InventoryManager.h"
#include "game/sanctuary/furniture/FurnitureLevelUpPopup.h"
#include "lib/core/StringUtils.h"
#include "lib/text/SmartText.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(DebugItemLevelUI)

using Ombrel::Core::StringUtils::FormatThousandSeperator;
using VOSK::Online::GetService;

void DebugItemLevelUI::Describe(Type<DebugItemLevelUI>& type) {
    type.Base<DebugPage>()
        .Required("propsDropdown", &DebugItemLevelUI::m_propsDropdown)
        .Required("levelValueText", &DebugItemLevelUI::m_levelValueText)
        .Method("OnPropsDropdownSelectionChanged", &DebugItemLevelUI::OnPropsDropdownSelectionChanged)
        .Method("IncrementLevel", &DebugItemLevelUI::IncrementLevel)
        .Method("ClampLevel", &DebugItemLevelUI::ClampLevel)
        .Method("LaunchPopup", &DebugItemLevelUI::LaunchPopup)
        .Method("ApplyLevel", &DebugItemLevelUI::ApplyLevel)
        .Method("GiveCosts", &DebugItemLevelUI::GiveCosts);
}

// Adds up the table rows from current + 1 to target: from level 3 to 5 these are rows 4 and 5. A
// target at or below the current level costs nothing, and a level without a row adds nothing.
std::pair<int, int> DebugItemLevelUI::LevelCosts(int rarity, int current, int target) {
    const auto& costs = BalancingManager::Get<FurnitureLevelCostsBalancingData>();
    int soft = 0, parts = 0;
    for (int level = current + 1; level <= target; ++level) {
        if (const auto row = costs.GetDataForRarityLevel(rarity, level)) {
            soft += row->SCRequired;
            parts += row->PartsRequired;
        }
    }
    return {soft, parts};
}

void DebugItemLevelUI::OnCreate() {
    DebugPage::OnCreate();
    m_propsDropdown->OnValueChanged.Subscribe(this, &DebugItemLevelUI::OnPropsDropdownSelectionChanged);
}

void DebugItemLevelUI::OnEnable() {
    m_inventoryManager = GameContext::Instance()->InventoryManager;
    // The order counts: the dropdown supplies the ID that UpdateItem looks up, and RefreshUI shows
    // the levels UpdateItem has set.
    RefreshDropdown();
    UpdateItem();
    RefreshUI();
}

void DebugItemLevelUI::RefreshDropdown() {
    m_itemIDs.clear();
    std::vector<std::string> options;
    if (m_inventoryManager) {
        for (const auto& [id, levelled] : m_inventoryManager->LevelledItems()) {
            // IDs and options are added in the same pass, so an option's position is also the
            // position of its ID.
            m_itemIDs.push_back(id);
            const auto& row = levelled->ItemData();
            options.push_back(Format("[{0}] {1}", id, row ? row->ANXName : std::string()));
        }
    }
    m_propsDropdown->SetOptions(std::move(options));
    // Set without notice because OnEnable, which calls this, does the handler's two steps itself
    // right afterwards.
    m_propsDropdown->SetValueWithoutNotify(0);
}

int DebugItemLevelUI::ChosenItemID() const {
    const int index = m_propsDropdown->Value();
    // With three props, indexes 0 to 2 give an ID; 3, or any index while the list is empty, gives
    // -1.
    return index >= 0 && index < std::ssize(m_itemIDs) ? m_itemIDs[index] : -1;
}

void DebugItemLevelUI::UpdateItem() {
    const int id = ChosenItemID();
    const auto item = id >= 0 && m_inventoryManager ? m_inventoryManager->GetInventoryItem(id) : nullptr;
    if (!item) return;
    m_maxLevel = item->MaxLevel();
    // The target starts from the level the prop has now, so a newly chosen prop shows no pending
    // change.
    m_targetLevel = item->Level();
}

void DebugItemLevelUI::OnPropsDropdownSelectionChanged(int) {
    UpdateItem();
    RefreshUI();
}

void DebugItemLevelUI::ClampLevel() {
    // The inner max keeps the range valid for std::clamp even if the highest level is 0.
    m_targetLevel = std::clamp(m_targetLevel, 1, std::max(1, m_maxLevel));
}

void DebugItemLevelUI::RefreshUI() {
    ClampLevel();
    m_levelValueText->SetText(FormatThousandSeperator(m_targetLevel) + " / " + FormatThousandSeperator(m_maxLevel));
}

void DebugItemLevelUI::IncrementLevel(int step) {
    // The step may be negative or overshoot, as RefreshUI clamps the sum: level 9 plus 5 with a
    // maximum of 10 ends at 10.
    m_targetLevel += step;
    RefreshUI();
}

void DebugItemLevelUI::LaunchPopup() {
    const int id = ChosenItemID();
    if (id < 0) return;
    FlowManager::Instance()->Trigger("GoToFurnitureLevelUpPopup",
                                     std::make_shared<FurnitureLevelUpPopup::EnterParams>(id));
}

void DebugItemLevelUI::ApplyLevel() {
    if (ChosenItemID() >= 0) StartRoutine(ApplyLevelCoroutine());
}

void DebugItemLevelUI::GiveCosts() {
    if (ChosenItemID() >= 0) StartRoutine(GiveCostsCoroutine());
}

Routine DebugItemLevelUI::ApplyLevelCoroutine() {
    // Read once before the wait, so the log text and the request name the same prop.
    const int id = ChosenItemID();
    {
        const EnableInputScope scope(false, Format("DebugItemLevelUI: Applying level {0} to {1}", m_targetLevel, id));
        co_await GetService<VOSK::Online::VOSKDebugItemLevelService>()->UpdateItemLevel({id}, m_targetLevel);
        co_await NextFrame();
        // Reads the level back from the inventory a frame after the reply, so the page shows what
        // the inventory holds and not merely what was asked for.
        UpdateItem();
    }
    RefreshUI();
}

Routine DebugItemLevelUI::GiveCostsCoroutine() {
    const int id = ChosenItemID();
    const auto item = m_inventoryManager ? m_inventoryManager->GetInventoryItem(id) : nullptr;
    if (!item) co_return;
    const int rarity = item->ItemData() ? item->ItemData()->Rarity : -1;
    // Counts from the prop's present level, so a target equal to it grants no coins and no parts.
    const auto [soft, parts] = LevelCosts(rarity, item->Level(), m_targetLevel);
    const EnableInputScope scope(
        false, Format("DebugItemLevelUI: Giving FurnitureLevelCosts[sc: {0}, parts: {1}]", soft, parts));
    const VOSKUser* user = VOSKUser::Current();
    const int held = user && user->Wallet() ? user->Wallet()->Get(CurrencyType::Soft) : 0;
    // The coins are sent as a new total and the parts below as an amount on their own: with 200
    // held and a cost of 500, the wallet call gets 700.
    co_await GetService<VOSK::Online::VOSKDebugWalletService>()->UpdateWallet({{"Soft", soft + held}});
    // A prop with a negative blueprint ID gets no parts, though the coins have been given by then.
    if (item->BlueprintID() >= 0)
        co_await GetService<VOSK::Online::VOSKDebugInventoryService>()->ChangeInventory({{item->BlueprintID(), parts}});
}
