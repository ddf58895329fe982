#pragma once

#include <map>
#include <optional>

#include "engine/base/Event.h"
#include "game/app/views/IFrame.h"
#include "game/balancing/CurrencyType.h"
#include "lib/ui/flow/UIView.h"

class Animator;
class Badges;
class CanvasGroup;
class CostContainerComposite;
class CostDisplayComponent;
class CurrencyFlyUpComponent;
class EnergyTimerUI;
class FramePhotoToggle;
class TextGraphic;
class IPlayerLevelView;
class VOSKButton;
class VOSKUserComposite;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// The objects of the HUD that are only switched on and off.
enum class FramePart {
    TopBar,
    BottomBar,
    FrameBacking,
    RightComponents,
    AllCountersGroup,
    CurrencyBar,
    CurrencyButton,
    EnergyPhotoCounter,
    EnergyPhotoCounterButton,
    CatXPCurrencyCounter,
    BreedingCurrencyCounter,
    EventEnergyCurrencyCounter,
    StoreButton,
    StoreExitButton,
    HomeButton,
    SagaMapButton,
    SettingsButton,
    DailyLoginButton,
    WhatsNewButton,
    RoomChangeButton,
    StoragePopupObject,
    PopLimitObject,
    PopLimitButton,
    XPBarButton,
    NoCatsInvisibleButton,
    NoCatsTGL,
    EventsButton,
    EventCollectButton,
    PhotoContestButton,
    DisableScreenSaverButton,
};
VELMORA_ENUM(FramePart, TopBar, BottomBar, FrameBacking, RightComponents, AllCountersGroup, CurrencyBar, CurrencyButton,
             EnergyPhotoCounter, EnergyPhotoCounterButton, CatXPCurrencyCounter, BreedingCurrencyCounter,
             EventEnergyCurrencyCounter, StoreButton, StoreExitButton, HomeButton, SagaMapButton, SettingsButton,
             DailyLoginButton, WhatsNewButton, RoomChangeButton, StoragePopupObject, PopLimitObject, PopLimitButton,
             XPBarButton, NoCatsInvisibleButton, NoCatsTGL, EventsButton, EventCollectButton, PhotoContestButton,
             DisableScreenSaverButton)

/// The HUD that stands round every screen and popup, as `GameContext`'s `Frame`. It keeps its counters and badges
/// current and turns taps into triggers, but never decides what shows: the view on top does, with a `FrameState`.
///
/// To pay a reward out visibly, pause the counters before the server's reply arrives and launch the
/// `CurrencyFlyUpComponent`; in its callback, unpause them and call `RefreshCurrencies`.
class FrameScreen : public UIScreen, public IFrame {
public:
    using Section = FrameSection;

    static void Describe(Type<FrameScreen>& type);

    static Event<Section>& OnNavButtonClicked();
    /// With where it was pressed, for analytics.
    static Event<std::string>& OnPhotoButtonPressed();
    static Event<>& DisableScreenSaverOnClickEvent();
    Event<> OnStoreOpened;

    // What shows.

    /// What the view on top asked for last.
    const std::optional<FrameState>& CurrentFrameState() const override { return m_currentFrameState; }
    void SetCurrentFrameState(const FrameState& state) override { m_currentFrameState = state; }
    void ApplyFrameState(const FrameState& state) override;

    /// False for a part that the scene does not have; switching that does nothing.
    Handle<SceneObject> Part(FramePart part) const;
    void SetPartActive(FramePart part, bool visible);
    void SetStoreButtonActive(bool visible);
    void SetStoreButtonInteractable(bool tappable);
    /// The button that closes the store, which stands in for the settings while the store is on top.
    void SetExitMarketButtonActive(bool visible) { SetPartActive(FramePart::StoreExitButton, visible); }
    /// The player's level and followers, which a reward popup may leave out.
    void SetXPBarButtonActive(bool visible) { SetPartActive(FramePart::XPBarButton, visible); }
    void SetHomeButtonInteractable(bool tappable);
    void SetLevelButtonInteractable(bool tappable);
    void SetStoragePopupInteractable(bool tappable) { m_storagePopupInteractable = tappable; }
    void SetPhotoToggleActive(PhotoToggleState state);
    /// With the daily-login and what's-new buttons beside it.
    void SetSettingsButtonActive(bool visible);
    /// At most one of the three event buttons, whichever suits what is running.
    void SetEventsButtonActive(bool visible);
    /// Whether the way into the nursery may show at all; it shows from home only.
    void SetBreedingSectionButtonAllowed(bool allowed);
    /// The two objects that stand in for the photo button while every cat is busy.
    void SetNoCatsObjectsActive(bool visible);
    void HideNoCatsObjects() override { SetNoCatsObjectsActive(false); }

