/*
 * Plays scripted dialogues from balancing tables. ConversationManager turns an id into steps,
 * hands them to the in-person or the floating screen, and waits until the dialogue has closed or,
 * if it does not block input, until its last line stands. The screen walks the steps with
 * m_currentIndex, shows them through a left and a right panel, and advances on taps. Launch resets
 * the shared state, the end of the intro opens the way for taps, and Close or ForceClose starts
 * the teardown that sets m_onCloseFinished. The tutorial actions at the end start, stop or test
 * for such dialogues.
 */
#include "game/tutorial/conversations/ConversationManager.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/Type.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/views/AGameView.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/presentation/CharacterUISettings.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/rewards/RewardManager.h"
#include "game/rewards/RewardViews.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/conversations/ConversationBackground.h"
#include "game/tutorial/conversations/ConversationPopulator.h"
#include "game/tutorial/conversations/FloatingConversationLocator.h"
#include "game/tutorial/overlay/TutorialKeepClear.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(AConversationScreen)
VELMORA_TYPE(InPersonConversationScreen)
VELMORA_TYPE(FloatingConversationScreen)
VELMORA_TYPE(ConversationManager)
VELMORA_TYPE(Ombrel::Tutorial::LaunchConversation)
VELMORA_TYPE(Ombrel::Tutorial::ForceCloseConversation)
VELMORA_TYPE(Ombrel::Tutorial::CanFindConversationLocator)

namespace {

// An unset event means that this point of the dialogue is not tracked.
void Send(const FunnelEvent& event) {
    if (event) AnalyticsManager::SendFunnelEvent(*event);
}

// Copies the rows in the table's order; Launch sorts them later. An empty result makes
// ShowConversation go on to the floating table.
std::vector<ConversationStep> InPersonSteps(std::string_view id) {
    std::vector<ConversationStep> steps;
    for (const auto& row : BalancingManager::Get<ConvoInPersonBalancingData>().GetDataFromConversationID(id)) {
        steps.push_back({.ConversationID = row->ConversationID,
                         .StepID = row->StepID,
                         .Background = row->Background,
                         .RewardID = row->RewardID,
                         .SoundID = row->SoundID,
                         .LeftPoseID = row->LeftPoseID,
                         .LeftCharacterID = row->LeftCharacterID,
                         .LeftStringID = row->LeftStringID,
                         .RightPoseID = row->RightPoseID,
                         .RightCharacterID = row->RightCharacterID,
                         .RightStringID = row->RightStringID});
    }
    return steps;
}

// A floating step has one speaker and a locator; the left and right fields, the reward and the
// sound keep their defaults.
std::vector<ConversationStep> FloatingSteps(std::string_view id) {
    std::vector<ConversationStep> steps;
    for (const auto& row : BalancingManager::Get<ConvoFloatingHeadBalancingData>().GetDataFromConversationID(id)) {
        steps.push_back({.StepID = row->StepID,
                         .IsLeft = row->IsLeft,
                         .LocatorID = row->LocatorID,
                         .PoseID = row->PoseID,
                         .CharacterID = row->CharacterID,
                         .PoseBlend = row->PoseBlend,
                         .StringID = row->StringID});
    }
    return steps;
}

}  // namespace

void AConversationScreen::Describe(Type<AConversationScreen>& type) {
    // Both panels are required, and the code below uses them without a null test. The background
    // parts may be missing, which GetBackground allows for.
    type.Base<UIScreen>()
        .Required("populatorLeft", &AConversationScreen::m_populatorLeft)
        .Required("populatorRight", &AConversationScreen::m_populatorRight)
        .Optional("introSeconds", &AConversationScreen::m_introSeconds)
        .Optional("backgroundDatabase", &AConversationScreen::m_backgroundDatabase)
        .Optional("backgroundSpawnPoint", &AConversationScreen::m_backgroundSpawnPoint)
        .Method("OnTap", &AConversationScreen::OnTap);
}

void AConversationScreen::OnCreate() {
    UIScreen::OnCreate();
    // An in-person screen counts as open while either panel's object is active, so both are put
    // away before anything is launched.
    m_populatorLeft->HideNow();
    m_populatorRight->HideNow();
}

