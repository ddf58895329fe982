/*
 * Shows the player's missions as cards and lets a tester collect or complete them. A full mission
 * update runs UpdateUI, which hands each mission to a card, and the card passes it on to its
 * header and its objective views. An update of a single objective takes a shorter way: the
 * matching objective view redraws itself and the headers check their collect button again. The
 * card actions run on the coroutine manager and change nothing on screen themselves; the updates
 * that follow do.
 */
#include "game/debug/panels/MissionsDebugUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/base/Enum.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Dropdown.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/MissionTables.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/model/VOSKUser.h"
#include "game/progression/missions/MissionManager.h"
#include "game/progression/missions/MissionViews.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(ObjectiveDebugDetails)
VELMORA_TYPE(MissionDebugDetails)
VELMORA_TYPE(MissionDebugCard)
VELMORA_TYPE(MissionsDebugUI)

namespace {

/// Every objective id of the balancing, built once.
const std::vector<std::string>& AllObjectiveIDs() {
    // Filled on the first call, so the balancing has to be loaded by then; later changes to the
    // balancing do not reach this list.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> found;
        for (const auto& row : BalancingManager::Get<ObjectiveBalancingData>().Data())
            found.push_back(row->ObjectiveID);
        return found;
    }();
    return ids;
}

// The result may be null, so callers test it before use.
MissionManager* Missions() {
    return GameContext::Instance()->MissionManager.Get();
}

}  // namespace

void ObjectiveDebugDetails::Describe(Type<ObjectiveDebugDetails>& type) {
    type.Required("id", &ObjectiveDebugDetails::m_id)
        .Required("balancingID", &ObjectiveDebugDetails::m_balancingID)
        .Required("type", &ObjectiveDebugDetails::m_type)
        .Required("subtype", &ObjectiveDebugDetails::m_subtype)
        .Required("counts", &ObjectiveDebugDetails::m_counts)
        .Required("value1", &ObjectiveDebugDetails::m_value1)
        .Required("value2", &ObjectiveDebugDetails::m_value2)
        .Optional("replacementDropdown", &ObjectiveDebugDetails::m_replacementDropdown)
        .Method("DebugCompleteObjective", &ObjectiveDebugDetails::DebugCompleteObjective)
        .Method("DebugIncrementObjective", &ObjectiveDebugDetails::DebugIncrementObjective)
        .Method("DebugReplaceObjective", &ObjectiveDebugDetails::DebugReplaceObjective);
}

void ObjectiveDebugDetails::OnFirstFrame() {
    if (const auto missions = Missions()) {
        missions->OnObjectiveUpdated.Subscribe(this, &ObjectiveDebugDetails::OnObjectiveUpdated);
        m_subscribed = true;
    }
}

void ObjectiveDebugDetails::OnDestroy() {
    // The flag covers a manager that turned up only after OnFirstFrame had found none: there is
    // then no subscription to undo.
    if (const auto missions = Missions(); missions && m_subscribed) missions->OnObjectiveUpdated.Unsubscribe(this);
}

// Compares ids, not pointers, because the update may bring a new object for the same objective. A
// view that has not been given an objective yet ignores the update.
void ObjectiveDebugDetails::OnObjectiveUpdated(std::shared_ptr<Objective> objective) {
    if (objective && m_objective && objective->ID == m_objective->ID) Initalise(std::move(objective));
}

// Expects an objective, as the pointer is read at once. Safe to repeat for another objective,
// since each text and the dropdown choice are set again.
void ObjectiveDebugDetails::Initalise(std::shared_ptr<Objective> objective) {
    m_objective = std::move(objective);
    m_id->SetText(std::to_string(m_objective->ID));
    m_balancingID->SetText(m_objective->BalancingObjectiveID);
    m_type->SetText(EnumName(m_objective->Type));
    m_subtype->SetText(EnumName(m_objective->Subtype));
    m_counts->SetText(Format("{0}/{1}", m_objective->CurrentCount, m_objective->Count));
    m_value1->SetText(Format("Value 1: {0}", m_objective->ObjectiveValue1));
    // An objective may lack one or both values, and hiding the text avoids a bare "Value 1:"
    // label.
    m_value1->Object().SetActive(!m_objective->ObjectiveValue1.empty());
    m_value2->SetText(Format("Value 2: {0}", m_objective->ObjectiveValue2));
    m_value2->Object().SetActive(!m_objective->ObjectiveValue2.empty());
    if (m_replacementDropdown) {
        m_replacementDropdown->SetOptions(AllObjectiveIDs());
        // Goes back to the first id without raising the dropdown's change event, so redrawing does
        // not pass for a choice by the user.
        m_replacementDropdown->SetValueWithoutNotify(0);
    }
}