    Handle<::CurrencyFlyUpComponent> CurrencyFlyUpComponent() const { return m_currencyFlyUpComponent; }
    Handle<EnergyTimerUI> PhotoEnergyDisplay() const { return m_photoEnergyDisplay; }
    Handle<IPlayerLevelView> UserXpComponent() const { return m_userXpComponent; }
    Handle<FramePhotoToggle> CustomizePhotoToggle() const { return m_customizePhotoToggle; }
    Handle<SceneObject> DisableScreenSaverButton() const { return Part(FramePart::DisableScreenSaverButton); }
    /// Where the controls that show stand on the screen, in pixels, once the HUD has come in: the bars' slide is taken
    /// out, so the answer is the same while it comes, goes or dozes.
    std::vector<Rect> ControlRectsAtRest() const;

    // Counters, in FrameCounters.cpp.

    bool PauseCurrencyRefresh() const { return m_pauseCurrencyRefresh; }
    void SetPauseCurrencyRefresh(bool paused) { m_pauseCurrencyRefresh = paused; }
    bool PauseXPRefresh() const { return m_pauseXPRefresh; }
    void SetPauseXPRefresh(bool paused) { m_pauseXPRefresh = paused; }
    void SetUpdateCatSpacesUI(bool update) { m_updateCatSpacesUI = update; }

    void RefreshCurrencies();
    void RefreshXPUI();
    void RefreshCatPopulationUI();
    void RefreshInventoryUI();
    void RefreshTaskButton();

    /// What a counter reads now. `CurrencyType::Items` is the event tickets.
    int DisplayedAmount(CurrencyType currency) const;
    /// Counts each counter up by its offset, from what it reads now, and then calls back. Experience is not counted:
    /// the level display is let go instead.
    void LerpCurrencies(std::function<void()> callback, const std::map<CurrencyType, int>& offsets);
    /// Whether the counter's icon pulses, as it does while it receives a reward.
    void SetCurrencyAnimationState(CurrencyType currency, bool state);

    // Badges, in FrameBadges.cpp.

    void RefreshBreedingBadge();
    void RefreshInboxBadge();
    void RefreshCustomizeBadge();
    void RefreshMarketBadge();
    void RefreshEventsBadge();

    // Sections and animation.

    Section CurrentSection() const { return m_currentSection; }
    /// For the screen that has been entered. The music follows.
    void ChangeSection(Section section);

    /// Sends the HUD away for a change of screen. The view on top brings it back when that has played.
    void PlayOutroAnim();
    /// The HUD stays away until `PlayIntroAnimManual`.
    void PlayOutroAnimManual() override;
    void PlayIntroAnimManual() override;
    /// These two bring it in, and do nothing if it is there.
    void TriggerIntro() override;
    void TriggerAppear();
    void EnableScreenSaver(bool enable);

    /// Both are set as the outro starts, and cleared by the view on top as each animation ends.
    bool IntroAnimPlaying() const override { return m_introAnimPlaying; }
    /// Whether it has come in, and not gone away since.
    bool HasAppeared() const;
    /// Gone or going, so that nothing of it shows to be kept clear of.
    bool IsAway() const;
    /// Sliding in or out, or told to: its buttons take taps only once it stands.
    bool IsMoving() const;
    void SetIntroAnimPlaying(bool playing) override { m_introAnimPlaying = playing; }
    bool OutroAnimPlaying() const override { return m_outroAnimPlaying; }
    void SetOutroAnimPlaying(bool playing) override { m_outroAnimPlaying = playing; }
    /// True while a caller plays the outro and intro itself.
    bool ManualAnims() const override { return m_manualAnims; }
    /// Set by the tutorial, for its club button to lead to the trends; the HUD itself does not read it.
    bool DeeplinkToTrends = false;
    /// The debug overlay, the player's back-end id at the foot of the HUD: shown becomes hidden and hidden shown.
    void ToggleDebugUI();
    bool DebugUIShown() const;

