/*
 * Fills the missions screen from the mission manager and keeps it current while it is open.
 * UpdateDisplay walks the manager's missions and gives each a card, cloned from the first one when
 * they run out; each card does the same with its mission's objectives. Entering the screen
 * subscribes to mission, level-up and screen-change events, and the exit methods drop them again,
 * so the two sides must stay in step. Without a manager the code works on empty lists and shows
 * the empty state.
 */
#include "game/progression/missions/MissionsScreen.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/progression/level/UserXPComponent.h"
#include "game/progression/missions/MissionDeepLinkManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowDefinitions.h"
#include "lib/ui/flow/FlowManager.h"

using Ombrel::FlatFlowManager::UIScreenDefinition;

VELMORA_TYPE(MissionCardUI)
VELMORA_TYPE(MissionsScreen)

namespace {

// Null while the game has no mission manager, so a caller has to test the result before using it.
MissionManager* Missions() {
    const auto& missions = GameContext::Instance()->MissionManager;
    return missions ? missions.Get() : nullptr;
}

}  // namespace

void MissionCardUI::Describe(Type<MissionCardUI>& type) {
    type.Required("composite", &MissionCardUI::m_composite)
        .Optional("title", &MissionCardUI::m_title)
        .Required("objectives", &MissionCardUI::m_objectives)
        .Optional("goButton", &MissionCardUI::m_goButton)
        .Optional("dailyTimer", &MissionCardUI::m_dailyTimer)
        .Optional("weeklyTimer", &MissionCardUI::m_weeklyTimer)
        .Method("_OnGoClicked", &MissionCardUI::_OnGoClicked);
}

// A null mission is remembered but draws nothing: the card keeps what it last showed.
void MissionCardUI::Show(const MissionPtr& mission) {
    m_mission = mission;
    if (!mission) return;
    if (m_title) m_title->SetKey(MissionLocaliser::GetMissionTitle(*mission));
    // A weekly mission deals new objectives at each daily reset too, whose wait can be skipped.
    if (m_dailyTimer) m_dailyTimer->Object().SetActive(true);
    if (m_weeklyTimer) m_weeklyTimer->Object().SetActive(mission->IsWeekly());
    m_composite->Show(mission);

    auto* missions = Missions();
    auto objectives = missions ? missions->GetObjectivesForMission(mission->ID) : std::vector<ObjectivePtr>{};
    // Stable, so that objectives the sorter ranks as equal keep the manager's order.
    std::ranges::stable_sort(
        objectives, [](const ObjectivePtr& a, const ObjectivePtr& b) { return ObjectiveDisplaySorter()(*a, *b); });
    // The lines are a pool that only grows. With 2 lines and 4 objectives, indexes 2 and 3 each
    // clone the first line under the same parent; a later mission with 1 objective hides the other
    // three. At least one line must be set up beforehand, since the first is what gets cloned.
    for (size_t i = 0; i < objectives.size(); ++i) {
        if (i >= m_objectives.size()) {
            m_objectives.push_back(Instantiate(m_objectives.front(), m_objectives.front()->Object().Parent()));
        }
        m_objectives[i]->Object().SetActive(true);
        m_objectives[i]->Init(objectives[i]);
    }
    for (size_t i = objectives.size(); i < m_objectives.size(); ++i) m_objectives[i]->Object().SetActive(false);
    // Shown while some objective is still open. A mission without objectives has no button either,
    // as any_of over an empty list is false.
    if (m_goButton) {
        const bool open = std::ranges::any_of(objectives, [](const auto& o) { return !o->IsComplete(); });
        m_goButton->Object().SetActive(open);
    }
}

void MissionCardUI::_OnGoClicked() {
    if (m_mission) MissionDeepLinkManager::DeeplinkMission(*m_mission);
}

void MissionsScreen::Describe(Type<MissionsScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("backButton", &MissionsScreen::m_backButton)
        .Required("cards", &MissionsScreen::m_cards)
        .Optional("emptyState", &MissionsScreen::m_emptyState)
        .Optional("allowUpdates", &MissionsScreen::AllowUpdates)
        .Method("_OnBackClicked", &MissionsScreen::_OnBackClicked);
}

void MissionsScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    if (auto* missions = Missions()) {
        missions->OnFullMissionUpdate.Subscribe(this, [this] { UpdateDisplay(); });
        missions->OnMissionUpdated.Subscribe(this, [this](const MissionPtr&) { UpdateDisplay(); });
    }
    FlowManager::Instance()->OnChangeScreenEnd.Subscribe(this, &MissionsScreen::OnChangeScreenEnd);
    UserXPComponent::OnLevelUpFlowStarted().Subscribe(this, &MissionsScreen::OnLevelUpStarted);
    UserXPComponent::OnLevelUpFlowEnded().Subscribe(this, &MissionsScreen::OnLevelUpEnded);
    m_backButton->SetInteractable(true);
    UpdateDisplay(true);
}

// The screen-change subscription ends before the base exit is awaited, so a change that finishes
// meanwhile no longer reaches OnChangeScreenEnd. The others last until OnViewExit.
Task<> MissionsScreen::PreExitCoroutine() {
    FlowManager::Instance()->OnChangeScreenEnd.Unsubscribe(this);
    co_await VOSKUIScreen::PreExitCoroutine();
}

void MissionsScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    if (auto* missions = Missions()) {
        missions->OnFullMissionUpdate.Unsubscribe(this);
        missions->OnMissionUpdated.Unsubscribe(this);
    }
    UserXPComponent::OnLevelUpFlowStarted().Unsubscribe(this);
    UserXPComponent::OnLevelUpFlowEnded().Unsubscribe(this);
}

void MissionsScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    UpdateDisplay();
}

void MissionsScreen::OnLevelUpStarted() {
    // So that the level-up's flow is not cut short.
    m_backButton->SetInteractable(false);
}

void MissionsScreen::OnLevelUpEnded() {
    // A level reached by a claim here would otherwise leave the player no way out.
    m_backButton->SetInteractable(true);
}

bool MissionsScreen::BackInteractable() const {
    return m_backButton->Interactable();
}

// This way back does not go through the button, so it checks the button's state itself and does
// nothing while a level-up has it disabled.
void MissionsScreen::PerformCustomBackBehaviour() {
    if (BackInteractable()) _OnBackClicked();
}

void MissionsScreen::_OnBackClicked() {
    ReturnToPreviousScreen();
}

void MissionsScreen::OnChangeScreenEnd(const UIScreenDefinition* previous, const UIScreenDefinition* next) {
    // Coming here from the trophy road, back skips the road and leads to where the road was opened from.
    if (!previous || !next || previous->ViewName != "TrophyRoad" || next->ViewName != ScreenName) return;
    // If the road was itself opened from here, its previous screen is this one, and copying that
    // would make back lead to the screen it starts from.
    if (previous->PreviousUIScreen && previous->PreviousUIScreen->ViewName != ScreenName) {
        const_cast<UIScreenDefinition*>(next)->PreviousUIScreen = previous->PreviousUIScreen;
    }
}

void MissionsScreen::UpdateDisplay() {
    UpdateDisplay(false);
}

void MissionsScreen::UpdateDisplay(bool) {
    // Switched off, this freezes the whole display: cards, current mission and empty state stay as
    // they were.
    if (!AllowUpdates) return;
    auto* missions = Missions();
    // The conditional yields a temporary that the reference keeps alive to the end of the method,
    // so the loop walks its own list whatever OnMissionSeen does to the manager's.
    const auto& list = missions ? missions->Missions() : std::vector<MissionPtr>{};
    for (size_t i = 0; i < list.size(); ++i) {
        if (i >= m_cards.size()) m_cards.push_back(Instantiate(m_cards.front(), m_cards.front()->Object().Parent()));
        m_cards[i]->Object().SetActive(true);
        m_cards[i]->Show(list[i]);
        if (missions) missions->OnMissionSeen(*list[i]);
    }
    for (size_t i = list.size(); i < m_cards.size(); ++i) m_cards[i]->Object().SetActive(false);
    m_currentMission = list.empty() ? nullptr : list.front();
    if (m_emptyState) m_emptyState->SetActive(list.empty());
}
