#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Tween.h"
#include "game/app/IConversations.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "lib/ui/flow/UIView.h"

class CanvasGroup;
class CharacterUISettings;
class ConversationBackground;
class ConversationBackgroundDatabase;
class ConversationPopulator;
class RewardComposite;
class InPersonConversationPopulator;
class FloatingConversationPopulator;

using FunnelEvent = std::optional<AnalyticsManager::EventData>;

/// One line of a dialogue, as either table gives it.
struct ConversationStep {
    std::string ConversationID;
    int StepID = -1;
    std::string Background;
    std::string RewardID;
    std::string SoundID;
    int LeftPoseID = -1, LeftCharacterID = -1;
    std::string LeftStringID;
    int RightPoseID = -1, RightCharacterID = -1;
    std::string RightStringID;
    bool IsLeft = false;
    std::string LocatorID;
    int PoseID = 0, CharacterID = 0;
    float PoseBlend = 0;
    std::string StringID;
};

/// What both dialogue screens share: the lines, tapping through them, the back key and the closing.
class AConversationScreen : public UIScreen {
public:
    static void Describe(Type<AConversationScreen>& type);

    void Launch(std::vector<ConversationStep> steps, bool blocksInput, FunnelEvent launch,
                std::vector<AnalyticsManager::EventData> continues, FunnelEvent close);
    virtual bool Open() const;
    virtual bool ReadyToClose() const;
    void ForceClose();
    void OnTap();
    void PerformCustomBackBehaviour() override { OnTap(); }
    bool BlocksInput() const { return m_blocksInput; }
    /// A new copy of the background template with the id, or null when there is none.
    Handle<ConversationBackground> GetBackground(int id);
    /// The background on show, or null.
    const Handle<ConversationBackground>& Background() const { return m_background; }

protected:
    virtual void InitialisePopulators(bool blocksInput);
    virtual void OnIntroAnimFinished();
    virtual void ShowNextConversationStep();
    virtual void ProgressOnTap();
    virtual Routine DoBeforeClose();
    virtual void AfterLaunch() {}
    void NextSequence();
    void Close();
    bool IsLast() const { return m_currentIndex + 1 >= static_cast<int>(m_conversationSteps.size()); }
    const ConversationStep& Current() const { return m_conversationSteps[m_currentIndex]; }
    void OnCreate() override;
    void OnBack() { OnTap(); }
    Routine IntroRoutine();
    Routine Teardown();

    Handle<ConversationBackgroundDatabase> m_backgroundDatabase;
    Handle<SceneObject> m_backgroundSpawnPoint;
    Handle<ConversationBackground> m_background;
    Handle<ConversationPopulator> m_populatorLeft;
    Handle<ConversationPopulator> m_populatorRight;
    Handle<ConversationPopulator> m_populator;
    std::vector<ConversationStep> m_conversationSteps;
    FunnelEvent m_launchFunnelEvent, m_closeFunnelEvent;
    std::vector<AnalyticsManager::EventData> m_continueStepFunnelEvents;
    int m_currentIndex = -1;
    bool m_blocksInput = true;
    bool m_onCloseFinished = false;
    bool m_onIntroAnimFinished = false;
    float m_introSeconds = 0.35f;
};

/// Two speakers face each other over the game, with a reward preview that is claimed when the dialogue closes.
class InPersonConversationScreen : public AConversationScreen {
public:
    static void Describe(Type<InPersonConversationScreen>& type);

    bool Open() const override;
    bool ReadyToClose() const override;
    /// The last line is fully shown, whether or not the closing work is done.
    bool LastLineShown() const;
    /// Open, or still claiming and showing what it gives.
    bool Busy() const { return Open() || (m_launched && !m_onCloseFinished); }
    /// Shut, and still claiming its gift or showing it.
    bool Closing() const { return !Open() && Busy(); }
    /// The reward id previewed, empty when none.
    const std::string& DisplayedReward() const { return m_currentlyDisplayedReward; }

protected:
    void OnCreate() override;
    void InitialisePopulators(bool blocksInput) override;
    void OnIntroAnimFinished() override;
    void ShowNextConversationStep() override;
    void ProgressOnTap() override;
    Routine DoBeforeClose() override;

private:
    /// A whole number above 0 names a background; 0 shows none and hides the border; below 0 shows none.
    void ShowBackground(const std::string& background);
    void ShowSide(ConversationPopulator& panel, int character, int pose, const std::string& line, bool lastLine);
    void UpdateRewardPreview(const std::string& rewardID);
    void ShowRewardPreview(const std::string& rewardID);
    void HideRewardPreview();