void MissionDebugDetails::Describe(Type<MissionDebugDetails>& type) {
    type.Required("id", &MissionDebugDetails::m_id)
        .Required("balancingId", &MissionDebugDetails::m_balancingId)
        .Optional("missionComposite", &MissionDebugDetails::m_missionComposite)
        .Required("collectButton", &MissionDebugDetails::m_collectButton)
        .Optional("uncollectButton", &MissionDebugDetails::m_uncollectButton);
}

// Goes by the counts and not by whether the objective was claimed: 3/3 and 5/3 are done, 2/3 is
// not.
bool MissionDebugDetails::IsComplete(const std::vector<std::shared_ptr<Objective>>& objectives) {
    return std::ranges::all_of(objectives,
                               [](const auto& objective) { return objective->CurrentCount >= objective->Count; });
}

void MissionDebugDetails::OnCreate() {
    if (const auto missions = Missions()) {
        // The event can fire before Initalise has set a mission, hence the test. The lambda holds
        // a bare pointer to this component, so OnDestroy has to unsubscribe it.
        missions->OnObjectiveUpdated.Subscribe(this, [this](const std::shared_ptr<Objective>&) {
            if (m_mission) CheckCompleteState();
        });
        m_subscribed = true;
    }
}

void MissionDebugDetails::OnDestroy() {
    if (const auto missions = Missions(); missions && m_subscribed) missions->OnObjectiveUpdated.Unsubscribe(this);
}

// The mission must be stored before CheckCompleteState, which looks up the objectives by its id.
void MissionDebugDetails::Initalise(std::shared_ptr<Mission> mission) {
    m_mission = std::move(mission);
    m_id->SetText(std::to_string(m_mission->ID));
    m_balancingId->SetText(m_mission->BalancingID);
    if (m_missionComposite) m_missionComposite->Show(m_mission);
    CheckCompleteState();
}

// Asks the manager for the objectives each time instead of keeping them, so the button follows the
// latest counts. Without a manager the button stays disabled.
void MissionDebugDetails::CheckCompleteState() {
    const auto missions = Missions();
    m_collectButton->SetInteractable(missions && IsComplete(missions->GetObjectivesForMission(m_mission->ID)));
}

void MissionDebugCard::Describe(Type<MissionDebugCard>& type) {
    type.Required("missionDetails", &MissionDebugCard::m_missionDetails)
        .Required("objectiveDetails", &MissionDebugCard::m_objectiveDetails)
        .Method("CollectMission", &MissionDebugCard::CollectMission)
        .Method("DebugCompleteMission", &MissionDebugCard::DebugCompleteMission)
        .Method("DebugReplaceMission", &MissionDebugCard::DebugReplaceMission)
        .Method("DebugExpireMission", &MissionDebugCard::DebugExpireMission);
}

void MissionDebugCard::Initalise(std::shared_ptr<Mission> mission) {
    m_mission = std::move(mission);
    m_missionDetails->Initalise(m_mission);
    const auto missions = Missions();
    const auto objectives =
        missions ? missions->GetObjectivesForMission(m_mission->ID) : std::vector<std::shared_ptr<Objective>>{};
    for (std::size_t i = 0; i < objectives.size(); ++i) {
        // The list of views grows on demand and is kept: with one view and three objectives, two
        // copies are made at i = 1 and i = 2. The copies come from the first view, so the asset
        // has to supply at least one.
        if (i == m_objectiveDetails.size())
            m_objectiveDetails.push_back(
                Instantiate(m_objectiveDetails.front(), m_objectiveDetails.front()->Object().Parent()));
        m_objectiveDetails[i]->Object().SetActive(true);
        m_objectiveDetails[i]->Initalise(objectives[i]);
    }
    // Views left over from a mission with more objectives are hidden, not destroyed, so that a
    // later call can use them again.
    for (std::size_t i = objectives.size(); i < m_objectiveDetails.size(); ++i)
        m_objectiveDetails[i]->Object().SetActive(false);
}

void MissionDebugCard::CollectMission() {
    // Passes the id and not the card, and the routine is static, so it touches nothing that the
    // page owns if the card goes away meanwhile.
    if (m_mission) CoroutineManager::Instance()->RegisterScheduledEnumerator(CollectMissionImpl(m_mission->ID));
}