// Needs at least one step, since InitialisePopulators reads front(); ShowConversation calls it
// only with a list that is not empty.
void AConversationScreen::Launch(std::vector<ConversationStep> steps, bool blocksInput, FunnelEvent launch,
                                 std::vector<AnalyticsManager::EventData> continues, FunnelEvent close) {
    m_launchFunnelEvent = std::move(launch);
    m_continueStepFunnelEvents = std::move(continues);
    m_closeFunnelEvent = std::move(close);
    m_blocksInput = blocksInput;
    m_onCloseFinished = false;
    m_onIntroAnimFinished = false;
    const auto flow = FlowManager::Instance();
    // A launch can follow another that never reached Close. Removing the handler first keeps it
    // from being registered twice.
    flow->OnBackButtonPressedOverride.Unsubscribe(this, &AConversationScreen::OnBack);
    flow->OnBackButtonPressedOverride.Subscribe(this, &AConversationScreen::OnBack);
    m_conversationSteps = std::move(steps);
    // No step is current yet; the end of the intro moves the index to 0.
    m_currentIndex = -1;
    // A panel that an earlier dialogue left ready would end this one at once.
    m_populatorLeft->ClearReady();
    m_populatorRight->ClearReady();
    InitialisePopulators(blocksInput);
    // Steps play by StepID whatever order the rows came in, and the stable sort keeps that order
    // among equals: ids 2, 1, 1 play as the first 1, the second 1, then 2.
    std::ranges::stable_sort(m_conversationSteps, {}, &ConversationStep::StepID);
    Send(m_launchFunnelEvent);
    // The floating screen anchors its bubble here, so m_populator must already be chosen.
    AfterLaunch();
    StartRoutine(IntroRoutine());
}

// Taps are ignored during this wait, as m_onIntroAnimFinished is still false.
Routine AConversationScreen::IntroRoutine() {
    co_await WaitSeconds(m_introSeconds);
    OnIntroAnimFinished();
}

bool AConversationScreen::Open() const {
    return m_populator && m_populator->Object().IsActiveSelf();
}

bool AConversationScreen::ReadyToClose() const {
    return m_populator && m_populator->ReadyToClose();
}

// The first step's IsLeft picks the panel for the whole dialogue: the base version shows every
// later line on m_populator as well. The in-person screen overrides this to use both sides.
void AConversationScreen::InitialisePopulators(bool blocksInput) {
    const ConversationStep& first = m_conversationSteps.front();
    m_populator = first.IsLeft ? m_populatorLeft : m_populatorRight;
    m_populator->Init(blocksInput);
    m_populator->SetCharacter(first.CharacterID, first.PoseID, false);
}

void AConversationScreen::OnIntroAnimFinished() {
    // The index leaves -1 before the current step is read. The flag that lets taps through is set
    // last, once there is a line for a tap to act on.
    m_currentIndex = 0;
    const ConversationStep& first = Current();
    m_populator->ShowText(first.CharacterID, first.PoseID, first.PoseBlend, first.StringID, IsLast());
    m_onIntroAnimFinished = true;
}

void AConversationScreen::OnTap() {
    // ForceClose clears the same flag, so taps during its teardown do nothing. After a blocking
    // dialogue's last step the index equals the step count, which keeps a further tap from calling
    // Close again.
    if (!m_onIntroAnimFinished || m_currentIndex >= static_cast<int>(m_conversationSteps.size())) return;
    ProgressOnTap();
}

void AConversationScreen::ProgressOnTap() {
    // A line still being typed takes two taps: the first completes it, the second moves on.
    if (m_populator->CanClose()) {
        NextSequence();
    } else {
        m_populator->SkipType();
    }
}

void AConversationScreen::NextSequence() {
    // The event belongs to the step being left, not to the one coming up. The list may be shorter
    // than the steps: with 3 steps and 2 events, leaving steps 0 and 1 sends one each and leaving
    // step 2 sends none.
    if (m_currentIndex >= 0 && m_currentIndex < static_cast<int>(m_continueStepFunnelEvents.size())) {
        AnalyticsManager::SendFunnelEvent(m_continueStepFunnelEvents[m_currentIndex]);
    }
    ++m_currentIndex;
    if (m_currentIndex < static_cast<int>(m_conversationSteps.size())) {
        ShowNextConversationStep();
    } else if (m_blocksInput) {
        // The index stays one past the end, at 3 for 3 steps, which is how OnTap knows that the
        // dialogue is over.
        Close();
    } else {
        // A dialogue that does not block stays on its last line until it is closed for it.
        m_currentIndex = static_cast<int>(m_conversationSteps.size()) - 1;
    }
}

void AConversationScreen::ShowNextConversationStep() {
    const ConversationStep& step = Current();
    m_populator->ShowText(step.CharacterID, step.PoseID, step.PoseBlend, step.StringID, IsLast());
}

// The panels are told to close before the teardown starts. A blocking ShowConversation watches the
// panels only, so it can return while the teardown is still waiting or claiming a reward.
void AConversationScreen::Close() {
    FlowManager::Instance()->OnBackButtonPressedOverride.Unsubscribe(this, &AConversationScreen::OnBack);
    Send(m_closeFunnelEvent);
    m_populatorLeft->Close();
    m_populatorRight->Close();
    StartRoutine(Teardown());
}

// Ends the dialogue from any step. The panels are hidden at once, and the flag for taps is cleared
// because the index may still point at a valid step, from which a late tap would carry on. The
// teardown is the same as after Close, so an in-person dialogue still claims its reward.
void AConversationScreen::ForceClose() {
    Send(m_closeFunnelEvent);
    FlowManager::Instance()->OnBackButtonPressedOverride.Unsubscribe(this, &AConversationScreen::OnBack);
    m_populatorLeft->HideNow();
    m_populatorRight->HideNow();
    m_onIntroAnimFinished = false;
    StartRoutine(Teardown());
}

