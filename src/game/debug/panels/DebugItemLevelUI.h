#pragma once

#include <utility>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class Dropdown;
class InventoryManager;

namespace Ombrel::UI {
class SmartText;
}

/// The item-level page: one of the player's levelled props, a target level, the prop's own level-up popup, and the
/// level or what the levels up to it cost given on the server.
class DebugItemLevelUI : public DebugPage {
public:
    static void Describe(Type<DebugItemLevelUI>& type);

    /// The coins and blueprint parts that the levels after `current`, up to `target`, cost an item of that rarity.
    static std::pair<int, int> LevelCosts(int rarity, int current, int target);

    void OnPropsDropdownSelectionChanged(int index);
    void IncrementLevel(int step);
    /// Between 1 and the item's highest level.
    void ClampLevel();
    void LaunchPopup();
    void ApplyLevel();
    void GiveCosts();
    Routine ApplyLevelCoroutine();
    Routine GiveCostsCoroutine();

    int TargetLevel() const { return m_targetLevel; }
    const std::vector<int>& ItemIDs() const { return m_itemIDs; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void RefreshDropdown();
    void UpdateItem();
    void RefreshUI();
    /// -1 when nothing is chosen.
    int ChosenItemID() const;

    Handle<Dropdown> m_propsDropdown;
    Handle<Ombrel::UI::SmartText> m_levelValueText;
    std::vector<int> m_itemIDs;
    int m_targetLevel = 1;
    int m_maxLevel = 10;
    Handle<InventoryManager> m_inventoryManager;
};
