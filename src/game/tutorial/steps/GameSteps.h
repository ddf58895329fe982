#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "game/app/params/StoreViewEnterParams.h"
#include "game/app/views/FrameState.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "game/tutorial/overlay/TutorialViewController.h"
#include "game/tutorial/overlay/VOSKTutorialViewController.h"
#include "lib/ui/flow/FlowDefinitions.h"

class EnableInputScope;

// The game's steps and conditions for input, waits, screens and the overlay.

namespace Ombrel::Tutorial {

/// Takes the focus away: the overlay's hit area and arrows.
void HideFocus();

/// Disables input under a key until a step with the same key enables it again. The scopes outlive tutorials.
class EnableInputAction : public AInstantAction {
public:
    static void Describe(Type<EnableInputAction>& type);
    /// Drops every scope, as the soft reboot does.
    static void ClearScopes();

protected:
    void PerformInstant() override;

private:
    std::string m_contextKey;
    bool m_enable = false;
};

/// The game's trigger words: each listener receives the word.
using StringTriggerEvent = Event<std::string>;

/// Waits for a word that the game raises on `TriggerWordAction`. Only the last word of a frame counts.
class WaitForNUFTriggerAction : public ACoroutineAction {
public:
    static void Describe(Type<WaitForNUFTriggerAction>& type);
    static StringTriggerEvent& TriggerWordAction();