Routine AConversationScreen::Teardown() {
    // The background stays until the screen's own closing work is done, which for an in-person
    // dialogue includes the reward's popups.
    co_await DoBeforeClose();
    if (m_background) m_background->CloseBackground();
}

// Makes a new copy on each call, under the spawn point or, without one, under the screen itself.
// The result is null when there is no database or it has nothing for the id.
Handle<ConversationBackground> AConversationScreen::GetBackground(int id) {
    const auto original = m_backgroundDatabase ? m_backgroundDatabase->GetForId(id) : nullptr;
    if (!original) return nullptr;
    return Instantiate(original, m_backgroundSpawnPoint ? m_backgroundSpawnPoint : Handle<SceneObject>(&Object()));
}

Routine AConversationScreen::DoBeforeClose() {
    co_await WaitSeconds(1.5f);
    // An override has to set this flag too: the in-person ReadyToClose() stays false until it is
    // set.
    m_onCloseFinished = true;
}

void InPersonConversationScreen::Describe(Type<InPersonConversationScreen>& type) {
    using Self = InPersonConversationScreen;
    type.Base<AConversationScreen>()
        .Required("backgroundDarkenator", &Self::m_backgroundDarkenator)
        .Required("rewardComposite", &Self::m_rewardComposite)
        .Required("darkenator", &Self::m_darkenator)
        .Required("rewardCanvasGroup", &Self::m_rewardCanvasGroup)
        .Optional("border", &Self::m_border)
        .Optional("darkenatorFadeInTime", &Self::m_darkenatorFadeInTime)
        .Optional("darkenatorFadeOutTime", &Self::m_darkenatorFadeOutTime)
        .Optional("rewardFadeInTime", &Self::m_rewardFadeInTime)
        .Optional("rewardFadeOutTime", &Self::m_rewardFadeOutTime);
}

void InPersonConversationScreen::OnCreate() {
    AConversationScreen::OnCreate();
    // ShowConversation looks for the screen in this handle once TutorialViews::Ensure has
    // finished.
    if (const auto manager = ConversationManager::Get()) manager->InPersonConversation = this;
    // The alphas set in the scene are the targets of the later fade-in, so they are read here,
    // before any launch sets them to 0.
    m_darkenatorAlpha = m_darkenator->Alpha();
    m_rewardAlpha = m_rewardCanvasGroup->Alpha();
    m_backgroundDarkenator->SetActive(false);
    m_darkenator->Object().SetActive(false);
    m_rewardCanvasGroup->Object().SetActive(false);
}

// Either side may be on show alone, while the base asks only the panel in m_populator.
bool InPersonConversationScreen::Open() const {
    return m_populatorLeft->Object().IsActiveSelf() || m_populatorRight->Object().IsActiveSelf();
}

// Looks at the lines of the current step and does not compare the index with the last one. The
// panels learn which line is last through ShowText, and their ReadyToClose() gives the answer.
bool InPersonConversationScreen::LastLineShown() const {
    if (m_currentIndex < 0 || m_conversationSteps.empty()) return false;
    // A listener is ready at once: only those who speak the last line count, unless nobody does.
    const ConversationStep& step =
        m_conversationSteps[std::min<size_t>(m_currentIndex, m_conversationSteps.size() - 1)];
    const bool leftSpeaks = step.LeftCharacterID >= 0 && !step.LeftStringID.empty();
    const bool rightSpeaks = step.RightCharacterID >= 0 && !step.RightStringID.empty();
    if (!leftSpeaks && !rightSpeaks) return m_populatorLeft->ReadyToClose() || m_populatorRight->ReadyToClose();
    // A side that does not speak counts as done. With only the left speaking, the right panel is
    // not asked at all.
    return (!leftSpeaks || m_populatorLeft->ReadyToClose()) && (!rightSpeaks || m_populatorRight->ReadyToClose());
}

// Also needs the teardown to have finished, which starts only when something closes the dialogue.
// This is why ShowConversation waits on LastLineShown() for a dialogue that does not block: it is
// still open at that point.
bool InPersonConversationScreen::ReadyToClose() const {
    return m_onCloseFinished && (m_populatorLeft->ReadyToClose() || m_populatorRight->ReadyToClose());
}

void InPersonConversationScreen::ShowSide(ConversationPopulator& panel, int character, int pose,
                                          const std::string& line, bool lastLine) {
    // In-person rows carry no blend, so it is fixed at 0.
    panel.ShowText(character, pose, 0, line, lastLine);
}