    Handle<SceneObject> m_backgroundDarkenator;
    /// The frame round the dialogue, hidden for background 0.
    Handle<SceneObject> m_border;
    Handle<RewardComposite> m_rewardComposite;
    /// Darkens what lies behind the reward's preview.
    Handle<CanvasGroup> m_darkenator;
    Handle<CanvasGroup> m_rewardCanvasGroup;
    float m_darkenatorFadeInTime = 0.7f, m_darkenatorFadeOutTime = 0.7f;
    float m_rewardFadeInTime = 0.1f, m_rewardFadeOutTime = 0.7f;
    float m_darkenatorAlpha = 1, m_rewardAlpha = 1;
    std::string m_currentlyDisplayedReward;
    bool m_rightCharacterExists = false, m_leftCharacterExists = false;
    bool m_launched = false;
    Tween m_darkenatorTween, m_rewardTween;
};

/// A speech bubble over a named spot of whatever screen shows.
class FloatingConversationScreen : public AConversationScreen {
public:
    static void Describe(Type<FloatingConversationScreen>& type);

    bool ReadyToClose() const override;

protected:
    void OnCreate() override;
    void AfterLaunch() override;
    /// The bubble keeps clear of what the step must show.
    void OnLateUpdate() override;
};

/// Turns a conversation id into a shown dialogue.
class ConversationManager : public Component, public IConversations {
public:
    static void Describe(Type<ConversationManager>& type);
    static Handle<ConversationManager> Get();

    /// Blocking: the player taps through it and it closes after its last line; the routine ends once it is closed.
    /// Non-blocking: the routine ends once its last line shows, and it stays until it is force-closed.
    static Routine ShowConversation(std::string conversationID, bool blockInput, FunnelEvent launch,
                                    std::vector<AnalyticsManager::EventData> continues, FunnelEvent close);
    /// A story beat: waits until no popup is open, and lets the dialogue be tapped through whatever holds input.
    static Routine TriggerConversation(std::string conversationID);
    static Routine ForceCloseConversation();

    Handle<InPersonConversationScreen> InPersonConversation;
    Handle<FloatingConversationScreen> FloatingConversation;
    bool CanTriggerConversation = true;

    /// The characters' portraits, which the saga map's story panels show; null when the scene sets none.
    const std::shared_ptr<::CharacterUISettings>& CharacterUISettings() const { return m_characterUISettings; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    Routine TriggerStoryBeat(std::string conversationID) override {
        return TriggerConversation(std::move(conversationID));
    }
    bool IsInPersonOpen() const override { return InPersonConversation && InPersonConversation->Open(); }
    std::optional<Rect> FloatingBubble() const override;
    std::shared_ptr<::CharacterUISettings> CharacterPortraits() const override { return m_characterUISettings; }

private:
    std::shared_ptr<::CharacterUISettings> m_characterUISettings;
};

namespace Ombrel::Tutorial {

/// Shows a conversation, and finishes when it is done.
class LaunchConversation : public ACoroutineAction {
public:
    static void Describe(Type<LaunchConversation>& type);

protected:
    Routine PerformRoutine() override;

private:
    std::string m_conversationID;
    bool m_blocksInput = true;
    FunnelType m_funnelType = FunnelType::nuf;
    NufFunnelEvent m_launchFunnelEvent = NufFunnelEvent::Invalid;
    std::vector<NufFunnelEvent> m_continueStepFunnelEvents;
    NufFunnelEvent m_closeFunnelEvent = NufFunnelEvent::Invalid;
    IntroTrendsFunnelEvents m_launchFunnelEventIntroTrends = IntroTrendsFunnelEvents::Invalid;
    std::vector<IntroTrendsFunnelEvents> m_continueStepFunnelEventsIntroTrends;
    IntroTrendsFunnelEvents m_closeFunnelEventIntroTrends = IntroTrendsFunnelEvents::Invalid;
    OptionalTagsFunnelEvents m_launchFunnelEventOptionalTags = OptionalTagsFunnelEvents::Invalid;
    std::vector<OptionalTagsFunnelEvents> m_continueStepFunnelEventsOptionalTags;
    OptionalTagsFunnelEvents m_closeFunnelEventOptionalTags = OptionalTagsFunnelEvents::Invalid;
    MultiTrendsFunnelEvents m_launchFunnelEventMultiTrends = MultiTrendsFunnelEvents::Invalid;
    std::vector<MultiTrendsFunnelEvents> m_continueStepFunnelEventsMultiTrends;
    MultiTrendsFunnelEvents m_closeFunnelEventMultiTrends = MultiTrendsFunnelEvents::Invalid;
};

class ForceCloseConversation : public ACoroutineAction {
public:
    static void Describe(Type<ForceCloseConversation>& type);

protected:
    Routine PerformRoutine() override;
};

/// A dialogue anchor with that id is showing; an empty id counts as met.
class CanFindConversationLocator : public ATutorialCondition {
public:
    static void Describe(Type<CanFindConversationLocator>& type);
    bool IsConditionMet() const override;

private:
    std::string m_targetTag;
};

}  // namespace Ombrel::Tutorial
