#pragma once

#include <string>

#include "game/app/views/FrameState.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "game/tutorial/overlay/TutorialTarget.h"

class CatRevealScreen;
class VOSKButton;

// The steps that guide the new player's first breed: the timer's skip, and the reveal of the first kitten.

namespace Ombrel::Tutorial {

/// Points, at every change of situation, at the one control that the player must use next while the first breed runs:
/// the skip while its timer runs, the collection once it is done, and the matching buttons of the skip's confirmation
/// when it is open. Ends once the nursery starts showing the kitten.
class SkipTimerAction : public ACoroutineAction {
public:
    enum class TimerType { Breed = 0 };
    enum class TimerState {
        NotStarted = 0,
        ScreenRunning = 1,
        ScreenComplete = 2,
        PopupRunning = 3,
        PopupComplete = 4,
        Error = 5
    };

    static void Describe(Type<SkipTimerAction>& type);

    /// The state that the current view and the timer make; the options popup opened on top changes nothing.
    TimerState EvaluateState(bool complete);
    TimerState CurrentState() const { return m_timerState; }

protected:
    Routine PerformRoutine() override;

private:
    Routine UpdateTargetElements();
    void Focus(const std::string& target, HighlightOrientation orientation);
    void OnPopupShown();
    bool IsTimerRunning() const;
    bool IsTimerComplete() const;
    bool IsActionComplete() const;
    void UpdateFrame() const;

    TimerType m_timerType = TimerType::Breed;
    std::string m_skipTargetTag;
    std::string m_collectTag;
    HighlightOrientation m_runningScreenArrowDirection = HighlightOrientation::Above;
    HighlightOrientation m_completeScreenArrowDirection = HighlightOrientation::Above;
    std::string m_popupSkipTag = "SkipConfirmation.button.complete";
    std::string m_popupCollectTag = "SkipConfirmation.button.collect";
    HighlightOrientation m_popupArrowDirection = HighlightOrientation::Below;
    std::string m_targetPopupView = "SkipConfirmationIVIPopup";
    std::string m_disablePopupVisibility = "SkipConfirmationIVIPopup.VisibilityController";
    bool m_closeConversation = true;
    NufFunnelEvent m_onPopupLaunched = NufFunnelEvent::Invalid;
    bool m_topBarActive = true;
    bool m_popLimitButtonActive = false;
    bool m_storageButtonActive = false;
    bool m_storeButtonActive = false;
    bool m_missionsButtonActive = false;
    bool m_settingsButtonActive = false;
    bool m_xpButtonActive = false;
    bool m_currencyActive = true;
    PhotoToggleState m_showCustomizePhotoToggle = PhotoToggleState::Off;
    bool m_popLimitButtonInteractable = false;
    bool m_storageButtonInteractable = false;
    bool m_storeButtonInteractable = false;
    bool m_missionsButtonInteractable = false;
    bool m_xpButtonInteractable = false;
    bool m_currencyInteractable = false;

    TimerState m_timerState = TimerState::NotStarted;
    bool m_skipEntered = false;
};
VELMORA_ENUM(SkipTimerAction::TimerType, Breed)
VELMORA_ENUM(SkipTimerAction::TimerState, NotStarted, ScreenRunning, ScreenComplete, PopupRunning, PopupComplete, Error)

/// Keeps the cat reveal open after the player names the first bred kitten, until the kitten's collection has ended;
/// the confirm button does the reveal's own naming meanwhile, and is given back its own click afterwards.
class FinishFirstBreedAction : public ACoroutineAction {
public:
    static void Describe(Type<FinishFirstBreedAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    void OnConfirm();

    Handle<CatRevealScreen> m_breedingReveal;
    /// The reveal's confirm button, whose own click is swapped for `OnConfirm` meanwhile.
    Handle<VOSKButton> m_button;
};

}  // namespace Ombrel::Tutorial
