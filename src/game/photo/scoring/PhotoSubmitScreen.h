#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/async/Tween.h"
#include "engine/audio/EventInstance.h"
#include "engine/base/Maths.h"
#include "game/app/views/VOSKUIScreen.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/ICatSkillUse.h"
#include "game/model/items/ItemPtr.h"
#include "game/model/photos/PackedPhotoData.h"
#include "game/photo/scoring/PhotoGradeScale.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/scoring/PhotoScoringCalculator.h"

class Animator;
class CanvasGroup;
class CatSkillComponent;
class CostContainerComposite;
class ImageGraphic;
class PhotoRequirementsComposite;
class PhotoScoringComposite;
class PhotoScoringSkillsUI;
class RawImage;
class StyledTagObject;
class SubmitPhotoDataComposite;
class Texture;
namespace Ombrel::UI {
class ImageSlicedFilled;
class LocaliseSmartText;
}  // namespace Ombrel::UI
namespace UI::Components {
class StoppedProgressBar;
}
namespace Balancing {
struct PhotoNodeData;
struct SagaMapNodeData;
}  // namespace Balancing

/// Hands the photo from the edit screen to the game server, by the way its requirement asks, and for a saga node plays
/// the server's score back: each scoring tag with its likes, waiting for the player, who may use a cat's skill on it;
/// then the theme and kitten multipliers, the cats' passives and the video, filling the grade bar, whose marks ding as
/// it passes them. The grade follows with the character's comment and the score's breakdown, and the reward flow after
/// it. The trigger "GoToPhotoSubmit" opens it.
class PhotoSubmitScreen : public VOSKUIScreen, public ICatSkillUse {
public:
    enum class ScreenStates { INTRO, SCORING, GRADING, NUF };
    /// The stages that the stage bar shows, one point each.
    enum class ProgressMode { Start, ScoringTags, ThemeTags, PassiveSkills, Result, End };

    struct EnterParams : ViewEnterParams {
        std::vector<CatPtr> UserCats;
        std::vector<ItemPtr> UserItems;
        std::vector<int> PhotoTags;
        std::shared_ptr<Texture> PhotoTexture;
        PackedPhotoPtr PhotoData;
        bool CentredPhoto = false;
        /// What each staged cat draws in the photo, in shares of it from its bottom left.
        std::vector<Rect> CatsInPhoto;
        bool AutoSubmit = false;
        int AnimCustomisedCats = 0;
    };

    /// How often the closing call is sent before the screen gives up on it. The photo exists by then.
    static constexpr int MaxEndAttempts = 3;
    static constexpr std::string_view KITTEN_TAG = "kitten.scoring_tag";
    static constexpr std::string_view IVI_BOOST_TAG = "ivi.scoring_tag";

