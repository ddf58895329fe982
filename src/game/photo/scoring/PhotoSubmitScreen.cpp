/*
 * Submits a finished photo and plays out its result. OnViewEnter resets the visit's state and
 * takes the first photo requirement, whose source then picks the path: without a requirement the
 * photo is saved, for an event it is entered in a contest, and for a map node it is scored. A node
 * photo takes two requests: the start returns tag scores, CountTagScores counts them up while the
 * player may use skills, and the end returns the final grade and reward. The steps are coroutines
 * that wait on flags such as m_showingTags, m_waitForSkillActivation and m_exiting, which
 * callbacks change. m_submitPhotoData is shared with m_calculator, so boosts the calculator
 * records are read back here.
 */
#include "game/photo/scoring/PhotoSubmitScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/Statics.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/layout/LayoutGroups.h"
#include "engine/scene/SceneObject.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/ObjectPoolScopeID.h"
#include "game/app/TriggerWords.h"
#include "game/app/TutorialGate.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/params/RefillEnergyParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/CurrencyType.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/Trends.h"
#include "game/events/photo/PhotoEventRecords.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/EventServices.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatSkillManager.h"
#include "game/photo/QAOverrides.h"
#include "game/photo/record/PhotoFeedGenerator.h"
#include "game/photo/scoring/PhotoGradeUI.h"
#include "game/photo/scoring/PhotoManager.h"
#include "game/photo/scoring/PhotoRewardOffer.h"
#include "game/photo/scoring/views/PhotoRequirementViews.h"
#include "game/photo/scoring/views/PhotoScoreViews.h"
#include "game/photo/scoring/views/PhotoScoringSkillsUI.h"
#include "game/photo/scoring/views/StoppedProgressBar.h"
#include "game/photo/social/PhotoSharing.h"
#include "game/photo/social/SocialFeedScreen.h"
#include "game/photo/tags/StyledTagObject.h"
#include "game/progression/SagaMapManager.h"
#include "game/progression/level/UserXPComponent.h"
#include "game/rewards/RewardManager.h"
#include "lib/backend/core/Helpers.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/core/pooling/ObjectPoolManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/images/ImageSlicedFilled.h"

using namespace VOSK::Online;
using Ombrel::Core::GameObjectPool::ObjectPoolManager;
using Ombrel::Solvane::Helpers::ValueOr;
using Source = PhotoRequirement::RequirementSource;

VELMORA_TYPE(PhotoSubmitScreen)

namespace {

// While this is set, OnTap returns at once, so neither a tap nor a back press passed on to it
// moves the flow. It is separate from the member m_pauseForNuf, which holds CountTagScores between
// its phases and has no effect on taps.
Resettable<bool> s_pauseForNuf;
// Meaningful from SetScreenStateToGrading until the screen is left; OnViewEnter and OnViewExit
// both clear it, so a value from one photo does not carry over to the next.
Resettable<bool> s_isWorsePhoto;
// Raised by PayEnergyCostAndSubmitRoutine once its branch has ended, whatever the source and also
// after a failed request, so a listener must not take it as proof that energy was spent. It
// carries the first cat of the photo, or null when there are no cats.
Resettable<Event<CatPtr>> s_photoEnergySpent;
Resettable<Event<std::string, std::string>> s_photoButtonPressed;

/// The likes picture before a number.
constexpr std::string_view TagLikesKey = "submit.tag_likes";

}  // namespace

bool PhotoSubmitScreen::PauseForNuf() {
    return *s_pauseForNuf;
}

void PhotoSubmitScreen::SetPauseForNuf(bool pause) {
    *s_pauseForNuf = pause;
}

bool PhotoSubmitScreen::IsWorsePhoto() {
    return *s_isWorsePhoto;
}

Event<CatPtr>& PhotoSubmitScreen::OnPhotoEnergySpent() {
    return *s_photoEnergySpent;
}

Event<std::string, std::string>& PhotoSubmitScreen::OnPhotoButtonPressed() {
    return *s_photoButtonPressed;
}

void PhotoSubmitScreen::Describe(Type<PhotoSubmitScreen>& type) {
    using Self = PhotoSubmitScreen;
    // The keys do not depend on how the members are spelt: tagDisplayTime fills m_tagDisplaytime
    // and barOverfillPercentage fills m_barOverfilPecentage. A member can therefore be renamed
    // without touching its key. Code that uses an Optional object must allow for it being absent,
    // as UpdateDebugInfo does.
    type.Base<VOSKUIScreen>()
        .Required("photo", &Self::m_photo)
        .Required("submitButton", &Self::m_submitButton)
        .Required("backButton", &Self::m_backButton)
        .Required("energyCost", &Self::m_energyCost)
        .Required("requirementViews", &Self::m_requirementViews)
        .Required("heading", &Self::m_heading)
        .Required("panel", &Self::m_panel)
        .Required("scorePanel", &Self::m_scorePanel)
        .Required("tagScoreDisplay", &Self::m_tagScoreDisplay)
        .Required("tagScoreContent", &Self::m_tagScoreContent)
        .Required("bonusTagHeader", &Self::m_bonusTagHeader)
        .Required("tagName", &Self::m_tagName)
        .Required("tagScore", &Self::m_tagScore)
        .Required("scoreBoostUI", &Self::m_scoreBoostUI)
        .Required("skillBoostIcon", &Self::m_skillBoostIcon)
        .Required("scoreBoostText", &Self::m_scoreBoostText)
        .Required("skillBonusObject", &Self::m_skillBonusObject)
        .Required("skillBonusImage", &Self::m_skillBonusImage)
        .Required("skillBonusLabel", &Self::m_skillbonusLabel)
        .Required("skillBonusText", &Self::m_skillbonusText)
        .Required("likesText", &Self::m_likesText)
        .Required("photoLikes", &Self::m_photoLikes)
        .Required("photoLikesText", &Self::m_photoLikesText)
        .Required("barFill", &Self::m_barFill)
        .Required("barGlow", &Self::m_barGlow)
        .Required("gradeParent", &Self::m_gradeParent)
        .Required("animator", &Self::m_animator)
        .Required("scoreAnimator", &Self::m_scoreAnimator)
        .Required("tagScoreAnimator", &Self::m_tagScoreAnimator)
        .Required("grades", &Self::m_grades)
        .Required("progressBar", &Self::m_progressBar)
        .Required("skillContinueButton", &Self::m_skillContinueButton)
        .Required("continueButton", &Self::m_continueButton)
        .Required("fullScreenTapButton", &Self::m_fullScreenTapButton)
        .Required("savedText", &Self::m_savedText)
        .Required("skillsPanel", &Self::m_skillsPanel)
        .Required("gradeResult", &Self::m_gradeResult)
        .Required("gradeImage", &Self::m_gradeImage)
        .Required("gradeText", &Self::m_gradeText)
        .Required("breakdown", &Self::m_breakdown)
        .Required("feedback", &Self::m_feedback)
        .Required("photoScoringComposite", &Self::m_photoScoringComposite)
        .Required("submitPhotoDataComposite", &Self::m_submitPhotoDataComposite)
        .Optional("overwrittenLikes", &Self::m_overwrittenLikes)
        .Optional("overwrittenLikesText", &Self::m_overwrittenLikesText)
        .Optional("barOverfillPercentage", &Self::m_barOverfilPecentage)
        .Optional("initialTagDelay", &Self::m_initialTagDelay)
        .Optional("tagDisplayTime", &Self::m_tagDisplaytime)
        .Optional("tagScoreRollPercentage", &Self::m_tagScoreRollPercentage)
        .Optional("tagBetweenDelay", &Self::m_tagBetweenDelay)
        .Optional("tagFadeLerpTime", &Self::m_tagFadeLerpTime)
        .Optional("barFillSpeed", &Self::m_barFillSpeed)
        .Optional("gradeWaitTime", &Self::m_gradeWaitTime)
        .Optional("minSkipTapTime", &Self::m_minSkipTaptime)
        .Optional("gradeAchievedSounds", &Self::m_gradeAchievedSounds)
        .Names("sound")
        .Optional("barLoopEvent", &Self::m_barLoopEvent)
        .Names("sound")
        .Optional("finalChimeEvent", &Self::m_finalChimeEvent)
        .Names("sound")
        .Optional("finalFailChimeEvent", &Self::m_finalFailChimeEvent)
        .Names("sound")
        .Optional("tagAppearEvent", &Self::m_tagAppearEvent)
        .Names("sound")
        .Optional("tagDisappearEvent", &Self::m_tagDisappearEvent)
        .Names("sound")
        .Optional("skillSuccessfulEvent", &Self::m_skillSuccessfulEvent)
        .Names("sound")
        .Optional("skillEffectLerpEvent", &Self::m_skillEffectLerpEvent)
        .Names("sound")
        .Method("OnSubmitButton", &Self::OnSubmitButton)
        .Method("OnTap", &Self::OnTap)
        .Method("SkillContinueOnClick", &Self::SkillContinueOnClick)
        .Method("SharePhoto", &Self::SharePhoto);
}

void PhotoSubmitScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    GameContext::Instance()->PhotoSubmitScreen = this;
    // Both values are copied here, before a submission can overwrite the working fields, because
    // they are the source from which OnViewEnter restores them.
    m_authoredTopBar = m_showTopBar;
    m_authoredEnergyCounterTappable = m_tappablePhotoEnergyCounter;
}

void PhotoSubmitScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    // A submission hides some of the HUD until the screen is left; a new visit starts from the scene's.
    m_showTopBar = m_authoredTopBar;
    m_tappablePhotoEnergyCounter = m_authoredEnergyCounterTappable;
    // The base runs after the two fields have been restored, so its entry code sees the scene's
    // values and not those left by the last submission.
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    m_enterParams = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    // The cast gives null when the parameters are absent or belong to another screen. An empty set
    // stands in for them, which lets MakePhoto, FillTagLists and the rest of this method use
    // m_enterParams without a null test.
    if (!m_enterParams) m_enterParams = std::make_shared<EnterParams>();
    // The flag pairs each push with one pop in OnViewExit. Entering again without an exit in
    // between pushes nothing, so the scope stack stays balanced.
    if (!std::exchange(m_poolScopePushed, true)) {
        ObjectPoolManager::Instance()->PushScope(ObjectPoolScopeID::PhotoSubmit);
    }
    m_photoTexture = m_enterParams->PhotoTexture;
    const auto& requirements = GameContext::Instance()->PhotoRequirementManager;
    // The first requirement alone is used. Null is a valid outcome and means a photo without a
    // task, which costs nothing and goes to OrphanRoutine.
    m_photoRequirement =
        requirements && !requirements->Requirements().empty() ? requirements->Requirements().front() : nullptr;
    m_photoCats = m_enterParams->UserCats;
    // Null cats are left out, so m_catIDs can be shorter than m_photoCats and the same index may
    // mean different cats in the two lists. The item ids below are gathered in the same way.
    m_catIDs.clear();
    for (const CatPtr& cat : m_photoCats) {
        if (cat) m_catIDs.push_back(cat->ID());
    }
    m_itemIDs.clear();
    for (const ItemPtr& item : m_enterParams->UserItems) {
        if (item) m_itemIDs.push_back(item->ID);
    }
    *s_isWorsePhoto = false;
    // Two fields are needed because a node may have a record whose best grade is negative, which
    // is a failed photo. m_hadPrevGrade tells that case from a node with no record at all, where
    // m_prevGrade also stays at -1.
    m_hadPrevGrade = false;
    m_prevGrade = -1;
    const bool node = m_photoRequirement && m_photoRequirement->Source == Source::PhotoNode;
    if (node) {
        const auto& saga = GameContext::Instance()->SagaMapManager;
        if (const auto record = saga ? saga->GetNode(m_photoRequirement->SubmissionID) : nullptr) {
            m_hadPrevGrade = true;
            m_prevGrade = record->BestSubmittedPhotoGrade;
        }
    }
    m_screenState = ScreenStates::INTRO;
    // These flags and counters outlive a visit as members, and the routines test them before they
    // act. A leftover m_submitting would make OnSubmitButton return early, and a leftover
    // m_showingTags would start the count-up before the score panel is in.
    m_submitting = m_exiting = m_gradeShown = false;
    m_total = m_countedLikes = 0;
    m_currentTagIndex = m_currentTagID = -1;
    m_currentScoreBoost = m_nextTagScoreBoost = 0;
    m_waitForSkillActivation = m_nextTagBoosted = m_pauseForNuf = m_showingTags = false;
    m_nextTagBoostSkillComponent = nullptr;
    m_submitPhotoData = nullptr;
    m_activeSkillsUsed.clear();
    m_activeSkillsUsedCorrectly.clear();
    m_activeSkillsUsedIncorrectly.clear();
    // The pause lasts until OnViewExit. PayEnergyCostAndSubmitRoutine calls RefreshCurrencies
    // itself when a submission is over.
    if (const auto& frame = GameContext::Instance()->Frame) frame->SetPauseCurrencyRefresh(true);

    m_photo->SetTexture(m_photoTexture);
    // The captured picture lacks the stickers placed since; the record has them.
    if (m_enterParams->PhotoData) {
        // The captured picture set above is shown meanwhile, so the frame is not empty while the
        // record is being drawn.
        StartRoutine(RenderPhotoRoutine(m_enterParams->PhotoData, m_enterParams->CentredPhoto));
    }
    m_animator->SetEnabled(true);
    ShowEnergyCost();
    m_requirementViews->Show(m_photoRequirement);
    m_heading->SetActive(true);
    m_scorePanel->SetActive(false);
    m_tagScoreDisplay->SetActive(false);
    m_bonusTagHeader->SetActive(false);
    m_scoreBoostUI->SetActive(false);
    m_skillBonusObject->SetActive(false);
    m_skillContinueButton->SetActive(false);
    m_continueButton->SetActive(false);
    m_fullScreenTapButton->SetActive(false);
    ShowSaved({});
    m_gradeResult->SetActive(false);
    m_breakdown->SetActive(false);
    m_feedback->SetActive(false);
    m_photoLikes->SetActive(false);
    UpdateDebugInfo();
    m_skillsPanel->Object().SetActive(true);
    m_skillsPanel->Clear();
    m_barFill->SetFillAmount(0);
    m_barGlow->SetActive(false);
    SetLikes(0);
    // Reads m_photoRequirement, as ShowEnergyCost does above, so both must come after the
    // requirement has been chosen.
    InitialiseGradeMap();
    SetProgress(ProgressMode::Start);
    ShowButtons(true);
    if (m_enterParams->AutoSubmit) StartRoutine(AutoSubmitRoutine());
}

// Once the screen is in, so that a popup it opens is not lost in its transition.
Routine PhotoSubmitScreen::AutoSubmitRoutine() {
    ShowButtons(false);
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    // Takes the same path as a press of the button, so an expired trend or too little energy stops
    // it too, and those refusals bring the hidden buttons back.
    OnSubmitButton(false);
}

// The record is taken by value so that the coroutine keeps its own hold on it while it waits, even
// if a new visit replaces m_enterParams in the meantime.
Routine PhotoSubmitScreen::RenderPhotoRoutine(PackedPhotoPtr record, bool centred) {
    PhotoFeedGenerator* renderer = PhotoFeedGenerator::Instance();
    if (!renderer) co_return;
    std::shared_ptr<Texture> picture = co_await renderer->RenderPhoto(std::move(record), centred);
    // A render that failed leaves the captured picture.
    if (!picture) co_return;
    // The member is replaced along with the picture on show because ShareRoutine sends
    // m_photoTexture.
    m_photoTexture = std::move(picture);
    m_photo->SetTexture(m_photoTexture);
}

// Turns the cats' rectangles, given as fractions of the photo, into screen rectangles. With the
// photo at x 100 and 400 wide, a cat at x 0.25 with width 0.5 lands at x 200 and is 200 wide. The
// result is empty when the photo is hidden or has no rectangle of its own.
std::vector<Rect> PhotoSubmitScreen::CatsOnScreen() const {
    if (!m_enterParams || !m_photo || !m_photo->Object().IsActiveInHierarchy()) return {};
    const auto* frame = m_photo->Object().Peek<RectTransform>();
    if (!frame) return {};
    const Rect photo = frame->ScreenRect();
    std::vector<Rect> cats;
    for (const Rect& cat : m_enterParams->CatsInPhoto) {
        cats.push_back({photo.x + cat.x * photo.width, photo.y + cat.y * photo.height, cat.width * photo.width,
                        cat.height * photo.height});
    }
    return cats;
}

// Map node photos cost energy and the others show 0. OnSubmitButton tests the amount against the
// same setting, so the price shown and the price checked agree.
void PhotoSubmitScreen::ShowEnergyCost() const {
    const bool node = m_photoRequirement && m_photoRequirement->Source == Source::PhotoNode;
    m_energyCost->SetCostData(CurrencyType::PhotoEnergy,
                              node ? BalancingSettings::Current().PhotoSettings.SubmitEnergyCost : 0);
}

// Sets the field and the live HUD part together so that they do not disagree. The field keeps the
// new value until OnViewEnter restores the scene's; SetTopBarShown works the same way.
void PhotoSubmitScreen::SetEnergyCounterTappable(bool tappable) {
    m_tappablePhotoEnergyCounter = tappable;
    if (const auto& frame = GameContext::Instance()->Frame) {
        frame->SetPartActive(FramePart::EnergyPhotoCounterButton, tappable);
    }
}

