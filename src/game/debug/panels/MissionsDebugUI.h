#pragma once

#include <memory>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class Button;
class Dropdown;
class Mission;
class Objective;
class UserMissionComposite;

namespace Ombrel::UI {
class SmartText;
}

/// One objective of a mission card: its ids, kind, counts and values.
class ObjectiveDebugDetails : public Component {
public:
    static void Describe(Type<ObjectiveDebugDetails>& type);

    void Initalise(std::shared_ptr<Objective> objective);
    // These do nothing: the server keeps no missions of its own to change.
    void DebugCompleteObjective() {}
    void DebugIncrementObjective(int) {}
    void DebugReplaceObjective() {}

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnObjectiveUpdated(std::shared_ptr<Objective> objective);

    Handle<Ombrel::UI::SmartText> m_id, m_balancingID, m_type, m_subtype, m_counts, m_value1, m_value2;
    Handle<Dropdown> m_replacementDropdown;
    std::shared_ptr<Objective> m_objective;
    bool m_subscribed = false;
};

/// The header of a mission card, with the collect button, which is open once every objective is done.
class MissionDebugDetails : public Component {
public:
    static void Describe(Type<MissionDebugDetails>& type);

    /// True for a mission without objectives.
    static bool IsComplete(const std::vector<std::shared_ptr<Objective>>& objectives);

    void Initalise(std::shared_ptr<Mission> mission);
    void CheckCompleteState();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<Ombrel::UI::SmartText> m_id, m_balancingId;
    Handle<UserMissionComposite> m_missionComposite;
    Handle<Button> m_collectButton, m_uncollectButton;
    std::shared_ptr<Mission> m_mission;
    bool m_subscribed = false;
};

/// A mission of the missions page: its header and a view for each of its objectives.
class MissionDebugCard : public Component {
public:
    static void Describe(Type<MissionDebugCard>& type);

    void Initalise(std::shared_ptr<Mission> mission);
    /// Collects through the game's own missions service, on the game context, so that it goes on if the page closes.
    void CollectMission();
    /// Has the server count every objective of the mission done, then asks for the missions again.
    void DebugCompleteMission();
    void DebugReplaceMission() {}
    void DebugExpireMission() {}

private:
    static Routine CollectMissionImpl(int missionID);
    static Routine CompleteMissionImpl(int missionID);

    Handle<MissionDebugDetails> m_missionDetails;
    std::vector<Handle<ObjectiveDebugDetails>> m_objectiveDetails;
    std::shared_ptr<Mission> m_mission;
};

/// The missions page: the player's current missions, and whether the player's level has unlocked them.
class MissionsDebugUI : public DebugPage {
public:
    static void Describe(Type<MissionsDebugUI>& type);

    void UpdateUI();

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Handle<MissionDebugCard> m_template;
    std::vector<Handle<MissionDebugCard>> m_cards;
    Handle<SceneObject> m_parent;
    Handle<Ombrel::UI::SmartText> m_minLevelCallout, m_disabledCallout;
    bool m_subscribed = false;
};
