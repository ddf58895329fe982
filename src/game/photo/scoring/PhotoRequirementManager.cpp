/*
 * Keeps the list of photo requirements, the active one and the saga node from which the list can
 * be rebuilt. The setters for a node, a photo task or an event empty the list and go through
 * `Add`, which makes the first entry active. Mission changes, expiry and lost trends go through
 * `InitRequirements`, which sets the remembered node again. The active requirement is held apart
 * from the list, so emptying the list alone does not drop it. `SetActiveRequirement` raises the
 * event for a new active requirement, and `Step` also raises the one that carries the index.
 */
#include "game/photo/scoring/PhotoRequirementManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/Trends.h"
#include "game/progression/missions/MissionManager.h"

VELMORA_TYPE(PhotoRequirementManager)

namespace {

// Static, so listeners can subscribe without having a manager at hand.
Resettable<Event<int>> s_photoRequirementChanged;

}  // namespace

void PhotoRequirementManager::OnCreate() {
    GameContext::Instance()->PhotoRequirementManager = this;
}

// A change to the missions rebuilds the list from the remembered node, whatever was set since.
void PhotoRequirementManager::OnFirstFrame() {
    if (const auto& missions = GameContext::Instance()->MissionManager) {
        missions->OnFullMissionUpdate.Subscribe(this, &PhotoRequirementManager::InitRequirements);
        missions->OnMissionUpdated.Subscribe(this, [this](const std::shared_ptr<Mission>&) { InitRequirements(); });
    }
}

// The subscriptions are keyed by this object; one left behind would call into a destroyed manager.
void PhotoRequirementManager::OnDestroy() {
    if (const auto& missions = GameContext::Instance()->MissionManager) {
        missions->OnFullMissionUpdate.Unsubscribe(this);
        missions->OnMissionUpdated.Unsubscribe(this);
    }
}

Event<int>& PhotoRequirementManager::OnPhotoRequirementChanged() {
    return *s_photoRequirementChanged;
}

PhotoRequirementManager::RequirementPtr PhotoRequirementManager::ActiveRequirement() {
    return IPhotoRequirements::Active();
}

// A null result is not remembered: while there is nothing to rebuild from, each call tries the
// rebuild again.
PhotoRequirementManager::RequirementPtr PhotoRequirementManager::GetActiveRequirement() {
    if (m_activeRequirement) return m_activeRequirement;
    InitRequirements();
    if (!m_requirements.empty()) m_activeRequirement = m_requirements.front();
    return m_activeRequirement;
}

void PhotoRequirementManager::SetActiveRequirement(RequirementPtr requirement) {
    m_activeRequirement = std::move(requirement);
    if (m_activeRequirement) OnActiveRequirementUpdated().Raise();
}

// A null requirement is not stored, so the loops over the list need no null check for what comes
// this way. The active one is still reset to the front, or to null for an empty list.
void PhotoRequirementManager::Add(RequirementPtr requirement) {
    if (requirement) m_requirements.push_back(std::move(requirement));
    m_activeRequirement = m_requirements.empty() ? nullptr : m_requirements.front();
}

void PhotoRequirementManager::SetMapNodeAsRequirement(
    const std::shared_ptr<const Balancing::SagaMapNodeData>& mapNode) {
    // Stored before any check, so a null node is remembered too and later rebuilds leave the list
    // empty.
    m_previousNode = mapNode;
    m_requirements.clear();
    if (!mapNode) return;
    const auto photoNode = BalancingManager::Get<PhotoNodeBalancingData>().GetDataByName(mapNode->Id);
    if (!photoNode) {
        Log::Error(LogID::PHOTO, "Saga node {0} has no photo task", mapNode->Id);
        // Otherwise the previous node's task would stay active under a node that has none.
        m_activeRequirement = nullptr;
        return;
    }
    Add(PhotoRequirement::FromPhotoNode(mapNode->OrderID, *photoNode));
}

void PhotoRequirementManager::SetPhotoNodeAsRequirement(const Balancing::PhotoNodeData& photoNode) {
    // The requirement needs the saga node's order number. The search comes before the list is
    // emptied, so a failure leaves the list and the active requirement as they were.
    const auto mapNode =
        BalancingManager::Get<SagaMapNodeBalancingData>().FindFirst(&Balancing::SagaMapNodeData::Id, photoNode.Id);
    if (!mapNode) {
        Log::Error(LogID::PHOTO, "Photo task {0} is on no saga node", photoNode.Id);
        return;
    }
    m_requirements.clear();
    Add(PhotoRequirement::FromPhotoNode(mapNode->OrderID, photoNode));
}