void PhotoSubmitScreen::SetTopBarShown(bool shown) {
    m_showTopBar = shown;
    if (const auto& frame = GameContext::Instance()->Frame) frame->SetPartActive(FramePart::TopBar, shown);
}

void PhotoSubmitScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    // The cost is set again on the way back from whatever covered the screen, such as the energy
    // refill that OnSubmitButton opens.
    ShowEnergyCost();
}

void PhotoSubmitScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    // The flag is cleared first, whether or not the manager still exists, and the scope is popped
    // only when there is a manager to pop it from.
    if (std::exchange(m_poolScopePushed, false) && ObjectPoolManager::Exists()) {
        ObjectPoolManager::Instance()->PopScope(ObjectPoolScopeID::PhotoSubmit);
    }
    // Both sounds are loops started with PlayLoop, and leaving may cut short the routine that
    // would have stopped them.
    StopChime();
    m_barFillEvent.Stop();
    *s_pauseForNuf = false;
    *s_isWorsePhoto = false;
    if (const auto& frame = GameContext::Instance()->Frame) {
        frame->SetPauseCurrencyRefresh(false);
        // EventRoutine and PhotoNodeEndRoutine pause the XP display while they wait. Releasing it
        // here covers an exit that comes before they reach their own release.
        frame->SetPauseXPRefresh(false);
    }
}

// Back leaves the screen only while nothing has been sent. m_submitting covers the time a request
// or its follow-up is running, and m_submitPhotoData covers a node photo afterwards, since it
// stays set through the grading.
void PhotoSubmitScreen::PerformCustomBackBehaviour() {
    if (m_submitPhotoData || m_submitting) {
        // A skill window closes as its Next would; the count-up never waits on the back key.
        if (m_waitForSkillActivation) {
            SkillContinueOnClick();
            return;
        }
        OnTap();
        return;
    }
    ReturnToPreviousScreen();
}

void PhotoSubmitScreen::ShowButtons(bool shown) const {
    m_submitButton->SetActive(shown);
    m_backButton->SetActive(shown);
    // Their row too, so that the panel's layout closes up around the score.
    if (SceneObject* row = m_submitButton->Parent(); row && row == m_backButton->Parent()) row->SetActive(shown);
}

void PhotoSubmitScreen::SetLikes(int likes) const {
    m_likesText->SetText("submit.likes", likes);
}

void PhotoSubmitScreen::RefreshPhotoScores() {
    const auto& photos = GameContext::Instance()->PhotoManager;
    // Negative likes mean that no score is known. The text is then left as it was, so a caller
    // that is about to show the label has to check for this itself, as OrphanRoutine does.
    if (!photos || photos->PhotoLikes() < 0) return;
    m_photoLikesText->SetText(std::string(TagLikesKey), photos->PhotoLikes());
}

void PhotoSubmitScreen::UpdateDebugInfo() {
    if (!m_overwrittenLikes) return;
    const auto likes = PhotoQAOverrides::NodeLikes();
    const bool node = m_photoRequirement && m_photoRequirement->Source == Source::PhotoNode;
    // Tests whether an override is present, not its value, so an override of 0 likes is shown as
    // well.
    const bool shown = likes && node;
    m_overwrittenLikes->SetActive(shown);
    if (shown && m_overwrittenLikesText) m_overwrittenLikesText->SetText("debug.submit_overwritten_likes", *likes);
}

void PhotoSubmitScreen::SetProgress(ProgressMode mode) const {
    m_progressBar->SetMode(static_cast<int>(mode));
}

void PhotoSubmitScreen::PlaySound(const std::string& event) const {
    if (!event.empty()) AudioManager::Instance()->PlayOneShot(event);
}

void PhotoSubmitScreen::StopChime() {
    m_barChimeEvent.Stop();
    // Emptying the handle is what allows the next ring: StartChime does nothing while the handle
    // is set, even after the sound has died away.
    m_barChimeEvent = {};
    m_barChimeName.clear();
}

std::string PhotoSubmitScreen::RingingChime() const {
    // The handle stays set after playback has ended, so the state is asked as well. A chime that
    // has run out gives an empty name.
    return m_barChimeEvent && m_barChimeEvent.State() == Audio::PlaybackState::Playing ? m_barChimeName : "";
}

// The marks stand where the scene anchors them along the bar; the node's thresholds say which scores they stand for.
void PhotoSubmitScreen::InitialiseGradeMap() {
    // Cleared first because most of the early returns below rely on it: without a scale FillBar
    // does nothing, and a maximum of 1 keeps the divisions in DisplayTag and DisplayScoreBoost
    // from dividing by zero.
    m_gradeScale.reset();
    m_maxScore = 1;
    m_nodeData = nullptr;
    m_sagaNodeData = nullptr;
    if (!m_photoRequirement || m_photoRequirement->Source != Source::PhotoNode) return;
    // The requirement's SubmissionID is both the Id of the map node and the name of the photo
    // node. Either lookup may find nothing, so users of m_sagaNodeData and m_nodeData test each
    // one separately.
    m_sagaNodeData = BalancingManager::Get<SagaMapNodeBalancingData>().FindFirst(&Balancing::SagaMapNodeData::Id,
                                                                                 m_photoRequirement->SubmissionID);
    m_nodeData = BalancingManager::Get<PhotoNodeBalancingData>().GetDataByName(m_photoRequirement->SubmissionID);
    const auto& node = m_nodeData;
    if (!node) return;
    m_maxScore = node->MaxScore > 0 ? node->MaxScore : 1;
    const auto grading = BalancingManager::Get<PhotoGradingBalancingData>().GetDataByName(node->ScoreGradingID);
    std::vector<float> marks;
    // The left anchor of each mark is its place along the bar as a fraction of the width. The
    // order of m_grades matters, because FillBar later uses a grade number as an index into the
    // same list.
    for (const auto& mark : m_grades) marks.push_back(RectTransform::Of(*mark).AnchorMin().x);
    // Missing grading data gives an empty list of thresholds, so the scale still exists and the
    // bar can still fill.
    m_gradeScale.emplace(grading ? grading->MinimumPercentages : std::vector<float>{}, node->MinScore, m_maxScore,
                         marks, m_barOverfilPecentage);
}

void PhotoSubmitScreen::EnableSkillButtons(bool enable, int tag, bool allowGenericHints) const {
    const auto buttons = m_skillsPanel->Buttons();
    bool hinted = false;
    for (const auto& button : buttons) {
        const auto& shown = button->ShownSkill();
        // A button needs a cat with skill data at level 1 or above, the same condition that
        // ActivateSkill applies to a press.
        button->EnableButton(enable && shown && shown->SkillData() && shown->SkillLevel() >= 1);
        // The combined assignment evaluates its right side each time, so every button is assessed
        // for this tag even after one has given a hint. Writing it with a short-circuiting or
        // would skip the buttons after the first hint.
        if (enable) hinted |= button->AssessSkillHint(tag, true, false);
    }
    if (!enable || hinted || !allowGenericHints) return;
    // Reached when no button had a hint for this tag. This second pass allows the generic kind and
    // stops at the first button that takes it, so at most one generic hint appears.
    for (const auto& button : buttons) {
        if (button->AssessSkillHint(tag, true, true)) break;
    }
}

void PhotoSubmitScreen::OnSubmitButton(bool skipFlow) {
    ShowButtons(false);
    // Taken before the checks so that no level popup comes between the press and the result. The
    // trend and energy refusals below lift it again before they return, and a new refusal has to
    // do the same.
    UserXPComponent::SetProgLevelPopupBlocked(true);
    if (skipFlow) {
        Trigger("GoToSanctuary");
        return;
    }
    if (m_submitting) return;
    if (m_photoRequirement && m_photoRequirement->Source == Source::Trend) {
        const auto trend = m_photoRequirement->GetTrend();
        if (!trend) {
            // Nothing here could send it: the buttons stay hidden, and the back key leaves.
            Log::Error(LogID::PHOTO, "Somehow we have a trend requirement with no backing trend");
            UserXPComponent::SetProgLevelPopupBlocked(false);
            return;
        }
        // Server time is used, so the device's clock has no say. A trend whose end equals the
        // current moment already counts as over.
        if (Utils::GetServerTime() >= trend->End) {
            Log::Error(LogID::PHOTO, "Trend has already expired");
            Utils::LaunchErrorPopup(VOSK::Online::Error::Unknown);
            ShowButtons(true);
            UserXPComponent::SetProgLevelPopupBlocked(false);
            return;
        }
    }
    if (m_photoRequirement && m_photoRequirement->Source == Source::PhotoNode) {
        UserEnergy& energy = VOSKUser::Current()->Energy();
        // Refreshed before it is read, so that the comparison uses the current amount. A missing
        // state counts as too little, and having exactly the cost is enough: at a cost of 5, an
        // amount of 5 goes on and 4 opens the refill.
        energy.RefreshEnergy();
        const auto photo = energy.GetEnergyState(EnergyType::Photo);
        if (!photo || photo->Amount < BalancingSettings::Current().PhotoSettings.SubmitEnergyCost) {
            Trigger("RefillEnergy", std::make_shared<RefillEnergyParams>(EnergyType::Photo));
            ShowButtons(true);
            UserXPComponent::SetProgLevelPopupBlocked(false);
            return;
        }
    }
    // Set before the routine starts, so a second call stops at the test above. The routine clears
    // it when its whole branch has ended.
    m_submitting = true;
    SetEnergyCounterTappable(false);
    StartRoutine(PayEnergyCostAndSubmitRoutine());
}