void InPersonConversationScreen::InitialisePopulators(bool blocksInput) {
    m_launched = true;
    m_currentIndex = 0;
    m_currentlyDisplayedReward.clear();
    const ConversationStep& first = m_conversationSteps.front();
    // A negative character id means that nobody stands on that side. Such a side is not
    // initialised here; ShowNextConversationStep does so when someone arrives there.
    m_rightCharacterExists = first.RightCharacterID >= 0;
    m_leftCharacterExists = first.LeftCharacterID >= 0;
    m_populator = m_leftCharacterExists ? m_populatorLeft : m_populatorRight;
    if (m_rightCharacterExists) {
        m_populatorRight->Init(blocksInput);
        // A character without a line is placed as a listener, which is what the last argument
        // tells the panel.
        m_populatorRight->SetCharacter(first.RightCharacterID, first.RightPoseID, first.RightStringID.empty());
    }
    if (m_leftCharacterExists) {
        m_populatorLeft->Init(blocksInput);
        m_populatorLeft->SetCharacter(first.LeftCharacterID, first.LeftPoseID, first.LeftStringID.empty());
    }
    // With nobody on either side the base version still initialises one panel, so that the
    // dialogue has one to work with.
    if (!m_rightCharacterExists && !m_leftCharacterExists) AConversationScreen::InitialisePopulators(blocksInput);
    ShowBackground(first.Background);
    m_backgroundDarkenator->SetActive(true);
    // A fade left over from the dialogue before would go on changing the alphas after they are set
    // to 0, so both are stopped first.
    m_darkenatorTween.Kill();
    m_rewardTween.Kill();
    m_darkenator->SetAlpha(0);
    m_rewardCanvasGroup->SetAlpha(0);
    m_currentlyDisplayedReward.clear();
}

// The id arrives as text. "3" shows background 3 with the border, and "0" shows no background and
// hides the border. Empty text, a negative number or text such as "3a" shows no background but
// keeps the border.
void InPersonConversationScreen::ShowBackground(const std::string& background) {
    // Each dialogue has a copy of its own: the last one's goes.
    if (m_background) m_background->Object().Destroy();
    m_background = nullptr;
    if (m_border) m_border->SetActive(true);
    int id = -1;
    const auto parsed = std::from_chars(background.data(), background.data() + background.size(), id);
    // from_chars stops at the first character that does not fit the number and still reports
    // success, so the end pointer is compared too, to turn down text with something after the
    // digits.
    if (parsed.ec != std::errc() || parsed.ptr != background.data() + background.size()) return;
    if (id == 0) {
        if (m_border) m_border->SetActive(false);
    } else if (id > 0) {
        m_background = GetBackground(id);
        if (m_background) m_background->Init();
    }
}

// Takes the same path as every later step, since a step here can fill both panels where the base
// fills one.
void InPersonConversationScreen::OnIntroAnimFinished() {
    m_onIntroAnimFinished = true;
    m_currentIndex = 0;
    ShowNextConversationStep();
}

void InPersonConversationScreen::ShowNextConversationStep() {
    const ConversationStep& step = Current();
    // The two flags still describe the step before, so they may be updated only after these tests.
    // If step 0 has only a left character and step 1 has both, the right panel is initialised now
    // and the left one is not initialised again.
    if (!m_rightCharacterExists && step.RightCharacterID >= 0) m_populatorRight->Init(m_blocksInput);
    if (!m_leftCharacterExists && step.LeftCharacterID >= 0) m_populatorLeft->Init(m_blocksInput);
    m_rightCharacterExists = step.RightCharacterID >= 0;
    m_leftCharacterExists = step.LeftCharacterID >= 0;
    const bool last = IsLast();
    if (m_leftCharacterExists) {
        ShowSide(*m_populatorLeft, step.LeftCharacterID, step.LeftPoseID, step.LeftStringID, last);
    } else {
        // Whoever stood here in the step before leaves, as this step names nobody for the side.
        m_populatorLeft->Close();
    }
    if (m_rightCharacterExists) {
        ShowSide(*m_populatorRight, step.RightCharacterID, step.RightPoseID, step.RightStringID, last);
    } else {
        m_populatorRight->Close();
    }
    // The id is the last part of the audio event's path, so it must match an event under Emotes.
    if (!step.SoundID.empty()) AudioManager::Instance()->PlayOneShot("event:/Dialogue/Emotes/" + step.SoundID);
    UpdateRewardPreview(step.RewardID);
    if (!m_leftCharacterExists && !m_rightCharacterExists) AConversationScreen::ShowNextConversationStep();
}

void InPersonConversationScreen::ProgressOnTap() {
    const bool leftTyping = m_leftCharacterExists && !m_populatorLeft->CanClose();
    const bool rightTyping = m_rightCharacterExists && !m_populatorRight->CanClose();
    // One tap completes the lines on both sides, so that neither falls behind, and the dialogue
    // moves on only when both can close. A side with nobody on it is left out, as it has no line
    // to wait for.
    if (leftTyping || rightTyping) {
        if (m_leftCharacterExists) m_populatorLeft->SkipType();
        if (m_rightCharacterExists) m_populatorRight->SkipType();
        return;
    }
    NextSequence();
}

