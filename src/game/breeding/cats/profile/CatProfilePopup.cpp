/*
 * Shows one cat at a time from a list and starts levelling, renaming, lineage and rehoming for it.
 * Entering picks the list and the index, and ChangeCatOnClick then turns the index into the
 * current cat, refreshes the view and announces the change. While another popup lies on top, the
 * profile listens to the level-up popup and only notes what happened; it catches up when it
 * regains focus, either at once or through an animation that counts up the quality bars. Rehoming
 * runs outside the popup, because it closes every popup before it asks the server.
 */
#include "game/breeding/cats/profile/CatProfilePopup.h"
#include "game/app/params/PopulationPopupParams.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/breeding/cats/levelup/CatLevelUpPopup.h"
#include "game/breeding/cats/lineage/LineagePopups.h"
#include "game/breeding/cats/profile/CatProfileParts.h"
#include "game/breeding/cats/rehome/RehomePopups.h"
#include "game/breeding/cats/views/CatLevelViews.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatPersonalityManager.h"
#include "game/sanctuary/ambience/LightCrossfader.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(CatProfilePopup)

namespace {

Resettable<Event<CatPtr, std::shared_ptr<ReceivedReward>>> s_onRehomeFinished;
Resettable<Event<CatPtr, std::string>> s_onCTAButtonPressed;
Resettable<Event<CatPtr>> s_onPopupImpression;
Resettable<Event<CatPtr>> s_onCatChanged;

void SetLighting(LightCrossfaderManager::SceneName scene) {
    const auto& rooms = GameContext::Instance()->RoomManager;
    // Without a current room there is no lighting to switch, so the call does nothing.
    if (!rooms || !rooms->CurrentRoom()) return;
    if (const auto crossfader = rooms->CrossfaderManager()) crossfader->SetSceneLighting(scene, false);
}

}  // namespace

void CatProfilePopup::Describe(Type<CatProfilePopup>& type) {
    using Self = CatProfilePopup;
    type.Base<VOSKUIPopup>()
        .Required("catComposite", &Self::m_catComposite)
        .Optional("profileAnimator", &Self::m_profileAnimator)
        .Required("rehomeButton", &Self::m_rehomeButton)
        .Required("cantRehomeCatText", &Self::m_cantRehomeCatText)
        .Required("rehomeTextBacking", &Self::m_rehomeTextBacking)
        .Required("catCounterText", &Self::m_catCounterText)
        .Required("arrows", &Self::m_arrows)
        .Optional("leftArrowCatComposite", &Self::m_leftArrowCatComposite)
        .Optional("rightArrowCatComposite", &Self::m_rightArrowCatComposite)
        .Optional("profileSnapshot", &Self::m_profileSnapshot)
        .Names("sound")
        .Optional("backButton", &Self::m_backButton)
        .Optional("tagsAnimator", &Self::m_tagsAnimator)
        .Optional("catTagQualities", &Self::m_catTagQualities)
        .Optional("catLevelComponent", &Self::m_catLevelComponent)
        .Optional("lerpTime", &Self::m_lerpTime)
        .Optional("quickJump", &Self::m_quickJump)
        .Optional("catPersonalityText", &Self::m_catPersonalityText)
        .Optional("catAgent", &Self::m_catAgent)
        .Method("ChangeCatOnClick", &Self::ChangeCatOnClick)
        .Method("_LevelUpCat", &Self::_LevelUpCat)
        .Method("RenameOnClick", &Self::RenameOnClick)
        .Method("OnRehomeButtonClicked", &Self::OnRehomeButtonClicked)
        .Method("LineageButtonOnClick", &Self::LineageButtonOnClick)
        .Method("PlayFrameOutroAnim", &Self::PlayFrameOutroAnim)
        .Method("OnAnimationValueIncrease", &Self::OnAnimationValueIncrease);
}

Event<CatPtr, std::shared_ptr<ReceivedReward>>& CatProfilePopup::OnRehomeFinished() {
    return *s_onRehomeFinished;
}

Event<CatPtr, std::string>& CatProfilePopup::OnCTAButtonPressed() {
    return *s_onCTAButtonPressed;
}

Event<CatPtr>& CatProfilePopup::OnPopupImpression() {
    return *s_onPopupImpression;
}

Event<CatPtr>& CatProfilePopup::OnCatChanged() {
    return *s_onCatChanged;
}

std::string CatProfilePopup::RehomeErrorKey(VOSKUser::RehomeError error) {
    using Error = VOSKUser::RehomeError;
    switch (error) {
        case Error::LastMaleAdult:
        case Error::LastMaleKitten: return "rehoming.error_male";
        case Error::LastFemaleAdult:
        case Error::LastFemaleKitten: return "rehoming.error_female";
        case Error::IsBreeding: return "core.error_currently_nursing";
        case Error::IsStarterCat: return "rehoming.error_starter_cat";
        // An empty key means that the error has no message of its own, None included.
        // RefreshRehoming relies on this to decide whether to give the level as the reason.
        default: return {};
    }
}

void CatProfilePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_currentCatIndex = 0;
    // An animation still pending from an earlier visit must not play for the cat shown in this
    // one.
    m_levelUpAnimationPending = false;
    m_userCats = VOSKUser::Current()->OwnedCats();
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    // A list given by the caller replaces the owned cats, and the arrows and the counter then work
    // on that list.
    if (params && !params->CatsToDisplay.empty()) m_userCats = params->CatsToDisplay;
    if (m_userCats.empty()) throw std::invalid_argument("CatProfilePopup needs a cat to show");
    if (params && params->SelectedCatID > 0) {
        // A selected ID that is not in the list leaves the index at 0, so the first cat is shown.
        const auto found = std::ranges::find(m_userCats, params->SelectedCatID, &CatData::ID);
        if (found != m_userCats.end()) m_currentCatIndex = static_cast<int>(found - m_userCats.begin());
    }
    if (m_profileAnimator) m_profileAnimator->SetBool("AlreadyOpen", params && params->SkipIntroAnimation);
    SetLighting(LightCrossfaderManager::SceneName::Profile);

    // A step of 0 keeps the index but does the full refresh. It also sets m_currentCat, which the
    // impression event below needs.
    ChangeCatOnClick(0);
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &CatProfilePopup::SetPersonalitySentence);
    OnPopupImpression().Raise(m_currentCat);
    // The instance is kept because OnViewExit needs it to stop the loop.
    if (!m_profileSnapshot.empty()) m_profileSnapshotInstance = AudioManager::Instance()->PlayLoop(m_profileSnapshot);
    if (const auto& frame = GameContext::Instance()->Frame) frame->SetIntroAnimPlaying(false);
}

void CatProfilePopup::ChangeCatOnClick(int dir) {
    const int count = static_cast<int>(m_userCats.size());
    // In C++ the remainder of a negative number is not positive, hence the second step. With 5
    // cats, going left from index 0 gives -1, then 4, and stays 4; going right from index 4 gives
    // 0.
    m_currentCatIndex = ((m_currentCatIndex + dir) % count + count) % count;
    m_currentCat = m_userCats[m_currentCatIndex];
    if (m_quickJump) m_quickJump->JumpTo(0);
    RefreshUI();
    // Raised once the view shows the new cat. CatProfileQuickJumpUI answers by killing its running
    // scroll and going straight to the top.
    OnCatChanged().Raise(m_currentCat);
    RefreshRehoming();
}

void CatProfilePopup::RefreshRehoming() {
    const VOSKUser& user = *VOSKUser::Current();
    VOSKUser::RehomeError error = VOSKUser::RehomeError::None;
    // CanRehome stands first so that it runs, and can fill in the error, even for a player at
    // level 1. A reason that concerns the cat itself then wins over the level.
    const bool allowed = user.CanRehome(*m_currentCat, error) && user.UserLevel() > 1;
    m_rehomeButton->SetInteractable(allowed);
    m_rehomeTextBacking->SetActive(!allowed);
    std::string key = RehomeErrorKey(error);
    // A cat that could go, shown below the rehoming level, gives that level as the reason, not the reason of the cat
    // shown before it.
    if (key.empty() && user.UserLevel() <= 1) key = "rehoming.error_level";
    if (!key.empty()) m_cantRehomeCatText->SetKey(key);
}

void CatProfilePopup::RefreshUI() {
    // The hash is dropped so that Show draws the cat afresh even if it is the one already
    // displayed, since its data may have changed in the meantime.
    m_catComposite->InvalidateHash();
    m_catComposite->Show(m_currentCat);
    if (m_catAgent) {
        m_catAgent->Initialise(m_currentCat);
        m_catAgent->PlayPersonalityIdle();
        m_catAgent->SetCanPet(true);
    }
    // The index counts from 0 and the text from 1, so index 0 of 12 cats reads "1/12".
    m_catCounterText->SetText(Format("{0}/{1}", m_currentCatIndex + 1, m_userCats.size()));
    // With a single cat a step would only lead back to it, so the arrows are disabled.
    for (const auto& arrow : m_arrows) arrow->SetInteractable(m_userCats.size() > 1);
    RefreshArrowCatComposites();
    SetPersonalitySentence();
}