    void OnTriggerWord(const std::string& triggerWord);

protected:
    Routine PerformRoutine() override;

private:
    std::string m_triggerWord;
    bool m_triggerMet = false;
};

/// Fires a flow trigger once no transition runs. It finishes at once, before the trigger fires.
class TriggerFlowAction : public AInstantAction {
public:
    static void Describe(Type<TriggerFlowAction>& type);

protected:
    void PerformInstant() override;

private:
    std::string m_trigger;
};

/// Waits until the player leaves a screen, or opens the popup it expects.
class WaitForLeavingScreenAction : public ACoroutineAction {
public:
    static void Describe(Type<WaitForLeavingScreenAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    void OnChangeScreenStart();
    void OnLaunchPopupStart(const FlatFlowManager::UIPopupDefinition* popup);
    void DeregisterEvents();

    std::string m_screenToLeave;
    std::string m_expectedPopupName;
    bool m_clearFocus = false;
    bool m_closeConversation = false;
    bool m_waitForConversationClosed = false;
    bool m_leavingScreen = false;
};

/// Sends a step of one of the funnels.
class SendFunnelEventAction : public ACoroutineAction {
public:
    static void Describe(Type<SendFunnelEventAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    FunnelType m_funnelType = FunnelType::nuf;
    NufFunnelEvent m_funnnelEvent = NufFunnelEvent::Invalid;
    IntroTrendsFunnelEvents m_introTrendsFunnelEvent = IntroTrendsFunnelEvents::Invalid;
    OptionalTagsFunnelEvents m_optionalTagsFunnelEvent = OptionalTagsFunnelEvents::Invalid;
    MultiTrendsFunnelEvents m_multiTrendsFunnelEvent = MultiTrendsFunnelEvents::Invalid;
};

/// Keeps new-user steps to be sent only if the player reaches the controls that ask for them.
class StageFunnelEventsAction : public ACoroutineAction {
public:
    static void Describe(Type<StageFunnelEventsAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    std::vector<NufFunnelEvent> m_funnnelEvents;
};

/// Drops every staged step unsent.
class FlushFunnelEventsAction : public AInstantAction {
public:
    static void Describe(Type<FlushFunnelEventsAction>& type);

protected:
    void PerformInstant() override;
};

/// Locks input to a target, and then points at it once it shows.
class FocusAction : public ACoroutineAction {
public:
    static void Describe(Type<FocusAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    std::string m_targetTag;
    int m_targetIndex = -1;
    HighlightOrientation m_orientation = HighlightOrientation::Above;
    bool m_showPointer = true;
    VOSKArrowTypes m_pointerType = VOSKArrowTypes::Pointer;
    bool m_pointerWaitTillTargetVisible = true;
    float m_pointerDelay = 0.2f;
};

/// Points one more of the overlay's arrows, of a kind, at the target.
class VOSKShowArrowAction : public ATutorialTargetAction {
public:
    static void Describe(Type<VOSKShowArrowAction>& type);

protected:
    void PerformInstant() override;

private:
    HighlightOrientation m_orientation = HighlightOrientation::Above;
    VOSKArrowTypes m_pointerType = VOSKArrowTypes::Pointer;
};

/// Hides every arrow of the overlay.
class VOSKHideArrowAction : public AInstantAction {
public:
    static void Describe(Type<VOSKHideArrowAction>& type);

protected:
    void PerformInstant() override;
};

class VOSKLockNUFHitArea : public LockHitArea {
public:
    static void Describe(Type<VOSKLockNUFHitArea>& type);
};

class VOSKUnlockNUFHitArea : public UnlockHitArea {
public:
    static void Describe(Type<VOSKUnlockNUFHitArea>& type);
};

/// Names the mission slot that is unlocked, for the lock controllers that listen.
class LockMissionsAction : public AInstantAction {
public:
    static void Describe(Type<LockMissionsAction>& type);

protected:
    void PerformInstant() override;

private:
    std::string m_unlockedSlotID;
};

class ClearFocusAction : public AInstantAction {
public:
    static void Describe(Type<ClearFocusAction>& type);

protected:
    void PerformInstant() override;
};

/// Darkens the screen round one target, or round the tag's first `count` targets when `count` is 0 or more.
class VOSKShowDarkenatorAction : public AInstantAction {
public:
    static void Describe(Type<VOSKShowDarkenatorAction>& type);

protected:
    void PerformInstant() override;

private:
    std::string m_targetTag;
    int m_index = -1;
    int m_count = -1;
    bool m_clearPrevious = true;
};

class VOSKHideDarkenatorAction : public AInstantAction {
public:
    static void Describe(Type<VOSKHideDarkenatorAction>& type);

protected:
    void PerformInstant() override;
};

/// Sets the HUD that the running tutorial imposes, and whether screens may still set their own meanwhile.
class EnableFrameElements : public ACoroutineAction {
public:
    static void Describe(Type<EnableFrameElements>& type);

protected:
    Routine PerformRoutine() override;

private:
    bool m_topBarActive = true;
    bool m_frameBackingActive = true;
    bool m_popLimitButtonActive = true;
    bool m_storageButtonActive = true;
    bool m_storeButtonActive = true;
    bool m_missionsButtonActive = false;
    bool m_settingsButtonActive = false;
    bool m_xpButtonActive = false;
    bool m_currencyActive = false;
    bool m_catXPCurrencyActive = false;
    bool m_breedingCurrencyActive = false;
    bool m_eventEnergyCurrencyActive = false;
    bool m_landingPhotoToggle = false;
    bool m_bottomBarActive = false;
    bool m_photoEnergyActive = false;
    PhotoToggleState m_photoToggleState = PhotoToggleState::Off;
    bool m_sagaMapButtonActive = false;
    bool m_breedingButtonActive = true;
    bool m_popLimitButtonInteractable = true;
    bool m_storageButtonInteractable = true;
    bool m_storeButtonInteractable = true;
    bool m_missionsButtonInteractable = true;
    bool m_xpButtonInteractable = true;
    bool m_currencyInteractable = true;
    bool m_photoEnergyInteractable = false;
    bool m_allowFrameUpdates = false;
};

/// Lets screens set the HUD again, or not; optionally makes the view on top set it at the next frame.
class ControlFrameUI : public AInstantAction {
public:
    static void Describe(Type<ControlFrameUI>& type);

protected:
    void PerformInstant() override;

private:
    bool m_allowFrameUpdates = false;
    bool m_forceRebuild = false;
};

/// Which features' badges may show until the new-user flow is complete.
class EnableBadges : public AInstantAction {
public:
    static void Describe(Type<EnableBadges>& type);

protected:
    void PerformInstant() override;

private:
    bool m_missions = false, m_furniture = false, m_breeding = false, m_exploring = false;
};

/// Holds the popup queue back, or lets it go again.
class ControlUpsellAction : public AInstantAction {
public:
    static void Describe(Type<ControlUpsellAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_blockUpsell = false;
};

/// Holds input off for a while.
class BlockInputAndWaitForSecondsAction : public ACoroutineAction {
public:
    static void Describe(Type<BlockInputAndWaitForSecondsAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    float m_seconds = 1;
    std::string m_inputBlockID = "BlockInputAndWaitForSecondsAction";
};

/// Waits until the studio shows its furniture spots and has finished setting itself up, and a frame more.
class WaitForPhotoCustomiseScreenFinishInitilization : public ACoroutineAction {
public:
    static void Describe(Type<WaitForPhotoCustomiseScreenFinishInitilization>& type);
    static bool Continue();

protected:
    Routine PerformRoutine() override;
};

/// Opens a tab of the store once the store is open.
class JumpToStoreTabAction : public ACoroutineAction {
public:
    static void Describe(Type<JumpToStoreTabAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    StoreTabs m_targetTab = StoreTabs::None;
};

/// Starts unloading a loaded view, a screen before a popup of the same name.
class UnloadUIViewAction : public ACoroutineAction {
public:
    static void Describe(Type<UnloadUIViewAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    std::string m_viewName;
};

/// The next firing of a trigger fires another instead.
class OverrideTriggerAction : public AInstantAction {
public:
    static void Describe(Type<OverrideTriggerAction>& type);

protected:
    void PerformInstant() override;

private:
    std::string m_trigger;
    std::string m_overrideTarget;
};

/// Resets a tutorial when the condition holds, once the player's record is there.
class ResetTutorialOnCondition : public ACoroutineAction {
public:
    static void Describe(Type<ResetTutorialOnCondition>& type);

protected:
    Routine PerformRoutine() override;

private:
    std::string m_tutorialId;
    std::shared_ptr<ATutorialCondition> m_condition;
};

/// Tells the server that the skip of the linear flow has been taken.
class SkipLinearNUFAction : public AInstantAction {
public:
    static void Describe(Type<SkipLinearNUFAction>& type);

protected:
    void PerformInstant() override;
};

/// The HUD plays its intro by hand.
class PlayIntroAnim : public AInstantAction {
public:
    static void Describe(Type<PlayIntroAnim>& type);

protected:
    void PerformInstant() override;
};

/// The HUD plays its outro by hand, and the step waits for its end unless told not to.
class PlayOutroAnim : public ACoroutineAction {
public:
    static void Describe(Type<PlayOutroAnim>& type);

protected:
    Routine PerformRoutine() override;

private:
    bool m_waitForAnim = true;
};

/// The next firing of a trigger fires another instead, and the saga map will open on a chapter.
class SagaMapOverrideTriggerAction : public OverrideTriggerAction {
public:
    static void Describe(Type<SagaMapOverrideTriggerAction>& type);

protected:
    void PerformInstant() override;

private:
    std::string m_chapterID;
};

/// Opens the saga map's photo tasks on a chapter, as a link would.
class DeeplinkSagaMapAction : public ACoroutineAction {
public:
    static void Describe(Type<DeeplinkSagaMapAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    std::string m_chapterID;
};

/// Sets the HUD's note of whether its club button is to lead to the trends.
class ChangeVelmoraButtonTargetAction : public AInstantAction {
public:
    static void Describe(Type<ChangeVelmoraButtonTargetAction>& type);

protected:
    void PerformInstant() override;

private:
    bool DeeplinkToTrends = false;
};

/// Presents the first piece of the starting furniture that the player owns, once the home has loaded and no screen
/// changes. It finishes at once; the popup opens even if the tutorial has moved on.
class DeeplinkCraftingRedeem : public AInstantAction {
public:
    static void Describe(Type<DeeplinkCraftingRedeem>& type);
    /// The first id of the "-" list whose item the player owns; none when there is none.
    static std::optional<int> FirstOwned(std::string_view options, const std::function<int(int itemID)>& quantityOf);

protected:
    void PerformInstant() override;
};

/// Reserved for a call to action on the player's level; it does nothing.
class CTAPlayerLevelAction : public AInstantAction {
public:
    static void Describe(Type<CTAPlayerLevelAction>& type);

protected:
    void PerformInstant() override {}
};

/// Queues the daily gift on the home's popup queue, which drops it while a tutorial runs.
class TriggerDailyRewardNUF : public AInstantAction {
public:
    static void Describe(Type<TriggerDailyRewardNUF>& type);

protected:
    void PerformInstant() override;
};

/// The members are the view names of the screens.
enum class Screen {
    SanctuaryScreen = 0,
    NurseryScreen = 2,
    BreedingSelect = 3,
    CatReveal = 4,
    BreedingSuccess = 5,
    Missions = 9,
    PhotoCapture = 11,
    PhotoSubmit = 12,
    PhotoSpotSelectScreen = 13,
    PhotoCatSelectScreen = 14,
    Boot = 15,
    TrophyRoad = 16,
    Trends = 18,
    PhotoFeed = 19,
    PropEditor = 20,
    SagaMapScreen = 21,
    PhotoCustomiseScreen = 22,
    PhotoNodeSelectScreen = 23,
    SocialFeed = 24,
    PhotoEdit = 25,
    PvpHubScreen = 26,
    EventVotingScreen = 27,
    EventHub = 28,
    KittenPickerScreen = 29,
    OpeningCinematicScreen = 30,
    NUFPhotoSubmitScreen = 31,
};
VELMORA_ENUM(Screen, SanctuaryScreen, NurseryScreen, BreedingSelect, CatReveal, BreedingSuccess, Missions, PhotoCapture,
             PhotoSubmit, PhotoSpotSelectScreen, PhotoCatSelectScreen, Boot, TrophyRoad, Trends, PhotoFeed, PropEditor,
             SagaMapScreen, PhotoCustomiseScreen, PhotoNodeSelectScreen, SocialFeed, PhotoEdit, PvpHubScreen,
             EventVotingScreen, EventHub, KittenPickerScreen, OpeningCinematicScreen, NUFPhotoSubmitScreen)

/// The current view is that screen, and nothing is queued to open over it.
class IsInScreen : public ATutorialCondition {
public:
    static void Describe(Type<IsInScreen>& type);
    bool IsConditionMet() const override;

private:
    Screen m_screen = Screen::SanctuaryScreen;
};

/// The player owns more cats than this.
class MeetsOwnedCatCount : public ATutorialCondition {
public:
    static void Describe(Type<MeetsOwnedCatCount>& type);
    bool IsConditionMet() const override;

private:
    int m_hasMoreThan = 0;
};

/// A target is registered for the tag and index, or the tag is empty.
class CanFindTarget : public ATutorialCondition {
public:
    static void Describe(Type<CanFindTarget>& type);
    bool IsConditionMet() const override;

private:
    std::string m_targetTag;
    int m_targetIndex = -1;
};

}  // namespace Ombrel::Tutorial