void PhotoRequirementManager::SetPhotoEventAsRequirement(const PhotoEvent& event, const Balancing::EventData& prompt) {
    m_requirements.clear();
    Add(PhotoRequirement::FromEventPrompt(event, prompt));
    m_activeRequirement = m_requirements.empty() ? nullptr : m_requirements.front();
}

// A rebuild leaves at most the remembered node's requirement, which has no end, so the next check
// finds nothing expired.
void PhotoRequirementManager::EvaluateAndRefresh() {
    if (std::ranges::any_of(m_requirements,
                            [](const RequirementPtr& requirement) { return requirement->IsExpired(); })) {
        InitRequirements();
    }
}

void PhotoRequirementManager::EvaluateRequirements() {
    if (m_requirements.size() < 2) return InitRequirements();
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    // Without a schedule manager, every trend counts as lost.
    const auto lost = [&](const RequirementPtr& requirement) {
        return requirement->Source == PhotoRequirement::RequirementSource::Trend &&
               !(schedule && schedule->GetTrend(requirement->ID));
    };
    if (std::ranges::any_of(m_requirements, lost)) InitRequirements();
}

void PhotoRequirementManager::InitRequirements() {
    m_requirements.clear();
    // The argument is a reference to `m_previousNode` itself. Assigning it to itself is harmless,
    // but clearing the field first would also null the argument.
    if (m_previousNode) SetMapNodeAsRequirement(m_previousNode);
}

void PhotoRequirementManager::ClearRequirements() {
    m_previousNode = nullptr;
    m_requirements.clear();
    m_activeRequirement = nullptr;
}

void PhotoRequirementManager::SetCurrentPhotoRequirement() {
    // Cleared first, so a list without a saga node's requirement ends with nothing active.
    m_activeRequirement = nullptr;
    // Loops over a copy, because a listener to the event may change the list and invalidate the
    // iterators.
    for (const RequirementPtr& requirement : std::vector(m_requirements)) {
        if (requirement->Source == PhotoRequirement::RequirementSource::PhotoNode) SetActiveRequirement(requirement);
    }
}

void PhotoRequirementManager::SetCurrentPhotoRequirement(const Mission& mission) {
    SetCurrentPhotoRequirement(mission.ID);
}

void PhotoRequirementManager::SetCurrentPhotoRequirement(const Trend& trend) {
    SetCurrentPhotoRequirement(trend.ID);
}

// An id that matches nothing leaves the active requirement alone and raises nothing.
void PhotoRequirementManager::SetCurrentPhotoRequirement(int id) {
    for (const RequirementPtr& requirement : std::vector(m_requirements)) {
        if (requirement->ID == id) SetActiveRequirement(requirement);
    }
}

int PhotoRequirementManager::Step(int direction) {
    // Must come before the list is looked at, since it may rebuild it.
    const RequirementPtr active = GetActiveRequirement();
    if (m_requirements.empty()) return -1;
    const int count = static_cast<int>(m_requirements.size());
    // Compared by id, not by pointer, because a rebuild makes new objects for the same task.
    const auto found = std::ranges::find_if(
        m_requirements, [&](const RequirementPtr& requirement) { return active && requirement->ID == active->ID; });
    int index = 0;
    // An active requirement that is not in the list counts as standing at index 0. With three
    // entries, a step forward from 2 gives 0 and a step back from 0 gives 2; with one entry both
    // give 0.
    if (direction > 0) {
        index = found == m_requirements.end() ? 1 : static_cast<int>(found - m_requirements.begin()) + 1;
        if (index >= count) index = 0;
    } else {
        const int position = found == m_requirements.end() ? 0 : static_cast<int>(found - m_requirements.begin());
        index = position == 0 ? count - 1 : position - 1;
    }
    // Set before the index is raised, so listeners to the index already read the new active
    // requirement.
    SetActiveRequirement(m_requirements[index]);
    OnPhotoRequirementChanged().Raise(index);
    return index;
}

int PhotoRequirementManager::NextPhotoRequirement() {
    return Step(1);
}

int PhotoRequirementManager::PreviousPhotoRequirement() {
    return Step(-1);
}