void CatProfilePopup::SetPersonalitySentence() {
    const auto personalities = CatPersonalityManager::Instance();
    // A change of language also leads here, not just a refresh, so each thing the sentence needs
    // is checked first.
    if (m_catPersonalityText && personalities && m_currentCat) {
        m_catPersonalityText->SetText(personalities->GetPersonalityString(*m_currentCat));
    }
}

void CatProfilePopup::RefreshArrowCatComposites() {
    const int count = static_cast<int>(m_userCats.size());
    // Adding count - 1 steps back without going negative: with 3 cats and index 0, the previous is
    // 2 and the next is 1. With 2 cats both arrows show the same one, and with 1 both get null.
    const CatPtr previous = count > 1 ? m_userCats[(m_currentCatIndex + count - 1) % count] : nullptr;
    const CatPtr next = count > 1 ? m_userCats[(m_currentCatIndex + 1) % count] : nullptr;
    if (m_leftArrowCatComposite) m_leftArrowCatComposite->Show(previous);
    if (m_rightArrowCatComposite) m_rightArrowCatComposite->Show(next);
}

// Follows the arrows of the level-up popup by moving the index alone. m_currentCat stays as it was
// until OnFocusRegained applies the change, and a cat outside this profile's list is ignored.
void CatProfilePopup::ChangeSelectedCat(CatPtr newCat) {
    if (!newCat) return;
    const auto found = std::ranges::find(m_userCats, newCat->ID(), &CatData::ID);
    if (found == m_userCats.end()) return;
    m_currentCatIndex = static_cast<int>(found - m_userCats.begin());
    m_catChanged = true;
}

void CatProfilePopup::OnPopupLaunchedOver(const Handle<UIPopup>& popup) {
    VOSKUIPopup::OnPopupLaunchedOver(popup);
    m_catChanged = false;
    // These two subscriptions last only while something lies over the profile; OnFocusRegained
    // removes both.
    CatLevelUpPopup::OnCatChanged().Subscribe(this, &CatProfilePopup::ChangeSelectedCat);
    CatLevelUpPopup::OnLevelUpSuccess().Subscribe(this, [this](const CatPtr&, int, int) { OnCatLevelUp(); });
}

void CatProfilePopup::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    CatLevelUpPopup::OnCatChanged().Unsubscribe(this);
    CatLevelUpPopup::OnLevelUpSuccess().Unsubscribe(this);
    // This has to come before the redraws below, which use m_currentCat. The exchange clears the
    // flag, so the change is applied once.
    if (std::exchange(m_catChanged, false)) ChangeCatOnClick(0);
    // With no animation to wait for, everything is redrawn now, as the popup that was on top may
    // have changed the cat, for example its name.
    if (!m_levelUpAnimationPending) {
        m_catComposite->InvalidateHash();
        m_catComposite->Show(m_currentCat);
        RefreshArrowCatComposites();
        RefreshRehoming();
        return;
    }
    if (m_quickJump) m_quickJump->JumpTo(0);
    StartRoutine(LevelUpAnimation());
    if (m_catLevelComponent) m_catLevelComponent->Show(m_currentCat);
    m_levelUpAnimationPending = false;
}

// Two counters drive this: m_targetCatTagQuality is the next bar to start,
// m_completedAnimationLerps the number that have finished. Both are reset before the trigger,
// because the animation starts the bars through OnAnimationValueIncrease.
Routine CatProfilePopup::LevelUpAnimation() {
    // The scope lives as long as the routine, so input stays blocked through the wait and the
    // final redraw.
    const EnableInputScope blockInput(false, "Level up cat animation in profile");
    m_targetCatTagQuality = 0;
    m_completedAnimationLerps = 0;
    if (m_tagsAnimator) {
        m_tagsAnimator->SetTrigger("ProfileLevelUp");
    } else {
        // Without an animation to pace them, the bars count up together.
        for (size_t bar = 0; bar < m_catTagQualities.size(); ++bar) OnAnimationValueIncrease();
    }
    // The wait ends when as many lerps have finished as there are bars, so with 4 bars
    // OnAnimationValueIncrease must have been called 4 times. With no bars it is met at once.
    co_await WaitUntil([this] { return m_completedAnimationLerps >= static_cast<int>(m_catTagQualities.size()); });
    // The composite is redrawn only after the bars are done, so the rest of the cat's display does
    // not run ahead of them.
    m_catComposite->InvalidateHash();
    m_catComposite->Show(m_currentCat);
    RefreshArrowCatComposites();
}