void PhotoSubmitScreen::OnTap() {
    if (*s_pauseForNuf) return;
    const float now = Clock::Time();
    // The gap is measured from the last accepted tap, since a dropped one does not move m_lastTap.
    // With a minimum of 0.5 seconds, taps at 10.0, 10.3 and 10.6 are accepted, dropped and
    // accepted.
    if (now - m_lastTap < m_minSkipTaptime) return;
    m_lastTap = now;
    // OrphanRoutine and EventRoutine wait on m_exiting themselves, so for them a tap needs to do
    // no more than set it. Only a node photo goes on to the grading logic below.
    if (!m_photoRequirement || m_photoRequirement->Source == Source::PhotoEvent) {
        m_exiting = true;
        return;
    }
    // Taps during the count-up do nothing. The test of m_exiting keeps a further tap from starting
    // the reward flow a second time.
    if (m_screenState != ScreenStates::GRADING || m_exiting) return;
    if (!m_gradeShown) {
        // The first tap finishes the grade's reveal; the next one goes on.
        m_animator->SetTrigger("SkipToGrading");
        m_fullScreenTapButton->SetActive(false);
        return;
    }
    m_exiting = true;
    m_continueButton->SetActive(false);
    StopChime();
    StartRoutine(LaunchRewardFlow());
}

// Closes the skill window without using a skill. Clearing the flag lets DisplayTag go on, and as
// m_currentScoreBoost is 0 at that point, the tag gains no more than a boost carried over from the
// tag before. Outside a window the call does nothing.
void PhotoSubmitScreen::SkillContinueOnClick() {
    if (!m_waitForSkillActivation) return;
    m_skillContinueButton->SetActive(false);
    EnableSkillButtons(false, -1, false);
    m_waitForSkillActivation = false;
}

// Built anew for each request from the record as it stands, so anything FillTagLists changes has
// to be in place before the first call. A missing record is sent as an empty JSON object.
PhotoSubmitScreen::Photo PhotoSubmitScreen::MakePhoto() const {
    return {m_catIDs, m_itemIDs, m_photoRequirement ? m_photoRequirement->SubmissionID : "",
            m_enterParams->PhotoData ? m_enterParams->PhotoData->ToJson() : "{}"};
}

void PhotoSubmitScreen::FillTagLists() const {
    PackedPhotoData* record = m_enterParams->PhotoData.get();
    if (!record) return;
    // Emptied before the test for an active requirement, so a second attempt does not pile up tags
    // from the first, and a photo without an active requirement carries no tags from an earlier
    // one.
    record->RequiredTagIds.clear();
    record->OptionalTagIds.clear();
    record->CompletedTagIds.clear();
    const auto active = PhotoRequirementManager::ActiveRequirement();
    if (!active) return;
    record->RequiredTagIds = active->RequiredTags;
    record->OptionalTagIds = active->OptionalTags;
    // Keeps the photo's tags that the requirement asks for, once each and in the photo's order.
    // With required tag 4, optional tag 9 and photo tags 4, 7, 4, 9, the completed list is 4, 9.
    for (const int tag : m_enterParams->PhotoTags) {
        const bool wanted = std::ranges::find(active->RequiredTags, tag) != active->RequiredTags.end() ||
                            std::ranges::find(active->OptionalTags, tag) != active->OptionalTags.end();
        if (wanted && std::ranges::find(record->CompletedTagIds, tag) == record->CompletedTagIds.end()) {
            record->CompletedTagIds.push_back(tag);
        }
    }
}

// Picks the routine for the requirement's source and waits for the whole of it. For a node photo
// that takes in the count-up, the skills and the final request, so the lines after the branches
// run once grading has begun, not when the first reply arrives.
Routine PhotoSubmitScreen::PayEnergyCostAndSubmitRoutine() {
    FillTagLists();
    if (!m_photoRequirement) {
        co_await OrphanRoutine();
    } else if (m_photoRequirement->Source == Source::PhotoNode) {
        co_await PhotoNodeStartRoutine();
    } else if (m_photoRequirement->Source == Source::PhotoEvent) {
        co_await EventRoutine();
    } else {
        // The buttons stay hidden: nothing here could send it, and the back key leaves.
        Log::Error(LogID::PHOTO, "Unsupported photo requirement source: {0}", EnumName(m_photoRequirement->Source));
        UserXPComponent::SetProgLevelPopupBlocked(false);
    }
    m_submitting = false;
    OnPhotoEnergySpent().Raise(m_photoCats.empty() ? nullptr : m_photoCats.front());
    if (const auto& frame = GameContext::Instance()->Frame) frame->RefreshCurrencies();
    TriggerWords::Raise("photo_submitted");
}

// A photo that is only saved shows a line and its buttons, so the panel closes round them rather than stand as tall as
// a score with nothing in its lower half.
void PhotoSubmitScreen::ShowSaved(std::string_view key) {
    // An empty key hides the line and gives the panel its score height back; any other key shows
    // the text and fits the panel to its content.
    const bool saved = !key.empty();
    if (saved) m_savedText->SetKey(std::string(key));
    m_savedText->Object().SetActive(saved);
    RectTransform& panel = RectTransform::Of(*m_panel);
    // Zero or less means that the height has not been read yet. The first call, made by
    // OnViewEnter, reads it before this method has resized the panel, so later calls do not
    // mistake the shrunken height for the authored one.
    if (m_scorePanelHeight <= 0) m_scorePanelHeight = panel.Size().y;
    // The column's own measure: the panel's authored height outweighs it in the layout's.
    auto* column = m_panel->Peek<LinearLayout>();
    panel.SetSize(Vertical, saved && column ? column->Measure(Vertical).preferred : m_scorePanelHeight);
}

Routine PhotoSubmitScreen::OrphanRoutine() {
    int photoId = -1;
    {
        // The inner braces end the input block as soon as the reply is in. Held any longer, it
        // would keep out the tap that this routine waits for below.
        const EnableInputScope blockInput(false, "PhotoSubmitScreen: submit photo", true);
        photoId = co_await GetService<VOSKPhotoService>()->SubmitPhoto(MakePhoto().photoJson, "");
    }
    // The server scores a photo without a task by its cats alone: its likes show on the frame, without a grade.
    const auto& photos = GameContext::Instance()->PhotoManager;
    if (photoId >= 0 && photos && photos->PhotoLikes() >= 0) {
        RefreshPhotoScores();
        m_photoLikes->SetActive(true);
    }
    UserXPComponent::SetProgLevelPopupBlocked(false);
    // OnTap may already have set this during the upload, for instance from the back key. Without
    // the reset the wait below would end at once and the saved line would not be seen.
    m_exiting = false;
    m_continueButton->SetActive(true);
    ShowSaved("submit.saved");
    m_fullScreenTapButton->SetActive(true);
    co_await WaitUntil([this] { return m_exiting; });
    m_fullScreenTapButton->SetActive(false);
    // OnViewEnter turns the animator on again for the next visit.
    m_animator->SetEnabled(false);
    if (const auto& frame = GameContext::Instance()->Frame) frame->PlayOutroAnim();
    Trigger("GoToSanctuary");
}