// Compares the step's reward with the one on show. From none to A fades in, from A to B swaps the
// content, from B to none fades out, and from A to A changes nothing.
void InPersonConversationScreen::UpdateRewardPreview(const std::string& rewardID) {
    if (rewardID == m_currentlyDisplayedReward) return;
    const auto row = rewardID.empty() ? nullptr : BalancingManager::Get<RewardsBalancingData>().GetRewardData(rewardID);
    if (m_currentlyDisplayedReward.empty() && !rewardID.empty()) {
        ShowRewardPreview(rewardID);
    } else if (rewardID.empty() && !m_currentlyDisplayedReward.empty()) {
        HideRewardPreview();
    } else if (row) {
        // From one reward to another, without fading.
        m_rewardComposite->Show(row);
    }
    // Recorded even when the id has no row, so that a later step without a reward still fades the
    // preview out.
    m_currentlyDisplayedReward = rewardID;
}

// The old tweens are stopped first: a fade-out still running would switch the objects off on
// completion, just after they were switched on here. The fade-in then starts from 0 wherever the
// last fade had got to.
void InPersonConversationScreen::ShowRewardPreview(const std::string& rewardID) {
    m_darkenatorTween.Kill();
    m_rewardTween.Kill();
    m_darkenator->SetAlpha(0);
    m_rewardCanvasGroup->SetAlpha(0);
    // An id without a row leaves the composite's content as it was, while the fade-in runs all the
    // same.
    if (const auto row = BalancingManager::Get<RewardsBalancingData>().GetRewardData(rewardID)) {
        m_rewardComposite->Show(row);
    }
    m_darkenator->Object().SetActive(true);
    m_rewardCanvasGroup->Object().SetActive(true);
    m_darkenatorTween = Tween::Alpha(m_darkenator, m_darkenatorAlpha, m_darkenatorFadeInTime);
    m_rewardTween = Tween::Alpha(m_rewardCanvasGroup, m_rewardAlpha, m_rewardFadeInTime);
}

void InPersonConversationScreen::HideRewardPreview() {
    // The callbacks capture copies of the handles and not the screen, so one that completes after
    // the screen has gone only tests its handle. Each object stays active until its own fade ends,
    // as the two times can differ.
    const Handle<CanvasGroup> darkenator = m_darkenator, reward = m_rewardCanvasGroup;
    m_darkenatorTween.Kill();
    m_rewardTween.Kill();
    m_darkenatorTween = Tween::Alpha(darkenator, 0, m_darkenatorFadeOutTime).OnComplete([darkenator] {
        if (darkenator) darkenator->Object().SetActive(false);
    });
    m_rewardTween = Tween::Alpha(reward, 0, m_rewardFadeOutTime).OnComplete([reward] {
        if (reward) reward->Object().SetActive(false);
    });
}

// Fades out the preview, claims the dialogue's reward if it has one, and waits for the reward's
// popups before reporting that the close has finished.
Routine InPersonConversationScreen::DoBeforeClose() {
    if (!m_currentlyDisplayedReward.empty()) HideRewardPreview();
    m_currentlyDisplayedReward.clear();
    // The currency refresh is paused for the whole claim and must be resumed on the way out. The
    // frame is looked up again for that, because it can change or go away during the waits
    // between.
    if (const auto frame = AGameView::Frame()) frame->SetPauseCurrencyRefresh(true);
    // One step with a reward is enough, and the claim is made once for the whole dialogue by its
    // ConversationID, not once for each step.
    const bool rewarded =
        std::ranges::any_of(m_conversationSteps, [](const auto& step) { return !step.RewardID.empty(); });
    if (rewarded) {
        VOSK::Online::VOSKOnlineService::Reward reward;
        {
            // The scope has a block of its own so that it ends with the service call. Held longer,
            // it would still be in force while the player deals with the reward's popups.
            EnableInputScope scope(false, "ConversationManager.ShowInPersonConversation: Claiming Reward", true, 1.0f);
            reward = co_await VOSK::Online::GetService<VOSK::Online::VOSKConversationService>()->RedeemConvoReward(
                m_conversationSteps.front().ConversationID);
        }
        // The reward's popups open beneath the dialogues' layer: its backdrop goes first.
        m_backgroundDarkenator->SetActive(false);
        // With no reward in the answer there is nothing to show, and the close goes on as usual.
        if (reward) co_await RewardManager::WaitForRewardFlow(*reward, reward->CatID);
    }
    if (const auto frame = AGameView::Frame()) frame->SetPauseCurrencyRefresh(false);
    // Set only after the popups are done, so ReadyToClose() cannot turn true while the reward is
    // still being shown.
    m_onCloseFinished = true;
    // A dialogue without a reward has not hidden its backdrop yet.
    m_backgroundDarkenator->SetActive(false);
}