Routine MissionDebugCard::CollectMissionImpl(int missionID) {
    // A mission's tiers count its claimed objectives, so each finished one is claimed first, as the missions screen
    // has the player do before the mission's reward can be collected.
    const auto service = VOSK::Online::GetService<VOSK::Online::VOSKMissionService>();
    if (const auto missions = Missions()) {
        for (const auto& objective : missions->GetObjectivesForMission(missionID)) {
            // The claims go out one after another, each awaited before the next. Of three
            // objectives, one finished, one already claimed and one at 2/3, just the first is
            // claimed here.
            if (objective->IsComplete() && !objective->Claimed) co_await service->ClaimObjective(objective->ID);
        }
    }
    // The mission manager's full update refreshes the page.
    co_await service->CollectMission(missionID);
}

// Runs on the coroutine manager for the same reason as CollectMission: the refresh still follows
// if the page is closed during the request.
void MissionDebugCard::DebugCompleteMission() {
    if (m_mission) CoroutineManager::Instance()->RegisterScheduledEnumerator(CompleteMissionImpl(m_mission->ID));
}

Routine MissionDebugCard::CompleteMissionImpl(int missionID) {
    {
        // The braces limit the input scope to the completion request, so the refresh afterwards
        // runs outside it.
        const EnableInputScope scope(false, "Debug Complete Mission", true, 0.5f);
        co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugMissionsService>()->CompleteMission(missionID);
    }
    // The refreshed missions come with a full update, which redraws the page.
    co_await VOSK::Online::GetService<VOSK::Online::VOSKMissionService>()->RefreshMissions();
}

void MissionsDebugUI::Describe(Type<MissionsDebugUI>& type) {
    type.Base<DebugPage>()
        .Required("template", &MissionsDebugUI::m_template)
        .Required("parent", &MissionsDebugUI::m_parent)
        .Required("minLevelCallout", &MissionsDebugUI::m_minLevelCallout)
        .Optional("disabledCallout", &MissionsDebugUI::m_disabledCallout);
}

void MissionsDebugUI::OnFirstFrame() {
    DebugPage::OnFirstFrame();
    if (const auto missions = Missions()) {
        missions->OnFullMissionUpdate.Subscribe(this, &MissionsDebugUI::UpdateUI);
        m_subscribed = true;
    }
}

void MissionsDebugUI::OnDestroy() {
    // Unsubscribes before the base class tears the page down, so that UpdateUI cannot be called on
    // a page half destroyed.
    if (const auto missions = Missions(); missions && m_subscribed) missions->OnFullMissionUpdate.Unsubscribe(this);
    DebugPage::OnDestroy();
}

void MissionsDebugUI::OnEnable() {
    UpdateUI();
}

void MissionsDebugUI::UpdateUI() {
    if (m_disabledCallout) m_disabledCallout->Object().SetActive(false);
    const int unlockLevel = BalancingManager::Settings().MissionSettings.UnlockMissionsLevel;
    const VOSKUser* user = VOSKUser::Current();
    // A missing user counts as locked. With an unlock level of 5, level 4 is locked and level 5 is
    // not. The lock affects the callout alone; the cards below are drawn either way.
    const bool locked = !user || user->UserLevel() < unlockLevel;
    m_minLevelCallout->Object().SetActive(locked);
    if (locked) m_minLevelCallout->SetText(Format("Missions locked, reach level {0} to unlock", unlockLevel));
    const auto missions = Missions();
    // One arm of the conditional is a temporary, so the result is one too, and the reference keeps
    // it alive to the end of the method. Without a manager the list is empty and the cards are all
    // hidden.
    const auto& list = missions ? missions->Missions() : std::vector<std::shared_ptr<Mission>>{};
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The cards are reused between redraws by position, not by mission, so a card can show
        // another mission after an update and Initalise has to set everything again.
        if (i == m_cards.size()) m_cards.push_back(Instantiate(m_template, m_parent));
        // Needed for fresh copies as well, because the template they are made from is switched off
        // after the first redraw.
        m_cards[i]->Object().SetActive(true);
        m_cards[i]->Initalise(list[i]);
    }
    for (std::size_t i = list.size(); i < m_cards.size(); ++i) m_cards[i]->Object().SetActive(false);
    // The template serves as the pattern for copies and is not in m_cards, so it is hidden
    // separately.
    m_template->Object().SetActive(false);
}
