/*
 * Lets a debug page choose a sanctuary space and put a prop in it through the server. Refresh
 * reads the spaces from the 3D screen and the props from the database, then fills two dropdowns
 * whose indices are positions in m_propSpaces and m_propDatas. Choosing a space selects the prop
 * it holds now, and UpdateOnClick sends the chosen pair. Refresh runs when the page is enabled and
 * at each sanctuary update.
 */
#include "game/debug/panels/DebugUpdateSanctuaryUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Dropdown.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/props/SanctuaryManager.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"

VELMORA_TYPE(DebugUpdateSanctuaryUI)

void DebugUpdateSanctuaryUI::Describe(Type<DebugUpdateSanctuaryUI>& type) {
    type.Base<DebugPage>()
        .Required("spaceDropdown", &DebugUpdateSanctuaryUI::m_spaceDropdown)
        .Required("propDropdown", &DebugUpdateSanctuaryUI::m_propDropdown)
        .Method("OnSpaceSelectionChanged", &DebugUpdateSanctuaryUI::OnSpaceSelectionChanged)
        .Method("UpdateOnClick", &DebugUpdateSanctuaryUI::UpdateOnClick);
}

void DebugUpdateSanctuaryUI::OnCreate() {
    DebugPage::OnCreate();
    m_spaceDropdown->OnValueChanged.Subscribe(this, &DebugUpdateSanctuaryUI::OnSpaceSelectionChanged);
}

void DebugUpdateSanctuaryUI::OnFirstFrame() {
    DebugPage::OnFirstFrame();
    m_sanctuaryManager = GameContext::Instance()->SanctuaryManager;
    // OnSanctuaryUpdated is subscribed to only if there is a manager, and m_subscribed tells
    // OnDestroy whether to undo it.
    if (m_sanctuaryManager) {
        m_sanctuaryManager->OnSanctuaryUpdated.Subscribe(this, &DebugUpdateSanctuaryUI::Refresh);
        m_subscribed = true;
    }
}

void DebugUpdateSanctuaryUI::OnDestroy() {
    if (m_subscribed && m_sanctuaryManager) m_sanctuaryManager->OnSanctuaryUpdated.Unsubscribe(this);
    DebugPage::OnDestroy();
}

void DebugUpdateSanctuaryUI::OnEnable() {
    Refresh();
}

void DebugUpdateSanctuaryUI::Refresh() {
    // Both lists must be current before the dropdowns are filled from them.
    RefreshSpaces();
    RefreshPropDatas();
    RefreshDropdowns();
}

void DebugUpdateSanctuaryUI::RefreshSpaces() {
    // Without a screen or a spawner the list is empty, and UpdateOnClick then finds no valid space
    // and does nothing.
    const auto& screen = GameContext::Instance()->Sanctuary3DScreen;
    m_propSpaces = screen && screen->PropSpawner() ? screen->PropSpawner()->PropSpaces()
                                                   : std::vector<Handle<SanctuaryPropSpace>>{};
    // Null handles go before the dropdown is built; this keeps its indices equal to positions in
    // m_propSpaces and lets later code dereference the entries.
    std::erase_if(m_propSpaces, [](const auto& space) { return !space; });
}

void DebugUpdateSanctuaryUI::RefreshPropDatas() {
    m_propDatas =
        Data::PropDatabase::Exists() ? Data::PropDatabase::Instance()->PropsData() : std::vector<Data::PropPtr>{};
}

void DebugUpdateSanctuaryUI::RefreshDropdowns() {
    // Read before SetOptions replaces the options, so that the same position can be selected again
    // afterwards.
    const int chosen = m_spaceDropdown->Value();
    std::vector<std::string> spaces;
    for (const auto& space : m_propSpaces) spaces.push_back(space->Name());
    m_spaceDropdown->SetOptions(std::move(spaces));
    m_spaceDropdown->SetValueWithoutNotify(chosen);
    std::vector<std::string> props;
    for (const auto& prop : m_propDatas) props.push_back(std::to_string(prop->PropID));
    m_propDropdown->SetOptions(std::move(props));
    // Called directly because the space was set without notifying; otherwise the prop dropdown
    // wouldn't follow the rebuilt lists.
    OnSpaceSelectionChanged(m_spaceDropdown->Value());
}

void DebugUpdateSanctuaryUI::OnSpaceSelectionChanged(int index) {
    if (index < 0 || index >= std::ssize(m_propSpaces) || !m_sanctuaryManager) return;
    const auto& space = *m_propSpaces[index];
    const int propID = m_sanctuaryManager->GetSpacePropID(space);
    // The position found is also the dropdown index: with prop IDs 4, 9 and 15, a space holding 9
    // selects index 1.
    const auto found = std::ranges::find(m_propDatas, propID, [](const Data::PropPtr& prop) { return prop->PropID; });
    if (found == m_propDatas.end()) {
        Log::Error(LogID::SANCTUARY, "Prop space " + space.Name() + " has no current prop!");
        return;
    }
    m_propDropdown->SetValueWithoutNotify(static_cast<int>(found - m_propDatas.begin()));
}

void DebugUpdateSanctuaryUI::UpdateOnClick() {
    const int space = m_spaceDropdown->Value(), prop = m_propDropdown->Value();
    if (space < 0 || space >= std::ssize(m_propSpaces) || prop < 0 || prop >= std::ssize(m_propDatas)) return;
    // The routine receives plain IDs rather than indices, so a Refresh that rebuilds the lists
    // while it waits can't change what was asked for.
    StartRoutine(UpdateRoutine(m_propSpaces[space]->ID(), m_propDatas[prop]->PropID));
}

Routine DebugUpdateSanctuaryUI::UpdateRoutine(int spaceID, int propID) {
    // Covers both the request and the respawn, since it ends with the routine. The screen is
    // looked up only after the reply, as it may have gone during the wait.
    const EnableInputScope scope(false, "Debug set prop in space", true, 0.5f);
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugSanctuaryService>()->SetPropInSpace(spaceID, propID);
    // The reply's layout message brings the rooms and the page up to date.
    if (const auto& screen = GameContext::Instance()->Sanctuary3DScreen) screen->RespawnSanctuary();
}