Routine PhotoSubmitScreen::EventRoutine() {
    const auto& events = GameContext::Instance()->ScheduledEventManager;
    std::shared_ptr<::PhotoEvent> event;
    if (events) {
        // The loop matches by id and may find nothing, so event can stay null and each use of it
        // below has to test for that.
        for (const auto& candidate : events->PhotoEvents()) {
            if (candidate && candidate->ID() == m_photoRequirement->ID) event = candidate;
        }
    }
    const int leaderboard = events && events->CurrentLeaderboard ? events->CurrentLeaderboard->ID() : -1;
    const auto& frame = GameContext::Instance()->Frame;
    // Held from before the request until the reward flow is over, so the XP display does not run
    // ahead of the reward. The failure path below has to release it as well.
    if (frame) frame->SetPauseXPRefresh(true);
    VOSKEventsService::SubmitPhotoResponseData reply;
    {
        const EnableInputScope blockInput(false, "PhotoSubmitScreen: Submit PhotoEvent Start");
        reply = co_await GetService<VOSKEventsService>()->RequestSubmitPhoto(
            event ? event->EventID() : "", m_photoRequirement->SubmissionID, MakePhoto().photoJson, leaderboard,
            m_catIDs);
    }
    if (!reply.Successful) {
        // The player may try again: nothing was taken, and nothing waits on this screen.
        ShowButtons(true);
        UserXPComponent::SetProgLevelPopupBlocked(false);
        if (frame) frame->SetPauseXPRefresh(false);
        co_return;
    }
    const auto entry = UserEventPhoto::FromReply(reply.EventPhoto);
    Log::Info(LogID::PHOTO, "Entered photo {0} for prompt {1}", entry ? entry->ID : -1,
              m_photoRequirement->SubmissionID);
    if (events) {
        events->RefreshLeaderboardEvent(true);
        const int entered = entry ? entry->Leaderboard : -1;
        // The entry is compared with the leaderboard that is current now, not with the id sent in
        // the request. With no entry the id is -1, and the mark is made only if the two agree.
        if (events->CurrentLeaderboard && events->CurrentLeaderboard->ID() == entered) {
            events->MarkLeaderboardAsSubmitted(entered);
        }
    }
    ANXTracking::SendPvPLevelEnd(event ? event->EventID() : "", m_photoRequirement->SubmissionID,
                                 entry ? entry->ID : -1);
    m_exiting = false;
    m_continueButton->SetActive(true);
    // Not only saved: the contest has it now, and its votes come in from here.
    ShowSaved("submit.entered");
    m_fullScreenTapButton->SetActive(true);
    co_await WaitUntil([this] { return m_exiting; });
    m_continueButton->SetActive(false);
    m_fullScreenTapButton->SetActive(false);
    if (reply.Reward && reply.Reward->HasContents()) {
        // Waited for before the trigger below, so the player has seen the reward before the screen
        // is left.
        co_await RewardManager::WaitForRewardFlow(*reply.Reward, reply.Reward->CatID, std::nullopt, "");
    }
    UserXPComponent::SetProgLevelPopupBlocked(false);
    if (frame) frame->SetPauseXPRefresh(false);
    Trigger("GoToPvPHub");
}

Routine PhotoSubmitScreen::PhotoNodeStartRoutine() {
    PhotoScoringCalculator::SubmitPhotoData reply;
    {
        const EnableInputScope blockInput(false, "PhotoSubmitScreen: submit photo start");
        reply = co_await GetService<VOSKPhotoNodeService>()->SubmitPhotoStart(MakePhoto());
    }
    TriggerWords::Raise("PhotoSubmit.SubmissionComplete");
    if (!reply.Successful) {
        ShowButtons(true);
        UserXPComponent::SetProgLevelPopupBlocked(false);
        if (const auto& frame = GameContext::Instance()->Frame) frame->SetPauseXPRefresh(false);
        // Clearing the record makes the back key leave the screen again:
        // PerformCustomBackBehaviour treats a record as a sign that a submission is under way. The
        // calculator drops its pointer too, so the two stay in step for another attempt.
        m_submitPhotoData = nullptr;
        m_calculator.SetSubmitPhotoData(nullptr);
        co_return;
    }
    SetTopBarShown(false);
    m_submitPhotoData = std::make_shared<PhotoScoringCalculator::SubmitPhotoData>(std::move(reply));
    // The calculator gets the same object, not a copy. This is how ActivateSkill and
    // CountTagScores can read the calculator's results straight from m_submitPhotoData.
    m_calculator.SetSubmitPhotoData(m_submitPhotoData);
    m_screenState = ScreenStates::SCORING;
    // The score panel's intro shows the score and then starts the count-up.
    m_scorePanel->SetActive(true);
    // StartShowingTags sets the flag. As it stays set, a call that comes before this wait begins
    // is not lost.
    co_await WaitUntil([this] { return m_showingTags; });
    co_await CountTagScores();
}

// The photo's cats come in with the score, each with the skill it may use. The character's comment waits for the
// grade, which the closing call makes final.
void PhotoSubmitScreen::ShowScoring() {
    // Without a record there is no score to go with, so the skills panel is left as OnViewEnter
    // cleared it.
    if (!m_submitPhotoData) return;
    // The skills panel's order is the one in which the passives apply; the ids sent keep the studio's.
    m_skillsPanel->Init(m_photoCats);
    // The buttons start off disabled. DisplayTag enables them for the length of each scoring tag's
    // skill window.
    EnableSkillButtons(false, -1, false);
}

void PhotoSubmitScreen::StartShowingTags() {
    m_showingTags = true;
}

void PhotoSubmitScreen::StartChime() {
    // The reveal raises it as the badge lands and again as it ends, for a reveal that was skipped: it rings once.
    if (m_barChimeEvent) return;
    const auto& photos = GameContext::Instance()->PhotoManager;
    // Only a grade of exactly -1 picks the failure sound; a missing manager falls back to the
    // ordinary one.
    const std::string& chime = photos && photos->PhotoGrade() == -1 ? m_finalFailChimeEvent : m_finalChimeEvent;
    if (chime.empty()) return;
    m_barChimeEvent = AudioManager::Instance()->PlayLoop(chime);
    m_barChimeName = chime;
}

void PhotoSubmitScreen::ShowChip(bool scoring, int tag, const std::string& key, bool catIcon) const {
    using State = TagObject::TagState;
    m_tagName->ShowTag(scoring ? State::ScoringVisible : State::ScoringBonusVisible, tag, true);
    // -1 stands for a bonus that has no tag of its own, as with the kitten and video bonuses. Its
    // label and icon choice then come from the key and the flag.
    if (tag == -1) m_tagName->OverrideTagDetails(key, catIcon);
}

// Text handle and key are taken by value because callers start this routine without waiting for
// it, and a reference could outlive what it refers to. From 100 to 180 over 2 seconds, the text
// shows 120 after half a second. Fractions are cut off on the way, and the last line sets the
// exact end, also when seconds is 0.
Routine PhotoSubmitScreen::RollText(Handle<Ombrel::UI::LocaliseSmartText> text, std::string key, int start, int end,
                                    float seconds) {
    const float began = Clock::Time();
    while (seconds > 0 && Clock::Time() - began < seconds) {
        const float progress = std::clamp((Clock::Time() - began) / seconds, 0.0f, 1.0f);
        text->SetText(key, static_cast<int>(std::lerp(static_cast<float>(start), static_cast<float>(end), progress)));
        co_await NextFrame();
    }
    text->SetText(key, end);
}

Routine PhotoSubmitScreen::LerpTag(float seconds) {
    RectTransform& content = RectTransform::Of(*m_tagScoreContent);
    // Remembered so that the content can be put back at the end, ready for the next tag. Two of
    // these routines must not overlap, or the second would take a half-risen position for the
    // start; DisplayTag waits out the fade for that reason.
    const Vec2 start = content.AnchoredPosition();
    // The display and the total stand in the same column of the score panel, so their heights there say how far.
    const float rise = m_likesText->Object().LocalPosition().y - m_tagScoreDisplay->LocalPosition().y;
    const float began = Clock::Time();
    while (seconds > 0 && Clock::Time() - began < seconds) {
        const float progress = std::clamp((Clock::Time() - began) / seconds, 0.0f, 1.0f);
        content.SetAnchoredPosition({start.x, start.y + rise * progress});
        co_await NextFrame();
    }
    content.SetAnchoredPosition(start);
}

// Start and end are fractions of the maximum score. The scale turns them into bar positions,
// because the marks stand where the scene puts them and not at even distances in score. Marks are
// tracked from the start position, and each one reached plays its animation and sound.
Routine PhotoSubmitScreen::FillBar(float startValue, float endValue, float animTime) {
    if (!m_gradeScale) co_return;
    const float start = m_gradeScale->FindNonLinearPosition(startValue);
    const float end = m_gradeScale->FindNonLinearPosition(endValue);
    PhotoGradeScale::Dings dings(*m_gradeScale, start);
    const auto ding = [this](float position, PhotoGradeScale::Dings& waiting) {
        const auto reachedNow = waiting.Reach(position);
        for (const auto& reached : reachedNow) {
            // The grades reached come from the balancing thresholds, while the marks and sounds
            // come from the scene. The bounds checks let those lists differ in length.
            if (reached.grade < static_cast<int>(m_grades.size())) {
                if (const auto mark = m_grades[reached.grade]->GetComponent<Animator>()) mark->Play("Reached");
            }
            if (reached.soundIndex < static_cast<int>(m_gradeAchievedSounds.size())) {
                PlaySound(m_gradeAchievedSounds[reached.soundIndex]);
            }
        }
        return !reachedNow.empty();
    };
    m_barGlow->SetActive(true);
    RectTransform& glow = RectTransform::Of(*m_barGlow);
    const auto place = [&](float position) {
        m_barFill->SetFillAmount(position);
        // Places the glow at the tip of the fill: position 0.5 on a bar 600 wide gives 300.
        // m_gradeWidth is measured at the start of CountTagScores, so the bar must not be filled
        // before that.
        glow.SetAnchoredPosition(Vec2(position * m_gradeWidth, 0));
    };
    if (!m_barLoopEvent.empty()) m_barFillEvent = AudioManager::Instance()->PlayLoop(m_barLoopEvent);
    const float began = Clock::Time();
    while (animTime > 0 && Clock::Time() - began < animTime) {
        const float position = std::lerp(start, end, std::clamp((Clock::Time() - began) / animTime, 0.0f, 1.0f));
        place(position);
        ding(position, dings);
        co_await NextFrame();
    }
    m_barFillEvent.Stop();
    m_barFillEvent = {};
    place(end);
    // Several marks passed at the end ding one after the other, as they would have on the frames of a longer fill.
    while (ding(end, dings)) co_await NextFrame();
}

