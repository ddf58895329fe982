#pragma once

#include "engine/base/Event.h"
#include "game/app/views/VOSKUIScreen.h"
#include "game/events/EventViews.h"

class Animator;
class CostContainerComposite;
class LeaderboardDisplay;
class Selectable;

/// One prompt's tab on the photo-event hub: selected or not, and calculating while the prompt's entry waits.
class HubTab : public PhotoEventPromptComposite {
public:
    enum class TabState { Inactive, Active, Calculating, CalculatingSelected };
    static void Describe(Type<HubTab>& type);
    /// Shared by every tab: the tab's id, and whether to redraw when it is already the selected one.
    static Event<int, bool>& TabSelected();

    void Initialise(int tabID) { m_tabID = tabID; }
    void SelectTab();
    void ChangeState(TabState state);
    TabState State() const { return m_currentState; }

private:
    Handle<SceneObject> m_baseObject, m_calculatingOverlay, m_selectedObject;
    Handle<Animator> m_tabAnimator;
    Handle<Selectable> m_button;
    TabState m_currentState = TabState::Inactive;
    int m_tabID = -1;
};

/// The order of a photo event's prompts in the hub: those of an event first; among them, those without a waiting entry,
/// then those with one, by when it can be collected.
class PhotoEventPromptHubSorter {
public:
    static const PhotoEventPromptHubSorter& Sorter();
    /// Below zero when `a` comes first.
    int Compare(const PhotoEventPromptPtr& a, const PhotoEventPromptPtr& b) const;
    bool operator()(const PhotoEventPromptPtr& a, const PhotoEventPromptPtr& b) const { return Compare(a, b) < 0; }
};

/// The current photo event: its prompts as tabs, the chosen prompt with its rewards and the way to enter it, the
/// voting and the leaderboard. On the way in, and whenever the event changes, it collects the entries whose time is
/// up, one popup at a time. Fire "GoToPvPHub".
class PvpHubScreen : public VOSKUIScreen {
public:
    static void Describe(Type<PvpHubScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override;

    void GoToEventPhoto();
    void GoToVoting();
    void GoToLeaderboard();
    /// A QA run's look at the current event's ranked entries, as the game server keeps them; nothing without an event.
    void GoToDebugLeaderboard();
    /// Opens the debug leaderboard on the current photo event's ranking, kept under the leaderboard that the schedule
    /// pairs with it (the event's own id when none runs); nothing without a current event.
    static void OpenDebugLeaderboard();
    void OnTabSelected(int index, bool force);

    const std::vector<PhotoEventPromptPtr>& Prompts() const { return m_eventPrompts; }
    bool Claiming() const { return m_claiming; }

private:
    bool IsEventValid() const;
    /// The season's dressing, or the default one without a season.
    void ShowTheme();
    void OnEventsUpdated();
    Routine UpdateEventsRoutine();
    void UpdateEvents();
    void PopulatePhotoEvent(bool active);
    void Initialise();
    Routine QuitAfterEnter();
    Routine TryClaimPendingReward();
    void StartClaims();

    std::vector<Handle<HubTab>> m_tabs;
    std::vector<Handle<PhotoEventPromptComposite>> m_selectedPromptComposites;
    Handle<PhotoEventComposite> m_photoEventComposite;
    Handle<EventThemeComposite> m_themeComposite;
    Handle<ThemedEventComposite> m_themedEventComposite;
    Handle<CostContainerComposite> m_entryCostComposite;
    Handle<LeaderboardDisplay> m_leaderboardDisplay;
    Handle<SceneObject> m_noPromptsCover;

    std::vector<PhotoEventPromptPtr> m_eventPrompts;
    int m_currentPromptIndex = 0;
    bool m_claiming = false;
    RoutineHandle m_pendingUpdate;
};
VELMORA_ENUM(HubTab::TabState, Inactive, Active, Calculating, CalculatingSelected)
