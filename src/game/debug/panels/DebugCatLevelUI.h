#pragma once

#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class Dropdown;

namespace Ombrel::UI {
class SmartText;
}

/// The page that picks one owned cat, by name, and sets its level through the admin interface.
class DebugCatLevelUI : public DebugPage {
public:
    static void Describe(Type<DebugCatLevelUI>& type);

    /// Between 1 and the highest level.
    static int ClampLevel(int level, int maxLevel);

    void OnCatDropdownSelectionChanged(int index);
    void IncrementLevel(int increment);
    void ApplyOnClick();

    int CurrentLevel() const { return m_currentLevel; }
    const std::vector<int>& CatIDs() const { return m_catIDS; }

protected:
    void OnEnable() override;

private:
    void ShowLevel();
    Routine ApplyOnClickCoroutine();

    Handle<Dropdown> m_catsDropdown;
    Handle<Ombrel::UI::SmartText> m_levelValueText;
    std::vector<int> m_catIDS;
    int m_currentLevel = 1;
    int m_maxLevel = 1;
    bool m_subscribed = false;
};