Routine PhotoSubmitScreen::CloseSkillWindowAfter(float seconds) {
    // Used for a skill that boosts the next tag. Nothing is added to the current one, so a short
    // pause takes the place of the boost animation before DisplayTag goes on.
    co_await WaitSeconds(seconds);
    m_waitForSkillActivation = false;
}

// Plays a boost whose size is already in m_currentScoreBoost. ActivateSkill starts it for a skill
// just pressed; DisplayTag waits for it, with the activation skipped, for a skill pressed on the
// tag before.
Routine PhotoSubmitScreen::SkillBoostSequence(Handle<CatSkillComponent> button, bool skipActivation) {
    const EnableInputScope blockInput(false, "Active skill flow");
    if (button) co_await button->BoostSequence(skipActivation);
    m_scoreBoostText->SetText("submit.boost", m_currentScoreBoost);
    m_scoreBoostUI->SetActive(true);
    m_scoreBoostUI->SetLocalScale(Vec3(0.6f));
    Tween::Scale(*m_scoreBoostUI, Vec3(1), 0.25f).SetEase(Ease::OutBack);
    co_await WaitSeconds(0.5f);

    const auto found = m_submitPhotoData->TagScores.find(m_currentTagID);
    // The roll starts from what the chip already shows. For a tag of 40 with 10 carried over from
    // the tag before and a new boost of 5, it runs from 50 to 55.
    const int base = (found == m_submitPhotoData->TagScores.end() ? 0 : found->second) + m_nextTagScoreBoost;
    PlaySound(m_skillEffectLerpEvent);
    co_await RollText(m_tagScore, std::string(TagLikesKey), base, base + m_currentScoreBoost,
                      m_tagDisplaytime * m_tagScoreRollPercentage);
    co_await WaitSeconds(1);
    m_scoreBoostUI->SetActive(false);
    if (button) button->EnableSkillActiveState(false);
    // Cleared last, so DisplayTag does not take the chip away before the boost has been shown in
    // full.
    m_waitForSkillActivation = false;
}

// Returns true when the skill took effect. Either way the press uses up the tag's window: a skill
// that does not apply closes it at once, and one that does closes it after its animation or pause.
bool PhotoSubmitScreen::ActivateSkill(int catID, const CatSkillData& skill, Handle<CatSkillComponent> button) {
    if (!m_waitForSkillActivation || m_currentTagIndex < 0 || !m_submitPhotoData) return false;
    // The window's flag stays set until the animation is over, so Next and the skill buttons are
    // turned off here to keep a second press out.
    m_skillContinueButton->SetActive(false);
    EnableSkillButtons(false, -1, false);
    TriggerWords::Raise("skill_activated");
    // A cat without the skill, or too young for it, has nothing to use.
    const auto result = skill.SkillData() && skill.SkillLevel() >= 1
                            ? m_calculator.ActivateSkill(*skill.SkillData(), m_currentTagIndex)
                            : PhotoScoringCalculator::Activation{};
    if (!result.applied) {
        m_currentScoreBoost = 0;
        m_waitForSkillActivation = false;
        // The id comes from the skill itself because its data may be null on this path. The wrong
        // use is kept for analytics and does not go into m_activeSkillsUsed, the list sent with
        // the end request.
        m_activeSkillsUsedIncorrectly.emplace_back(catID, skill.SkillID());
        return false;
    }
    PlaySound(m_skillSuccessfulEvent);
    // The tag's position in the scoring order goes along with the cat and skill, so the end
    // request says on which tag each skill was used.
    m_activeSkillsUsed.push_back({catID, skill.SkillData()->ID, m_currentTagIndex});
    m_activeSkillsUsedCorrectly.emplace_back(catID, skill.SkillData()->ID);
    const auto skills = CatSkillManager::Instance();
    m_skillBoostIcon->SetSprite(skills ? skills->GetCatSkillSprite(skill.SkillData()->ID) : nullptr);
    if (result.nextTagBoosted) {
        SetNextTagBoosted();
        // This tag gains nothing from the skill. The amount is read when the next tag is shown,
        // and the button stays lit until that tag's boost sequence turns it off.
        m_currentScoreBoost = 0;
        if (button) button->EnableSkillActiveState(true);
        m_nextTagBoostSkillComponent = button;
        StartRoutine(CloseSkillWindowAfter(0.5f));
        return true;
    }
    m_currentScoreBoost = m_submitPhotoData->TagScoreBoosts.back().ScoreBoost;
    StartRoutine(SkillBoostSequence(button, false));
    return true;
}

// Shows one chip and pours its likes into the total. before is the running total, and after is
// that total plus the tag's own likes; skill boosts are added to after further down. A scoring tag
// opens a skill window and waits for it to close, a bonus one just stays up for its display time.
Routine PhotoSubmitScreen::DisplayTag(int before, int after, bool scoring) {
    m_tagScoreDisplay->SetActive(true);
    m_tagScoreAnimator->Play("TagScoreContainerAppear", -1, 0.0f);
    PlaySound(m_tagAppearEvent);

    if (!scoring) {
        EnableSkillButtons(false, -1, false);
        co_await WaitSeconds(m_tagDisplaytime);
    } else {
        if (m_nextTagBoosted) {
            // The skill pressed on the tag before boosts this one, before the player may add another.
            const EnableInputScope blockInput(false, "Next skill boost");
            co_await WaitSeconds(m_tagDisplaytime);
            m_currentScoreBoost = m_submitPhotoData->TagScoreBoosts.back().ScoreBoost;
            co_await SkillBoostSequence(m_nextTagBoostSkillComponent, true);
            // Moved aside because m_currentScoreBoost is needed again for a skill the player may
            // use on this same tag. SkillBoostSequence counts the moved amount into its starting
            // value.
            m_nextTagScoreBoost = m_currentScoreBoost;
            m_currentScoreBoost = 0;
            m_nextTagBoosted = false;
            m_nextTagBoostSkillComponent = nullptr;
        }
        m_skillContinueButton->SetActive(true);
        // Set before the buttons are enabled, since ActivateSkill refuses a press while the flag
        // is false.
        m_waitForSkillActivation = true;
        EnableSkillButtons(true, m_currentTagID, true);
        TriggerWords::Raise("tag_score_shown");
        co_await WaitWhile([this] { return m_waitForSkillActivation; });
        m_skillContinueButton->SetActive(false);
        EnableSkillButtons(false, -1, false);
        // Joins the player's boost and the carried one, for example 5 and 10 to 15. The sum stays
        // in the member because CountTagScores reads it after this routine returns, and the
        // carried part is then cleared so the next tag does not get it again.
        m_currentScoreBoost += m_nextTagScoreBoost;
        m_nextTagScoreBoost = 0;
    }

    after += m_currentScoreBoost;
    PlaySound(m_tagDisappearEvent);
    // The tag's likes pour into the total as it counts up.
    m_tagScoreAnimator->Play("TagScoreContainerFade", -1, 0.0f);
    // Started without waiting and with the same duration as the bar, so the number and the fill
    // rise together.
    StartRoutine(RollText(m_likesText, "submit.likes", before, after, m_barFillSpeed));
    StartRoutine(LerpTag(m_tagFadeLerpTime));
    // The casts avoid integer division. Going from 200 to 300 with a maximum of 1000 fills from
    // 0.2 to 0.3.
    co_await FillBar(static_cast<float>(before) / static_cast<float>(m_maxScore),
                     static_cast<float>(after) / static_cast<float>(m_maxScore), m_barFillSpeed);
    // The fill has run alongside the fade, so only the rest is waited for: a fade of 0.8 seconds
    // with a fill of 0.5 leaves 0.3, and a shorter fade leaves nothing.
    co_await WaitSeconds(std::max(0.0f, m_tagFadeLerpTime - m_barFillSpeed));
    m_tagScoreDisplay->SetActive(false);
    SetLikes(after);
    co_await WaitSeconds(m_tagBetweenDelay);
}

