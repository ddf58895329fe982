#pragma once

#include <vector>

#include "engine/async/Routine.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/debug/DebugPage.h"

class Dropdown;
class SanctuaryManager;
class SanctuaryPropSpace;

/// The sanctuary page: each furniture space with the prop it holds, and another prop put there on the server.
class DebugUpdateSanctuaryUI : public DebugPage {
public:
    static void Describe(Type<DebugUpdateSanctuaryUI>& type);

    void RefreshSpaces();
    void RefreshPropDatas();
    void RefreshDropdowns();
    void OnSpaceSelectionChanged(int index);
    /// Puts the chosen prop into the chosen space, on the server.
    void UpdateOnClick();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refresh();
    Routine UpdateRoutine(int spaceID, int propID);

    Handle<Dropdown> m_spaceDropdown, m_propDropdown;
    std::vector<Handle<SanctuaryPropSpace>> m_propSpaces;
    std::vector<Data::PropPtr> m_propDatas;
    Handle<SanctuaryManager> m_sanctuaryManager;
    bool m_subscribed = false;
};