    // Taps, in FrameTaps.cpp. Those that take a flag belong to toggles.

    void OnHomeSectionClick(bool on);
    void OnHomeClick();
    void BreedingStallsOnClick(bool on);
    /// Both open the choice of a photo spot; the first also picks the photo task anew.
    void OnPhotoFlowClick(bool on);
    void OnPhotoToggleClick(bool on);
    void OnVelmoraClick(bool on);
    void OnSocialFeedClick(bool on);
    void GoToSagaMap() { LeaveFor("GoToSagaMap"); }
    void GoToInventory() { Trigger("GoToInventoryCollection"); }
    void GoToEvents();
    /// Has the schedule claim the reward of the leaderboard that the player entered, once it has ended.
    void ClaimEventRewards();
    void OnDailyLoginClick();
    void OnWhatsNewClick();
    void PlayOnClick() { Trigger("ChapterSelect"); }
    void OnPlayerProfileClicked();
    void OnCatPopulationClick();
    void OnStorageButtonClick();
    void OnStoreClick();
    void OnExitStoreClick();
    void OnMissionsButtonClick();
    void BuyPhotoEnergyOnClick();
    void DisableScreenSaverOnClick() { DisableScreenSaverOnClickEvent().Raise(); }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    static void DescribeTaps(Type<FrameScreen>& type);

    void FollowThePlayer();
    void OnManualOutroFinished() { m_outroAnimPlaying = false; }
    void RefreshSolvaneID();
    void ShowAmount(CurrencyType currency, int amount);

    void LeaveFor(const std::string& trigger);
    bool AcceptsPhotoTap(bool on) const;
    void OpenPhotoSection();
    Routine OpenNursery();
    Routine OpenStore();

    Handle<Animator> m_animator;
    std::map<FramePart, Handle<SceneObject>> m_parts;
    Handle<VOSKButton> m_storeButton, m_homeButton;
    Handle<CanvasGroup> m_levelButton;
    Handle<FramePhotoToggle> m_customizePhotoToggle;

    Handle<CostContainerComposite> m_costComposite;
    std::map<CurrencyType, Handle<CostDisplayComponent>> m_currencyDisplays;
    Handle<EnergyTimerUI> m_photoEnergyDisplay;
    Handle<::CurrencyFlyUpComponent> m_currencyFlyUpComponent;
    Handle<IPlayerLevelView> m_userXpComponent;
    Handle<VOSKUserComposite> m_userComposite;
    Handle<Ombrel::UI::LocaliseTextBase> m_tasksButtonLocalise;
    Handle<TextGraphic> m_solvaneIDText;
    Handle<SceneObject> m_debugUI;
    float m_currencyLerpAnimationTime = 2;

    Handle<Badges> m_breedingBadge, m_settingsBadge, m_marketBadge, m_eventBadge;
    Handle<SceneObject> m_homeSectionButton, m_breedingSectionButton;
    bool m_breedingSectionAllowed = true;
    std::vector<Handle<Badges>> m_customizationBadges;

    std::optional<FrameState> m_currentFrameState;
    Section m_currentSection = Section::Home;
    /// What the view on top asked of the event buttons.
    bool m_eventsButtonsWanted = false;
    bool m_pauseCurrencyRefresh = false;
    bool m_pauseXPRefresh = false;
    bool m_updateCatSpacesUI = true;
    bool m_storagePopupInteractable = true;
    bool m_storeRefreshInProgress = false;
    bool m_nurseryRefreshInProgress = false;
    bool m_introAnimPlaying = false;
    bool m_outroAnimPlaying = false;
    bool m_manualAnims = false;
};