Routine PhotoSubmitScreen::DisplayScoreBoost(std::string skillID, int boost, int total) {
    // Looked up at level 1 whatever the cat's level, because only the name is taken from it. The
    // amount comes in as boost.
    const auto skill = BalancingManager::Get<SkillBalancingData>().GetSkillData(skillID, 1);
    const auto skills = CatSkillManager::Instance();
    m_skillBonusImage->SetSprite(skills ? skills->GetCatSkillSprite(skillID) : nullptr);
    m_skillbonusLabel->SetKey(skill ? skill->GetNameKey() : "");
    m_skillbonusText->SetText(std::string(TagLikesKey), 0);
    m_skillBonusObject->SetActive(true);
    m_skillBonusObject->SetLocalScale(Vec3(0.7f));
    Tween::Scale(*m_skillBonusObject, Vec3(1), 0.25f).SetEase(Ease::OutBack);
    PlaySound(m_tagAppearEvent);
    co_await WaitSeconds(m_tagDisplaytime);

    StartRoutine(RollText(m_skillbonusText, std::string(TagLikesKey), 0, boost, m_barFillSpeed));
    StartRoutine(RollText(m_likesText, "submit.likes", total, total + boost, m_barFillSpeed));
    // The boost is an amount of likes, not a multiplier, so it is added to the total directly. The
    // bar and both numbers use the same duration and finish together.
    co_await FillBar(static_cast<float>(total) / static_cast<float>(m_maxScore),
                     static_cast<float>(total + boost) / static_cast<float>(m_maxScore), m_barFillSpeed);
    co_await WaitSeconds(m_tagBetweenDelay);
    m_skillBonusObject->SetActive(false);
}

Routine PhotoSubmitScreen::CountTagScores() {
    m_total = 0;
    // The bar's width, now that the panel is laid out.
    Layout::RebuildNow(*m_gradeParent);
    m_gradeWidth = RectTransform::Of(*m_gradeParent).Size().x;
    // A second hold on the record keeps it alive over the many waits below, even if the member is
    // reset meanwhile.
    const auto record = m_submitPhotoData;
    SetProgress(ProgressMode::ScoringTags);
    co_await WaitSeconds(m_initialTagDelay);
    // A stop for the tutorial, repeated before the theme tags and the passive skills. The trigger
    // word is raised only while the flag is set, and the count-up stands still until other code
    // clears the flag.
    if (m_pauseForNuf) {
        TriggerWords::Raise("scoring_tags");
        co_await WaitWhile([this] { return m_pauseForNuf; });
    }
    m_bonusTagHeader->SetActive(false);

    // The index and tag id are members because ActivateSkill and SkillBoostSequence need to know
    // the current tag while this loop is waiting inside DisplayTag.
    for (m_currentTagIndex = 0; m_currentTagIndex < static_cast<int>(record->OrderedScoringTags.size());
         ++m_currentTagIndex) {
        m_currentTagID = record->OrderedScoringTags[m_currentTagIndex];
        m_currentScoreBoost = 0;
        const auto found = record->TagScores.find(m_currentTagID);
        // A tag without an entry scores 0 but is still shown and still opens a skill window.
        const int score = found == record->TagScores.end() ? 0 : found->second;
        ShowChip(true, m_currentTagID);
        StartRoutine(
            RollText(m_tagScore, std::string(TagLikesKey), 0, score, m_tagDisplaytime * m_tagScoreRollPercentage));
        co_await DisplayTag(m_total, m_total + score, true);
        // Repeats the sum DisplayTag showed: a tag of 40 with boosts of 15 adds 55. It has to come
        // after the wait, because the boost is not known until the skill window has closed.
        m_total += score + m_currentScoreBoost;
    }

    // DisplayTag adds this to whatever it shows, so a boost left from the last scoring tag would
    // be counted again with each bonus below.
    m_currentScoreBoost = 0;
    m_bonusTagHeader->SetActive(true);
    SetProgress(ProgressMode::ThemeTags);
    if (m_pauseForNuf) {
        TriggerWords::Raise("theme_tags");
        co_await WaitWhile([this] { return m_pauseForNuf; });
    }
    for (const auto& [tag, multiplier] : record->ThemeTagMultipliers) {
        ShowChip(false, tag);
        // The stored multiplier is the extra part, so 0.5 is shown as 1.5. The likes added are
        // worked out from the running total, which already includes the bonuses before it, so
        // changing the order of these steps would change the result.
        m_tagScore->SetText("submit.multiplier", multiplier + 1);
        const int add = PhotoScoring::Share(multiplier, m_total);
        co_await DisplayTag(m_total, m_total + add, false);
        m_total += add;
    }
    if (record->KittenMultiplier > 0) {
        ShowChip(false, -1, std::string(KITTEN_TAG), true);
        m_tagScore->SetText("submit.multiplier", record->KittenMultiplier + 1);
        const int add = PhotoScoring::Share(record->KittenMultiplier, m_total);
        co_await DisplayTag(m_total, m_total + add, false);
        m_total += add;
    }

    SetProgress(ProgressMode::PassiveSkills);
    // Called this late because it takes the total with the theme and kitten bonuses in it. The
    // boosts it works out are then read from the shared record.
    m_calculator.CalculatePassiveSkillBoosts(m_photoCats, m_total);
    if (m_pauseForNuf) {
        TriggerWords::Raise("passive_skills");
        co_await WaitWhile([this] { return m_pauseForNuf; });
    }
    m_tagScoreDisplay->SetActive(false);
    // Loops over a copy, since the routine waits inside the loop and a change to the record's list
    // would otherwise invalidate the iteration.
    for (const auto& boost : std::vector(record->TotalScoreBoosts)) {
        co_await DisplayScoreBoost(boost.SkillID, boost.ScoreBoost, m_total);
        m_total += boost.ScoreBoost;
    }
    // This field only decides whether the video bonus applies. Its size comes from the settings,
    // and it is taken from the total after the passive skills.
    if (record->IVIMultiplierBoost >= 1) {
        const float video = BalancingSettings::Current().PhotoSettings.IVIMultiplier;
        ShowChip(false, -1, std::string(IVI_BOOST_TAG), false);
        m_tagScore->SetText("submit.multiplier", video + 1);
        const int add = PhotoScoring::Share(video, m_total);
        co_await DisplayTag(m_total, m_total + add, false);
        m_total += add;
    }

    m_scoreAnimator->Play("ScoreTotalPulse");
    SetProgress(ProgressMode::Result);
    co_await PhotoNodeEndRoutine();
}

// Sends the skills used and receives the final grade, likes and reward. The reply is moved into
// the existing record and the pointer is kept, so the calculator and other holders of it see the
// final values. Analytics and grading read that record and must come after the move.
Routine PhotoSubmitScreen::PhotoNodeEndRoutine() {
    PhotoScoringCalculator::SubmitPhotoData reply;
    {
        const EnableInputScope blockInput(false, "PhotoSubmitScreen: submit photo end");
        // One pause covers all the attempts, and it is released whether or not one of them
        // succeeds.
        if (const auto& frame = GameContext::Instance()->Frame) frame->SetPauseXPRefresh(true);
        // The end changes nothing when it is repeated, so a lost reply may be asked for again, a few times.
        for (int attempt = 0; attempt < MaxEndAttempts && !reply.Successful; ++attempt) {
            reply = co_await GetService<VOSKPhotoNodeService>()->SubmitPhotoEnd(MakePhoto(), m_activeSkillsUsed);
        }
        if (const auto& frame = GameContext::Instance()->Frame) frame->SetPauseXPRefresh(false);
    }
    if (!reply.Successful) {
        // The photo exists and its energy is spent; it counts without the skills. The request layer has shown the
        // error by now; the player leaves once it is closed.
        Log::Warning(LogID::PHOTO, "The photo's score could not be made final, and the screen is left");
        UserXPComponent::SetProgLevelPopupBlocked(false);
        co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
        Trigger("GoToSanctuary");
        co_return;
    }
    if (const auto& photos = GameContext::Instance()->PhotoManager) {
        // Negative likes stand for no score, so they are counted as 0 and cannot lower the stored
        // total.
        PlayerProfile::SetInt("User likes earned total",
                              PlayerProfile::GetInt("User likes earned total") + std::max(0, photos->PhotoLikes()));
        photos->PlayerStartedTakingPhoto = false;
    }
    *m_submitPhotoData = std::move(reply);
    TriggerWords::Raise("PhotoSubmit.SubmissionComplete");
    SendNodeEndAnalytics();
    TriggerWords::Raise("photo_submitted_end");
    SetScreenStateToGrading(false);
}