void CatProfilePopup::OnAnimationValueIncrease() {
    const int total = static_cast<int>(m_catTagQualities.size());
    // Each call starts one bar, so with 3 bars a fourth call arrives with index 3 and is logged
    // and dropped.
    if (m_targetCatTagQuality >= total) {
        Log::Error(
            LogID::UI,
            "Requested refresh target CatTagQuality at index {0}, but index is out of range (total qualities: {1})",
            m_targetCatTagQuality, total);
        return;
    }
    const auto& bar = m_catTagQualities[m_targetCatTagQuality];
    // The routine belongs to the bar, while its callback adds to the popup's count, which
    // LevelUpAnimation is waiting on.
    bar->StartRoutine(bar->LerpToValue(m_currentCat, m_lerpTime, true, [this] { ++m_completedAnimationLerps; }));
    ++m_targetCatTagQuality;
}

void CatProfilePopup::_LevelUpCat() {
    // Passing the same list makes the arrows there step through the same cats, so
    // ChangeSelectedCat can find the one that the player stops at.
    Trigger("GoToCatLevelUpPopup", std::make_shared<CatLevelUpPopup::EnterParams>(m_currentCat->ID(), m_userCats));
}

void CatProfilePopup::RenameOnClick() {
    Trigger("RenameCat", std::make_shared<RenameCatPopup::EnterParams>(m_currentCat));
    OnCTAButtonPressed().Raise(m_currentCat, "rename");
}

void CatProfilePopup::LineageButtonOnClick() {
    Trigger("LineagePopup", std::make_shared<LineagePopup::EnterParams>(m_currentCat->ID()));
}

void CatProfilePopup::OnRehomeButtonClicked() {
    if (!m_currentCat || m_currentCat->ID() == -1) return;
    OnCTAButtonPressed().Raise(m_currentCat, "rehome");
    auto params = std::make_shared<RehomePopup::EnterParams>();
    params->Cats = {m_currentCat};
    // The lambda holds the cat and not the popup, and CoroutineManager runs the routine, because
    // Rehome closes this popup and must carry on without it.
    params->OnRehome = [cat = m_currentCat] { CoroutineManager::Instance()->RegisterScheduledEnumerator(Rehome(cat)); };
    params->OnIncrease = [this, id = m_currentCat->ID()] {
        auto population = std::make_shared<PopulationPopupParams>();
        population->LaunchContext = "CatProfile";
        population->LaunchContextData = id;
        Trigger("GoToPopulationPopup", population);
    };
    Trigger("GoToRehomePopup", params);
}

Routine CatProfilePopup::Rehome(CatPtr cat) {
    auto flow = FlowManager::Instance();
    flow->CloseAllPopups();
    // An empty stack is not enough, as the last popup may still be on its way out; the transition
    // has to be over too.
    co_await WaitUntil([flow] { return flow->PopupStack().empty() && !flow->IsTransitioning(); });

    // Held by pointer so that the block can be lifted before the routine ends, ahead of the result
    // and the success popup.
    auto blockInput = std::make_unique<EnableInputScope>(false, "Rehoming cat", true);
    const auto& frame = GameContext::Instance()->Frame;
    if (frame) frame->SetPauseCurrencyRefresh(true);
    const auto reward = co_await VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->Rehome(cat->ID(), false);
    // Resumed before the reward is checked, so that a failed request does not leave the currency
    // display paused.
    if (frame) frame->SetPauseCurrencyRefresh(false);
    blockInput.reset();
    if (!reward) {
        Log::Error(LogID::UI, "Failed to rehome cat: {0}", cat->Name());
        co_return;
    }
    // Listeners hear of the rehoming only once the server has returned a reward, and before the
    // success popup is triggered.
    OnRehomeFinished().Raise(cat, reward);
    auto success = std::make_shared<RehomeSuccessPopup::EnterParams>();
    success->Cat = cat;
    success->ReceivedReward = reward;
    FlowManager::Instance()->Trigger("RehomeSuccess", success);
}

void CatProfilePopup::PerformCustomBackBehaviour() {
    // Back closes the profile only while its back button can be seen, or if none is set. While the
    // button is hidden, the press is ignored.
    if (!m_backButton || m_backButton->IsActiveInHierarchy()) ClosePopup();
}

void CatProfilePopup::PlayFrameOutroAnim() {
    if (const auto& frame = GameContext::Instance()->Frame) {
        frame->SetPartActive(FramePart::TopBar, true);
        frame->PlayOutroAnim();
    }
}

void CatProfilePopup::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    if (m_profileSnapshotInstance) AudioManager::Instance()->StopInstance(m_profileSnapshotInstance);
    // Cleared so that a second exit does not stop the same instance again.
    m_profileSnapshotInstance = {};
    // Undoes the profile lighting that OnViewEnter switched on.
    SetLighting(LightCrossfaderManager::SceneName::Sanctuary);
    if (const auto& spawns = GameContext::Instance()->CatSpawnManager) spawns->RefreshHeroCat();
    if (m_quickJump) m_quickJump->JumpTo(0);
}