namespace {

// Finds a width and a place for the bubble where it covers none of the areas that the guide keeps
// clear. SetNarrow takes a share, where 1 is the narrowest bubble and 0 is its usual width.
void KeepBubbleClear(FloatingConversationPopulator& panel) {
    std::vector<Rect> clear;
    for (const auto& kept : Ombrel::Tutorial::GuideKeepsClear()) clear.push_back(kept.Area);
    // A bubble that moved, as a window's new shape or a language's longer line can make it, goes back where it opened
    // once it is free to.
    if (!Ombrel::Tutorial::GuideBubbleNarrow()) {
        panel.SetNarrow(0);
        // ReturnHome reports whether the bubble could go back; only when it could not is another
        // place looked for.
        if (!panel.ReturnHome(clear)) panel.KeepClear(clear);
        return;
    }
    // The narrowest bubble first, where it opened, then where it stands; a longer line may find room there wider, in
    // fewer lines. Only then does the bubble move, the narrowest first, to where it covers nothing; failing all, the
    // narrowest stands where it covers least.
    for (const float share : {1.0f, 0.5f, 0.0f}) {
        // The width is set before each test because it changes the area that the bubble takes up.
        panel.SetNarrow(share);
        if (panel.ReturnHome(clear)) return;
    }
    for (const float share : {1.0f, 0.5f, 0.0f}) {
        panel.SetNarrow(share);
        if (panel.StandsClear(clear)) return;
    }
    for (const float share : {1.0f, 0.5f, 0.0f}) {
        panel.SetNarrow(share);
        // The result tells how much is still covered after the move, so 0 ends the search. If
        // shares 1 and 0.5 both leave something covered and 0 does not, the bubble stays at its
        // usual width.
        if (panel.KeepClear(clear) <= 0) return;
    }
    // The loop ended at share 0, so the narrowest width has to be set again before the bubble is
    // placed for the last time.
    panel.SetNarrow(1);
    panel.KeepClear(clear);
}

}  // namespace

void FloatingConversationScreen::Describe(Type<FloatingConversationScreen>& type) {
    type.Base<AConversationScreen>();
}

void FloatingConversationScreen::OnCreate() {
    AConversationScreen::OnCreate();
    if (const auto manager = ConversationManager::Get()) manager->FloatingConversation = this;
}

// Does not wait for the teardown, unlike the in-person version, so ShowConversation can use it
// while a dialogue that does not block is still open.
bool FloatingConversationScreen::ReadyToClose() const {
    return m_populatorLeft->ReadyToClose() || m_populatorRight->ReadyToClose();
}

void FloatingConversationScreen::AfterLaunch() {
    const ConversationStep& first = m_conversationSteps.front();
    const auto anchor = FloatingConversationLocator::GetLocator(first.LocatorID, false);
    if (!anchor) {
        // Without its anchor the bubble would stay open with no line: it opens at the middle of the screen instead.
        Log::Error(LogID::UI, "floatingConversationLocator null: {0}", first.LocatorID);
    }
    auto* panel = dynamic_cast<FloatingConversationPopulator*>(m_populator.Get());
    // A panel of another type keeps the plain Init it got from InitialisePopulators and is not
    // anchored.
    if (!panel) return;
    // The panel was first initialised without a place; this second Init gives it the anchor, or
    // null for the middle of the screen.
    panel->Init(m_blocksInput, anchor ? anchor->GetRectTransform() : nullptr);
    // The text goes in before the bubble is placed, because the length of the line affects the
    // size that has to fit.
    panel->PreSetText(first.StringID);
    KeepBubbleClear(*panel);
}

// Runs again while the dialogue is open, since the areas to keep clear, the window and the line
// can all change after the launch.
void FloatingConversationScreen::OnLateUpdate() {
    if (!Open()) return;
    if (auto* panel = dynamic_cast<FloatingConversationPopulator*>(m_populator.Get())) KeepBubbleClear(*panel);
}

void ConversationManager::Describe(Type<ConversationManager>& type) {
    type.Optional("canTriggerConversation", &ConversationManager::CanTriggerConversation)
        .Optional("characterUISettings", &ConversationManager::m_characterUISettings);
}

Handle<ConversationManager> ConversationManager::Get() {
    return GameContext::Instance()->ConversationManager;
}

// The screen area taken up by the floating dialogue, as one rectangle around its visible parts.
// There is none when no floating dialogue is open or when no part is active.
std::optional<Rect> ConversationManager::FloatingBubble() const {
    if (!FloatingConversation || !FloatingConversation->Open()) return std::nullopt;
    std::optional<Rect> shown;
    for (const auto& bubble : FloatingConversation->Object().FindAll("Bubble")) {
        // A bubble that is not showing, such as that of the side not in use, must not widen the
        // area.
        if (!bubble->IsActiveInHierarchy()) continue;
        // The box of words, the speaker's name over its edge and the speaker's head beside it.
        std::vector<Handle<SceneObject>> parts = bubble->Children();
        // The bubble, its direct children and those of its box are measured; anything nested
        // deeper is not.
        parts.emplace_back(bubble.Get());
        if (const auto box = bubble->Find("Box")) std::ranges::copy(box->Children(), std::back_inserter(parts));
        for (const auto& part : parts) {
            const auto* rect = part->Peek<RectTransform>();
            if (!rect || !part->IsActiveInHierarchy()) continue;
            // The first part starts the union. Starting from an empty rectangle instead could
            // stretch the area to the screen's origin. Parts from x 100 to 300 and from 280 to 400
            // give 100 to 400.
            shown = shown ? shown->Union(rect->ScreenRect()) : rect->ScreenRect();
        }
    }
    return shown;
}

