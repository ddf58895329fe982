#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "game/progression/missions/MissionManager.h"
#include "game/rewards/RewardViews.h"
#include "lib/ui/widgets/AInformationComposite.h"

class Animator;
class CanvasGroup;
class ProgressBar;
class Selectable;
class LinearLayout;
class RectTransform;
class RewardSingleValueComponent;
class SkipTimerUI;
class TimerUI;
namespace Ombrel::UI {
class LocaliseTextBase;
}

using MissionPtr = std::shared_ptr<Mission>;
using ObjectivePtr = std::shared_ptr<Objective>;

/// The text keys of missions and their objectives.
namespace MissionLocaliser {

/// Named by the mission's period: "missions.weekly_mission_title" for one with a weekly reset, else the daily
/// "missions.default_mission_title".
std::string GetMissionTitle(const Mission& mission, bool start = false);
/// "missions.objectives.<subtype>_<singular|plural>", or with "_value_<parts>" before the number for the subtypes
/// that list values: tags, or currencies.
std::string LocaliseObjective(const Objective& objective);

}  // namespace MissionLocaliser

/// Hands a mission to every mission view beneath it.
class UserMissionComposite : public Ombrel::UI::AInformationComposite<MissionPtr> {};

/// The countdown to a mission's daily or weekly reset, and the control that skips the wait for it. While a mission is
/// shown it asks the missions every few seconds whether a reset has passed.
class UserMissionTimer : public Component, public Ombrel::UI::IInformationView<MissionPtr> {
public:
    static void Describe(Type<UserMissionTimer>& type);
    void Show(const MissionPtr& mission) override;

private:
    void OnUpdate() override;

    Handle<TimerUI> m_timerUI;
    Handle<SkipTimerUI> m_skipTimerUI;
    /// 0 for the daily reset, 1 for the weekly one.
    int m_timerToShow = 0;
    float m_timeBetweenChecks = 5;
    MissionPtr m_currentMission;
    int m_watchCount = 0;
    float m_timeElapsedSinceLastCheck = 0;
};

/// A mission's reward tiers along a bar that fills with its objective value, and the claim of what it has reached.
class UserMissionRewardsDisplay : public Component, public Ombrel::UI::IInformationView<MissionPtr> {
public:
    static void Describe(Type<UserMissionRewardsDisplay>& type);

    void Show(const MissionPtr& mission) override;
    void PopulateRewards(const MissionPtr& mission);
    void CalculateRewards(const MissionPtr& mission, bool newMission);
    Routine FillProgressBar(float current, float target);
    void _ClaimMissionRewards();
    Routine AsyncClaimMissions(int missionID);

    float Fill() const;
    /// The tier markers in use, by ascending threshold.
    std::vector<Handle<Animator>> Markers() const;

private:
    Handle<ProgressBar> m_progressBar;
    float m_timeToFill = 0.5f;
    Handle<RectTransform> m_bounds;
    std::vector<Handle<Animator>> m_rewards;
    /// Usable while some tier waits to be claimed.
    Handle<Selectable> m_claimButton;
    std::string m_readyToCollectAnimBool = "ReadyToCollect";
    std::string m_collectedAnimBool = "Collected";
    MissionPtr m_lastMission;
    size_t m_tierCount = 0;
};

/// One reward row: its coins, gems and experience, then its items, a page of `m_itemsPerPage` at a time that turns
/// every `m_itemsCycleTime` seconds when they do not all fit.
class MissionCardRewardsUI : public Component, public ARewardView {
public:
    static void Describe(Type<MissionCardRewardsUI>& type);

    void Show(const RewardPtr& row) override { ShowReward(row); }
    void ShowReward(const RewardPtr& reward);
    void DisplayPage();
    void DisplayAll();
    void SetPageActive(bool active);
    void DisableAll();
    void CopyStartingElements();

    int Pages() const { return m_pages; }
    int PageIndex() const { return m_pageIndex; }
    /// The elements in use, in order, whether or not on the page shown.
    const std::vector<Handle<SceneObject>>& ValidItems() const { return m_validItems; }

private:
    struct Kind {
        Handle<RewardItem> Template;
        std::vector<Handle<RewardItem>> Elements;
        size_t NextFree = 0;
    };

    void OnEnable() override;
    void OnUpdate() override;
    void AddItem(Kind& kind, int itemID, int amount);
    void RelayOut();
    Routine EnableLayoutAfterFrame();

    Handle<RewardSingleValueComponent> m_sc, m_pc, m_userExp;
    Handle<RewardItem> m_blueprintTemplate, m_scentTemplate, m_itemTemplate;
    Kind m_blueprints, m_scents, m_items;
    int m_itemsPerPage = 3;
    float m_itemsCycleTime = 3;
    Handle<RectTransform> m_rect;
    Handle<LinearLayout> m_layoutGroup;
    std::vector<Handle<SceneObject>> m_validItems;
    int m_pages = 0;
    int m_pageIndex = 0;
    /// Game time of the next page; below 0 while none is due.
    double m_nextResetTime = -1;
    RewardPtr m_reward;
};

/// One objective: its text, how far it has come, its reward and, once complete, its claim.
class MissionObjectiveUI : public Component {
public:
    static void Describe(Type<MissionObjectiveUI>& type);

    void Init(const ObjectivePtr& objective);
    void _OnClick();
    Routine ClaimObjective();

    const ObjectivePtr& CurrentObjective() const { return m_currentObjective; }

private:
    Handle<SceneObject> m_checkMark, m_doneBacking, m_rewardShine, m_collectedCover;
    Handle<Ombrel::UI::LocaliseTextBase> m_objectiveText;
    Handle<SceneObject> m_toGoParent;
    Handle<Ombrel::UI::LocaliseTextBase> m_toGoText;
    Handle<RewardComposite> m_objectiveReward;
    ObjectivePtr m_currentObjective;
};

/// The toast that would report an objective's progress. It keeps the objectives whose progress it is handed, but the
/// missions are dormant: it never finds them a mission, so it never shows.
class MissionToastUI : public Component {
public:
    static void Describe(Type<MissionToastUI>& type);

    void OnObjectiveUpdated(const ObjectivePtr& objective);
    void TrySendQueuedToast(bool predelay);
    bool CanSendToast() const;
    void SortList();
    Routine ShowObjective(bool predelay);
    MissionPtr GetMission(int missionID) const;
    Routine WaitForAnimToReachState(std::string stateName);

    const std::vector<ObjectivePtr>& Queue() const { return m_objectiveQueue; }
    bool Showing() const { return m_showing; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    Handle<Animator> m_animatior;
    Handle<CanvasGroup> m_canvasGroup;
    Handle<MissionObjectiveUI> m_objectiveUI;
    Handle<SceneObject> m_objectiveText, m_photoObjectiveText;
    Handle<Ombrel::UI::LocaliseTextBase> m_prevMessageText, m_currentMessageText;
    float m_delay = 1.5f;
    float m_predelay = 2;
    int m_animLayer = 5;
    std::string m_collectableOpenTrigger, m_collectableCloseTrigger, m_completeOpenTrigger, m_completeCloseTrigger,
        m_incompleteOpenTrigger, m_incompleteCloseTrigger, m_defaultState;
    std::string m_profileName, m_prevMessage, m_currentMessage;
    std::vector<ObjectivePtr> m_objectiveQueue;
    bool m_showing = false;
};