void PhotoSubmitScreen::SendNodeEndAnalytics() const {
    const auto& mapNode = m_sagaNodeData;
    if (!mapNode || !m_submitPhotoData) return;
    // A negative ArcID marks a node of an event map. LaunchRewardFlow makes the same distinction
    // for its offer.
    ANXTracking::OnPhotoEnergySpent(mapNode->ArcID < 0 ? "Photo~EventMap" : "level", -1, true);

    const PhotoScoringCalculator::SubmitPhotoData& reply = *m_submitPhotoData;
    ANXTracking::NodePhoto photo;
    photo.PhotoNode = m_nodeData.get();
    for (const auto& [tag, score] : reply.TagScores) photo.ScoredTags.push_back(tag);
    for (const auto& [tag, multiplier] : reply.ThemeTagMultipliers) photo.ScoredTags.push_back(tag);
    for (const auto& boost : reply.TotalScoreBoosts) photo.PassiveBoosts.push_back(boost.SkillID);
    photo.Cats = m_photoCats;
    photo.FurnitureIDs = m_itemIDs;
    photo.SkillsUsedCorrectly = m_activeSkillsUsedCorrectly;
    photo.SkillsUsedIncorrectly = m_activeSkillsUsedIncorrectly;
    photo.Grade = reply.Grade;
    photo.StickersUsed =
        m_enterParams && m_enterParams->PhotoData ? static_cast<int>(m_enterParams->PhotoData->Stickers.size()) : 0;
    photo.CustomAnimations = m_enterParams ? m_enterParams->AnimCustomisedCats : 0;
    const int followers = reply.Reward ? std::max(0, reply.Reward->XP) : 0;
    // A node without a record passes no previous grade, which is different from passing -1 for an
    // earlier photo that failed.
    const auto previous = m_hadPrevGrade ? std::optional(m_prevGrade) : std::nullopt;
    ANXTracking::SendSagaMapEndedEvent(*mapNode, ANXTracking::NodeResult(reply.Grade, previous), followers,
                                       reply.TotalLikes, photo);
    if (TutorialGate::IsFlowComplete()) ANXTracking::SendAttributionEvent("photo_submitted");
}

void PhotoSubmitScreen::SetScreenStateToGrading(bool skipFlow) {
    const auto& photos = GameContext::Instance()->PhotoManager;
    // Among grades from 0 up, a smaller number is better, and a negative one is a failure. After a
    // best grade of 1, a 2 or a -1 counts as worse and a 0 does not; after an earlier failure
    // nothing counts as worse.
    const int grade = photos ? photos->PhotoGrade() : m_submitPhotoData->Grade;
    *s_isWorsePhoto = m_hadPrevGrade && m_prevGrade >= 0 && (grade < 0 || grade > m_prevGrade);
    // Keeps the total counted on this screen before the next step may replace m_total with the
    // server's.
    m_countedLikes = m_total;
    // The server's likes are the photo's; the count-up runs the same steps, so they agree.
    m_total = photos && photos->PhotoLikes() >= 0 ? photos->PhotoLikes() : m_total;
    SetLikes(m_total);
    m_tagScoreDisplay->SetActive(false);
    m_skillBonusObject->SetActive(false);
    m_bonusTagHeader->SetActive(false);
    m_skillContinueButton->SetActive(false);
    m_skillsPanel->Object().SetActive(false);
    m_heading->SetActive(false);
    m_screenState = ScreenStates::GRADING;
    SetProgress(ProgressMode::End);
    RefreshPhotoScores();
    m_photoLikes->SetActive(true);

    // The grade, the character's comment on it and the score taken apart.
    const PhotoGradeUI* grades = photos ? photos->GradeUI() : nullptr;
    m_gradeImage->SetSprite(grades ? grades->GetGradeSprite(grade) : nullptr);
    m_gradeText->SetKey(grades ? grades->GetGradeLocalisationKey(grade) : "");
    m_gradeResult->SetActive(true);
    m_breakdown->SetActive(true);
    m_feedback->SetActive(true);
    m_submitPhotoDataComposite->Show(SubmitPhotoDataPtr(m_submitPhotoData));
    m_photoScoringComposite->Show(m_submitPhotoData->PhotoID);

    // The badge pops in, or a failed photo's drops in and shakes its head; skipping lands it at once.
    m_gradeShown = false;
    m_animator->SetBool("Failed", grade < 0);
    m_animator->SetTrigger(skipFlow ? "SkipToGrading" : grade < 0 ? "Fail" : "Grading");
    // While the badge comes in, a tap anywhere lands it.
    m_fullScreenTapButton->SetActive(!skipFlow);
    StartRoutine(FinishFlowOnAnimationFinish(skipFlow));
}

Routine PhotoSubmitScreen::FinishFlowOnAnimationFinish(bool skipFlow) {
    const auto& photos = GameContext::Instance()->PhotoManager;
    // Chosen from the same source as in SetScreenStateToGrading, since the animator states waited
    // for below must match the reveal started there.
    const bool passed = (photos ? photos->PhotoGrade() : m_submitPhotoData->Grade) >= 0;
    const std::string_view start = passed ? "Grading_Start" : "Grading_Start_Fail";
    const std::string_view end = passed ? "Grading_End" : "Grading_End_Fail";
    // A tap may skip the reveal before its first frame, so the end also counts as begun.
    co_await WaitUntil([this, start, end, skipFlow] {
        const AnimatorStateInfo state = m_animator->CurrentState(0);
        return state.IsName(end) || (!skipFlow && state.IsName(start));
    });
    co_await WaitWhile([this, start, end] {
        const AnimatorStateInfo state = m_animator->CurrentState(0);
        return state.IsName(start) || (state.IsName(end) && state.normalisedTime > 0.95f);
    });
    co_await WaitSeconds(m_gradeWaitTime);
    // From here on the continue button goes on, so that a stray tap does not skip the reward.
    m_fullScreenTapButton->SetActive(false);
    // From now on OnTap leaves for the reward instead of skipping the reveal, so this is set
    // before the continue button appears.
    m_gradeShown = true;
    TriggerWords::Raise("PhotoSubmit.AnimationComplete");
    m_exiting = false;
    m_continueButton->SetActive(true);
}

Routine PhotoSubmitScreen::LaunchRewardFlow() {
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::TappedContinue);
    const auto& reward = m_submitPhotoData ? m_submitPhotoData->Reward : nullptr;
    // Without a reward, or with an empty one, the flow goes straight to ExitScreen.
    if (reward && reward->HasContents()) {
        const auto& mapNode = m_sagaNodeData;
        const auto& node = m_nodeData;
        const auto& saga = GameContext::Instance()->SagaMapManager;
        // m_photoRequirement needs no test here, because OnTap starts this routine only after
        // finding a requirement that is not an event.
        const auto record = saga ? saga->GetNode(m_photoRequirement->SubmissionID) : nullptr;
        const auto oneOff = node ? node->GetOneOffRewardData() : nullptr;
        // The one-off reward is passed apart from the reward just earned, as 0 and an empty list
        // when the node has none. A node without a record counts as having one photo.
        const auto offer = PhotoRewardOffer::ForVideo(
            reward->SoftCurrency, reward->Items, oneOff ? oneOff->RewardSC : 0,
            oneOff ? oneOff->GetItemsList() : std::vector<ItemQuantity>{},
            record ? static_cast<int>(record->PhotoIDs.size()) : 1, mapNode && mapNode->ArcID < 0);
        // Stays empty unless an offer comes back, and the reward flow is then given nothing extra.
        // An offer fills in soft currency and items only.
        std::optional<Balancing::RewardData> extra;
        if (offer) {
            extra.emplace();
            extra->Init(offer->softCurrency, 0, 0, 0, offer->items, "", 0, 0);
        }
        co_await RewardManager::WaitForRewardFlow(*reward, reward->CatID, extra, m_photoRequirement->SubmissionID);
    }
    ExitScreen();
}

void PhotoSubmitScreen::SharePhoto() {
    StartRoutine(ShareRoutine());
}

Routine PhotoSubmitScreen::ShareRoutine() {
    std::string text;
    // One cat is picked at random for the caption. The test comes first because an empty list has
    // no index to pick, and the caption stays empty without a cat.
    if (!m_photoCats.empty()) {
        const CatPtr& cat = m_photoCats[Random::Shared().Range(0, static_cast<int>(m_photoCats.size()))];
        if (cat) text = LocalisationManager::Instance()->TranslateWithParameter("share.generic_01", {cat->Name()});
    }
    // The picture as the frame shows it, with its stickers once it has been drawn again.
    co_await PhotoSharing::ShareAndReport(m_photoTexture, text);
}

void PhotoSubmitScreen::ExitScreen() {
    // Keeps OnTap from starting the reward flow again while the screen is on its way out. The
    // feed's parameters share the record, so it stays valid after the next visit resets this
    // screen's pointer.
    m_exiting = true;
    auto params = std::make_shared<SocialFeedScreen::EnterParams>();
    params->SubmitPhotoData = m_submitPhotoData;
    Trigger("SocialFeed", std::move(params));
}