void ConversationManager::OnCreate() {
    GameContext::Instance()->ConversationManager = this;
}

void ConversationManager::OnDestroy() {
    // The handle is cleared only while it still points here, so that a new manager created before
    // the old one goes is not lost.
    if (GameContext::Instance()->ConversationManager.Get() == this)
        GameContext::Instance()->ConversationManager = nullptr;
}

// Arguments are taken by value because the coroutine is suspended many times, and references to
// the caller's data might not last that long. An id found in the in-person table is played there,
// even if the floating table has it too.
Routine ConversationManager::ShowConversation(std::string conversationID, bool blockInput, FunnelEvent launch,
                                              std::vector<AnalyticsManager::EventData> continues, FunnelEvent close) {
    const auto manager = Get();
    if (!manager) co_return;
    if (auto steps = InPersonSteps(conversationID); !steps.empty()) {
        co_await TutorialViews::Ensure(TutorialViews::InPersonConversation);
        // Handles are tested again after a wait, as the objects may be gone by then. The
        // conditions below also pass once the screen has gone, so that the caller is not left
        // waiting.
        if (!manager) co_return;
        const Handle<InPersonConversationScreen> screen = manager->InPersonConversation;
        if (!screen) co_return;
        // The last dialogue's gift goes first: its end would otherwise take this one's tap area away.
        co_await WaitWhile([screen] { return screen && screen->Closing(); });
        if (!screen) co_return;
        screen->Launch(std::move(steps), blockInput, std::move(launch), std::move(continues), std::move(close));
        // The dialogue has to be seen open first, or the wait for its end could pass before a
        // panel had become active.
        co_await WaitUntil([screen] { return !screen || screen->Open(); });
        if (blockInput) {
            co_await WaitUntil([screen] { return !screen || !screen->Open(); });
        } else {
            // Returns with the dialogue still on screen; it stays on its last line until something
            // such as ForceCloseConversation ends it.
            co_await WaitUntil([screen] { return !screen || screen->LastLineShown(); });
        }
        co_return;
    }
    if (auto steps = FloatingSteps(conversationID); !steps.empty()) {
        co_await TutorialViews::Ensure(TutorialViews::FloatingConversation);
        if (!manager) co_return;
        const Handle<FloatingConversationScreen> screen = manager->FloatingConversation;
        if (!screen) co_return;
        screen->Launch(std::move(steps), blockInput, std::move(launch), std::move(continues), std::move(close));
        co_await WaitUntil([screen] { return !screen || screen->Open(); });
        if (blockInput) {
            co_await WaitUntil([screen] { return !screen || !screen->Open(); });
        } else {
            co_await WaitUntil([screen] { return !screen || screen->ReadyToClose(); });
        }
        co_return;
    }
    // Reached only when neither table gave any steps.
    Log::Error(LogID::CONVERSATIONS, "Can't show conversation with id '{0}', does not exist!", conversationID);
}

Routine ConversationManager::TriggerConversation(std::string conversationID) {
    const auto manager = Get();
    if (!manager) co_return;
    // If the manager goes away the wait ends too, and ShowConversation then finds out for itself
    // whether there is one.
    co_await WaitUntil([manager] { return !manager || manager->CanTriggerConversation; });
    co_await WaitUntil([] { return FlowManager::Instance()->PopupStack().empty(); });
    // The scope lasts until this coroutine ends. As the dialogue is launched as a blocking one,
    // that covers all of it, up to the moment it is no longer open.
    EnableInputScope scope(true, "Launch Trigger Conversation");
    co_await ShowConversation(std::move(conversationID), true, std::nullopt, {}, std::nullopt);
}

// Ends whichever dialogues are open, one kind after the other, and returns once their panels are
// no longer active. The teardown that ForceClose started may still be running then.
Routine ConversationManager::ForceCloseConversation() {
    const auto manager = Get();
    if (!manager) co_return;
    if (const Handle<InPersonConversationScreen> screen = manager->InPersonConversation; screen && screen->Open()) {
        screen->ForceClose();
        co_await WaitUntil([screen] { return !screen || !screen->Open(); });
    }
    if (const Handle<FloatingConversationScreen> screen = manager->FloatingConversation; screen && screen->Open()) {
        screen->ForceClose();
        co_await WaitUntil([screen] { return !screen || !screen->Open(); });
    }
}

