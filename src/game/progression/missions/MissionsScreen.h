#pragma once

#include <memory>
#include <vector>

#include "game/app/views/VOSKUIScreen.h"
#include "game/progression/missions/MissionViews.h"

class VOSKButton;
namespace Ombrel::FlatFlowManager {
struct UIScreenDefinition;
}

/// One mission on the missions screen: its tiers and timer, its objectives, and the way to the next one to do.
class MissionCardUI : public Component {
public:
    static void Describe(Type<MissionCardUI>& type);

    void Show(const MissionPtr& mission);
    void _OnGoClicked();

    const MissionPtr& ShownMission() const { return m_mission; }
    const std::vector<Handle<MissionObjectiveUI>>& Objectives() const { return m_objectives; }

private:
    Handle<UserMissionComposite> m_composite;
    Handle<Ombrel::UI::LocaliseTextBase> m_title;
    /// The first line is the template for more.
    std::vector<Handle<MissionObjectiveUI>> m_objectives;
    Handle<VOSKButton> m_goButton;
    /// The countdown to the daily reset, and the one to the weekly reset: a card shows the one that starts its mission
    /// again.
    Handle<UserMissionTimer> m_dailyTimer;
    Handle<UserMissionTimer> m_weeklyTimer;
    MissionPtr m_mission;
};

/// The player's missions. Nothing in the game leads here yet but a notification's link: missions are dormant, so the
/// screen mostly says that there are none.
class MissionsScreen : public VOSKUIScreen {
public:
    static constexpr std::string_view ScreenName = "Missions";

    static void Describe(Type<MissionsScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    Task<> PreExitCoroutine() override;
    void OnViewExit() override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override;

    void UpdateDisplay();
    void UpdateDisplay(bool refresh);
    void _OnBackClicked();

    bool AllowUpdates = true;
    const std::vector<Handle<MissionCardUI>>& Cards() const { return m_cards; }
    bool BackInteractable() const;

private:
    void OnChangeScreenEnd(const Ombrel::FlatFlowManager::UIScreenDefinition* previous,
                           const Ombrel::FlatFlowManager::UIScreenDefinition* next);
    void OnLevelUpStarted();
    void OnLevelUpEnded();

    Handle<VOSKButton> m_backButton;
    /// The first card is the template for more.
    std::vector<Handle<MissionCardUI>> m_cards;
    Handle<SceneObject> m_emptyState;
    MissionPtr m_currentMission;
};