    static void Describe(Type<PhotoSubmitScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override;

    /// The submit button; with `skipFlow` the player goes home instead, and nothing is sent.
    void OnSubmitButton(bool skipFlow);
    /// Goes on once the grade shows, and ends the waits of submissions without a score.
    void OnTap();
    /// Offers the photo to the share sheet, naming one of its cats.
    void SharePhoto();
    /// Closes the current tag's skill window without a skill.
    void SkillContinueOnClick();
    /// A cat's skill button, pressed while a scoring tag's window is open. A skill that does not apply is spent, and
    /// not sent.
    bool ActivateSkill(int catID, const CatSkillData& skill, Handle<CatSkillComponent> button = {}) override;
    void SetNextTagBoosted() { m_nextTagBoosted = true; }
    /// Holds the count-up at its tutorial points while set.
    void SetWaitForNUF(bool wait) { m_pauseForNuf = wait; }
    /// Shows the likes of the server's last score on the photo's frame.
    void RefreshPhotoScores();
    /// Raised by the score panel's intro as it opens: the photo's cats show with their skills.
    void ShowScoring();
    /// Raised by the score panel's intro once it is in: the count-up starts.
    void StartShowingTags();
    /// Raised by the grade's animation as the badge lands: the grade's chime, or the failed photo's, rings until the
    /// player goes on.
    void StartChime();
    /// The QA line over the photo: in a QA run, while the QA menu's likes override is on and the photo is a saga
    /// task's, the likes that the server will give it; hidden otherwise, and always in a player's run.
    void UpdateDebugInfo();

    const std::vector<VOSK::Online::AVOSKPhotoNodeService::ActiveSkillUse>& ActiveSkillsUsed() const {
        return m_activeSkillsUsed;
    }
    ScreenStates State() const { return m_screenState; }
    /// The tags of the photo handed in; null before the screen has been entered.
    const std::vector<int>* PhotoTags() const { return m_enterParams ? &m_enterParams->PhotoTags : nullptr; }
    const std::shared_ptr<PhotoScoringCalculator::SubmitPhotoData>& SubmitPhotoData() const {
        return m_submitPhotoData;
    }
    /// The likes shown so far.
    int ShownLikes() const { return m_total; }
    /// What the count-up came to, before the server's likes are shown.
    int CountedLikes() const { return m_countedLikes; }
    /// Whether the current tag waits for the player.
    bool WaitingForSkill() const { return m_waitForSkillActivation; }
    /// The player's best grade at this node before this photo.
    int PrevGrade() const { return m_prevGrade; }
    bool HadPrevGrade() const { return m_hadPrevGrade; }
    /// Once the grade has shown, whether the player can go on.
    bool GradeShown() const { return m_gradeShown; }
    /// The sound event of the grade's chime while it rings, else empty.
    std::string RingingChime() const;

    /// Set by the tutorial; taps are ignored while it is. Cleared when the screen is left.
    static bool PauseForNuf();
    static void SetPauseForNuf(bool pause);
    /// Whether the photo just graded is worse than the node's best before it, for the tutorial.
    static bool IsWorsePhoto();
    /// Raised once a submission has been sent, with the first of the photo's cats (null without cats).
    static Event<CatPtr>& OnPhotoEnergySpent();
    /// The submit button's offer, with what it is for (the requirement's kind) and the screen's name, for analytics.
    /// The submit screen does not raise it.
    static Event<std::string, std::string>& OnPhotoButtonPressed();
    /// What the photo's frame shows: the record drawn again with its stickers once that is done, the captured picture
    /// before.
    const std::shared_ptr<Texture>& ShownPhoto() const { return m_photoTexture; }
    /// Where the photo's cats show on screen, in window pixels from the bottom left; none before the screen is entered.
    std::vector<Rect> CatsOnScreen() const;

private:
    using Photo = VOSK::Online::AVOSKPhotoNodeService::Photo;

    void OnCreate() override;

    Photo MakePhoto() const;
    void ShowButtons(bool shown) const;
    void FillTagLists() const;
    void InitialiseGradeMap();
    void SetProgress(ProgressMode mode) const;
    /// A scoring tag's chip, or a bonus's: a theme tag, or with `tag` -1 the pseudo-tag of that key, with a cat's icon
    /// or a furniture one.
    void ShowChip(bool scoring, int tag, const std::string& key = {}, bool catIcon = false) const;
    void PlaySound(const std::string& event) const;

    Routine AutoSubmitRoutine();
    /// Draws the record, stickers and all, in place of the captured picture.
    Routine RenderPhotoRoutine(PackedPhotoPtr record, bool centred);
    void ShowEnergyCost() const;
    /// Lets the HUD's photo energy counter take taps, or not, and keeps it so while a popup comes and goes.
    void SetEnergyCounterTappable(bool tappable);
    void SetTopBarShown(bool shown);
    Routine PayEnergyCostAndSubmitRoutine();
    Routine PhotoNodeStartRoutine();
    Routine PhotoEventRoutine();
    Routine OrphanRoutine();
    Routine EventRoutine();
    Routine CountTagScores();
    Routine DisplayTag(int before, int after, bool scoring);
    Routine DisplayScoreBoost(std::string skillID, int boost, int total);
    Routine SkillBoostSequence(Handle<CatSkillComponent> button, bool skipActivation);
    Routine CloseSkillWindowAfter(float seconds);
    Routine RollText(Handle<Ombrel::UI::LocaliseSmartText> text, std::string key, int start, int end, float seconds);
    /// Moves what the tag's display shows up into the total, as its likes pour in, and puts it back once they have.
    Routine LerpTag(float seconds);
    Routine FillBar(float startValue, float endValue, float animTime);
    Routine PhotoNodeEndRoutine();
    void SetScreenStateToGrading(bool skipFlow);
    /// The node photo's energy and its "Level End", once the end reply is in.
    void SendNodeEndAnalytics() const;
    Routine FinishFlowOnAnimationFinish(bool skipFlow);
    Routine LaunchRewardFlow();
    Routine ShareRoutine();
    void ExitScreen();
    void SetLikes(int likes) const;
    void EnableSkillButtons(bool enable, int tag, bool allowGenericHints) const;
    void StopChime();
    /// Shows `key`'s line in place of the score, or hides it for an empty key.
    void ShowSaved(std::string_view key);

    // Set in the scene.
    Handle<RawImage> m_photo;
    Handle<SceneObject> m_submitButton, m_backButton;
    Handle<CostContainerComposite> m_energyCost;
    Handle<PhotoRequirementsComposite> m_requirementViews;
    Handle<SceneObject> m_heading, m_scorePanel, m_photoLikes;
    /// The score's panel, as tall as a score in the scene.
    Handle<SceneObject> m_panel;
    Handle<StyledTagObject> m_tagName;
    Handle<Ombrel::UI::LocaliseSmartText> m_tagScore, m_likesText, m_gradeText, m_photoLikesText;
    Handle<SceneObject> m_tagScoreDisplay, m_bonusTagHeader, m_skillContinueButton, m_continueButton;
    /// The line that stands in for a score: the photo saved, or entered in a contest.
    Handle<Ombrel::UI::LocaliseSmartText> m_savedText;
    /// Behind everything, so that a tap anywhere goes on while the screen waits for one: after a photo that is only
    /// saved, and while the grade is revealed.
    Handle<SceneObject> m_fullScreenTapButton;
    /// What the tag's display shows, free of the panel's layout, so that it can rise into the total.
    Handle<SceneObject> m_tagScoreContent;
    Handle<SceneObject> m_scoreBoostUI;
    Handle<ImageGraphic> m_skillBoostIcon;
    Handle<Ombrel::UI::LocaliseSmartText> m_scoreBoostText;
    Handle<SceneObject> m_skillBonusObject;
    Handle<ImageGraphic> m_skillBonusImage;
    Handle<Ombrel::UI::LocaliseSmartText> m_skillbonusLabel, m_skillbonusText;
    Handle<Ombrel::UI::ImageSlicedFilled> m_barFill;
    Handle<SceneObject> m_barGlow;
    /// Holds the grade marks; its width is the bar's.
    Handle<SceneObject> m_gradeParent;
    float m_gradeWidth = 0;
    float m_scorePanelHeight = 0;
    /// The score panel's: its intro, which starts the count-up, and the grade's reveal or the failed photo's, which
    /// the triggers "Grading", "Fail" and "SkipToGrading" start.
    Handle<Animator> m_animator;
    /// The total's pulse, and the tag's container as it appears and fades.
    Handle<Animator> m_scoreAnimator, m_tagScoreAnimator;  /// The grade marks along the bar, the best grade first; each
                                                           /// stands where its anchor puts it.
    std::vector<Handle<SceneObject>> m_grades;
    Handle<UI::Components::StoppedProgressBar> m_progressBar;
    Handle<PhotoScoringSkillsUI> m_skillsPanel;
    Handle<SceneObject> m_gradeResult;
    Handle<ImageGraphic> m_gradeImage;
    Handle<SceneObject> m_breakdown, m_feedback;
    Handle<PhotoScoringComposite> m_photoScoringComposite;
    Handle<SubmitPhotoDataComposite> m_submitPhotoDataComposite;
    Handle<SceneObject> m_overwrittenLikes;
    Handle<Ombrel::UI::LocaliseSmartText> m_overwrittenLikesText;

    /// The bar's end stands for the maximum score and this much of it again.
    float m_barOverfilPecentage = 0.25f;
    float m_initialTagDelay = 0.4f;
    float m_tagDisplaytime = 0.8f;
    float m_tagScoreRollPercentage = 0.6f;
    float m_tagBetweenDelay = 0.3f;
    float m_tagFadeLerpTime = 0.3f;
    float m_barFillSpeed = 0.5f;
    float m_gradeWaitTime = 0.5f;
    float m_minSkipTaptime = 0.3f;
    /// By the index of a grade among those not yet reached, so the best grade's is first.
    std::vector<std::string> m_gradeAchievedSounds;
    std::string m_barLoopEvent, m_finalChimeEvent, m_finalFailChimeEvent, m_tagAppearEvent, m_tagDisappearEvent,
        m_skillSuccessfulEvent, m_skillEffectLerpEvent;

    std::shared_ptr<EnterParams> m_enterParams;
    std::shared_ptr<Texture> m_photoTexture;
    bool m_poolScopePushed = false;
    /// The HUD as the scene sets it, put back on each entry.
    bool m_authoredTopBar = true, m_authoredEnergyCounterTappable = true;
    PhotoRequirementManager::RequirementPtr m_photoRequirement;
    std::vector<CatPtr> m_photoCats;
    /// A saga node's rows, when the photo is for one.
    std::shared_ptr<const Balancing::PhotoNodeData> m_nodeData;
    std::shared_ptr<const Balancing::SagaMapNodeData> m_sagaNodeData;
    std::vector<int> m_catIDs, m_itemIDs;
    ScreenStates m_screenState = ScreenStates::INTRO;
    bool m_submitting = false;
    bool m_exiting = false;
    bool m_gradeShown = false;
    float m_lastTap = -1000;
    int m_prevGrade = -1;
    bool m_hadPrevGrade = false;

    // The count-up.
    int m_total = 0;
    int m_countedLikes = 0;
    int m_maxScore = 1;
    int m_currentTagIndex = -1;
    int m_currentTagID = -1;
    int m_currentScoreBoost = 0;
    bool m_waitForSkillActivation = false;
    bool m_nextTagBoosted = false;
    int m_nextTagScoreBoost = 0;
    Handle<CatSkillComponent> m_nextTagBoostSkillComponent;
    bool m_pauseForNuf = false;
    /// Set by the score panel's intro.
    bool m_showingTags = false;
    std::optional<PhotoGradeScale> m_gradeScale;
    std::shared_ptr<PhotoScoringCalculator::SubmitPhotoData> m_submitPhotoData;
    PhotoScoringCalculator m_calculator;
    std::vector<VOSK::Online::AVOSKPhotoNodeService::ActiveSkillUse> m_activeSkillsUsed;
    /// (cat id, skill id) of the skills that applied and of those that did not.
    std::vector<std::pair<int, std::string>> m_activeSkillsUsedCorrectly, m_activeSkillsUsedIncorrectly;

    Audio::EventInstance m_barFillEvent, m_barChimeEvent;
    std::string m_barChimeName;
};