namespace Ombrel::Tutorial {

void LaunchConversation::Describe(Type<LaunchConversation>& type) {
    // There is one set of launch, continue and close events for each funnel; PerformRoutine reads
    // only the set that funnelType selects.
    type.Base<ACoroutineAction>()
        .Required("conversationID", &LaunchConversation::m_conversationID)
        .Optional("blocksInput", &LaunchConversation::m_blocksInput)
        .Optional("funnelType", &LaunchConversation::m_funnelType)
        .Optional("launchFunnelEvent", &LaunchConversation::m_launchFunnelEvent)
        .Optional("continueStepFunnelEvents", &LaunchConversation::m_continueStepFunnelEvents)
        .Optional("closeFunnelEvent", &LaunchConversation::m_closeFunnelEvent)
        .Optional("launchFunnelEventIntroTrends", &LaunchConversation::m_launchFunnelEventIntroTrends)
        .Optional("continueStepFunnelEventsIntroTrends", &LaunchConversation::m_continueStepFunnelEventsIntroTrends)
        .Optional("closeFunnelEventIntroTrends", &LaunchConversation::m_closeFunnelEventIntroTrends)
        .Optional("launchFunnelEventOptionalTags", &LaunchConversation::m_launchFunnelEventOptionalTags)
        .Optional("continueStepFunnelEventsOptionalTags", &LaunchConversation::m_continueStepFunnelEventsOptionalTags)
        .Optional("closeFunnelEventOptionalTags", &LaunchConversation::m_closeFunnelEventOptionalTags)
        .Optional("launchFunnelEventMultiTrends", &LaunchConversation::m_launchFunnelEventMultiTrends)
        .Optional("continueStepFunnelEventsMultiTrends", &LaunchConversation::m_continueStepFunnelEventsMultiTrends)
        .Optional("closeFunnelEventMultiTrends", &LaunchConversation::m_closeFunnelEventMultiTrends);
}

namespace {

/// One funnel's launch, continue and close steps; a step of Invalid gives none.
template <class E>
void FunnelStepsOf(FunnelType funnel, E launchStep, const std::vector<E>& continueSteps, E closeStep,
                   FunnelEvent& launch, std::vector<AnalyticsManager::EventData>& continues, FunnelEvent& close) {
    if (launchStep != E::Invalid) launch = AnalyticsManager::EventData::FromEnum(launchStep, funnel);
    if (closeStep != E::Invalid) close = AnalyticsManager::EventData::FromEnum(closeStep, funnel);
    // Continue steps are added without a test for Invalid, so entry 2 still belongs to step 2,
    // which is how NextSequence looks them up.
    for (const E step : continueSteps) continues.push_back(AnalyticsManager::EventData::FromEnum(step, funnel));
}

}  // namespace

Routine LaunchConversation::PerformRoutine() {
    FunnelEvent launch, close;
    std::vector<AnalyticsManager::EventData> continues;
    // A type with no case here leaves the events empty, and the dialogue plays without tracking.
    switch (m_funnelType) {
        case FunnelType::nuf:
            FunnelStepsOf(m_funnelType, m_launchFunnelEvent, m_continueStepFunnelEvents, m_closeFunnelEvent, launch,
                          continues, close);
            break;
        case FunnelType::introtrends:
            FunnelStepsOf(m_funnelType, m_launchFunnelEventIntroTrends, m_continueStepFunnelEventsIntroTrends,
                          m_closeFunnelEventIntroTrends, launch, continues, close);
            break;
        case FunnelType::optionaltags:
            FunnelStepsOf(m_funnelType, m_launchFunnelEventOptionalTags, m_continueStepFunnelEventsOptionalTags,
                          m_closeFunnelEventOptionalTags, launch, continues, close);
            break;
        case FunnelType::multitrends:
            FunnelStepsOf(m_funnelType, m_launchFunnelEventMultiTrends, m_continueStepFunnelEventsMultiTrends,
                          m_closeFunnelEventMultiTrends, launch, continues, close);
            break;
    }
    // The action ends when ShowConversation does: after the dialogue has closed if it blocks
    // input, otherwise once its last line is ready.
    co_await ConversationManager::ShowConversation(m_conversationID, m_blocksInput, launch, continues, close);
}

void ForceCloseConversation::Describe(Type<ForceCloseConversation>& type) {
    type.Base<ACoroutineAction>();
}

Routine ForceCloseConversation::PerformRoutine() {
    co_await ConversationManager::ForceCloseConversation();
}

void CanFindConversationLocator::Describe(Type<CanFindConversationLocator>& type) {
    type.Base<ATutorialCondition>().Optional("targetTag", &CanFindConversationLocator::m_targetTag);
}

bool CanFindConversationLocator::IsConditionMet() const {
    // Without a tag the condition counts as met, after an error in the log, so the tutorial is not
    // held up by it.
    if (m_targetTag.empty()) {
        Log::Error(LogID::NUF, "[{0}]No Conversation Locator set", "CanFindConversationLocator");
        return true;
    }
    return static_cast<bool>(FloatingConversationLocator::GetLocator(m_targetTag, true));
}

}  // namespace Ombrel::Tutorial
