/*
 * Runs three screens of a new player's first session: an intro played by a timed routine, a choice
 * between kittens, and the showing and handing in of the first photo. Each entry resets the
 * screen's state, then routines carry it forward over waits for time, tweens, transitions or the
 * server. The kitten choice comes in two halves, joined by the stored cat ID and by trigger words
 * that announce when each stage is done; the reveal has to follow a successful selection. Flags
 * drop repeated taps, so that a screen is left or a kitten asked for once at a time.
 */
#include "game/tutorial/screens/NUFScreens.h"

#include "device/IScreenSleep.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/RawImage.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TriggerWords.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/views/AGameView.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/requests/Error.h"
#include "game/gameserver/services/CatServices.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/CatRevealParams.h"
#include "game/photo/record/PhotoFeedGenerator.h"
#include "game/photo/scoring/PhotoManager.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(OpeningCinematicScreen)
VELMORA_TYPE(KittenPickerScreen)
VELMORA_TYPE(NUFPhotoSubmitScreen)

namespace {

void RaiseWord(const std::string& word) {
    TriggerWords::Raise(word);
}

}  // namespace

void OpeningCinematicScreen::Describe(Type<OpeningCinematicScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("maleCat", &OpeningCinematicScreen::m_maleCat)
        .Required("femaleCat", &OpeningCinematicScreen::m_femaleCat)
        .Required("camera", &OpeningCinematicScreen::m_camera)
        .Required("captions", &OpeningCinematicScreen::m_captions)
        .Optional("captionSeconds", &OpeningCinematicScreen::m_captionSeconds)
        .Optional("music", &OpeningCinematicScreen::m_music)
        .Method("SkipCinematic", &OpeningCinematicScreen::SkipCinematic)
        .Method("PlayIntroAudio", &OpeningCinematicScreen::PlayIntroAudio);
}

void OpeningCinematicScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    // Arms Trigger again: the flag stays set after the screen is left, and a second visit could
    // not be ended without this.
    m_leaving = false;
    // Nobody touches the screen while it plays.
    Device::IScreenSleep::Current().SetTimeout(Device::IScreenSleep::NeverSleep);
    // The male wears the starting male's looks, as the cat that the server gives a new player does; the starting
    // personality, which those looks leave out, gives him his idle, and the rating of a starting cat his tag scores.
    const auto& start = BalancingSettings::Current().StartingValues;
    CatGenes maleGenes;
    maleGenes.LoadStartingMaleValues();
    Json genes = maleGenes.Save();
    genes[GeneKey(GeneType::Personality)] = start.StartingMalePersonalityID;
    auto male = std::make_shared<CatData>();
    male->Load(Json::Object{{"name", start.StartingMaleCatName},
                            {"sex", "male"},
                            {"rating", 1},
                            {"tag_quality_distribution", start.StartingMaleTagQualityDistribution},
                            {"genes", genes.Dump()}});
    m_maleCat->Initialise(male);
    if (const auto female = BalancingManager::Get<CatCustomBalancingData>().GetData("CocoaChocStripeBase_O")) {
        m_femaleCat->Initialise(CatData::FromCustom(*female));
    }
    // Director only fades captions in from where they stand, so they have to start invisible.
    for (const auto& caption : m_captions) caption->SetAlpha(0);
    StartRoutine(Director());
}

Routine OpeningCinematicScreen::Director() {
    PlayIntroAudio();
    const Vec3 start = m_camera->LocalPosition();
    // The camera move is not awaited and runs beside the captions. With three captions of 4
    // seconds it lasts 4 × 4.5 = 18 seconds, while the routine leaves after 0.8 + 3 × 5.1 + 0.4 =
    // 16.5, so the camera is then still moving.
    Tween::LocalMove(*m_camera, start + Vec3(0, -0.3f, 2.2f), m_captionSeconds * (m_captions.size() + 1.5f))
        .SetEase(Ease::InOutSine);
    m_maleCat->PlayPersonalityIdle();
    m_femaleCat->PlayPersonalityIdle();
    co_await WaitSeconds(0.8f);
    for (const auto& caption : m_captions) {
        co_await Tween::Alpha(caption, 1, 0.6f);
        co_await WaitSeconds(m_captionSeconds);
        co_await Tween::Alpha(caption, 0, 0.5f);
    }
    co_await WaitSeconds(0.4f);
    // Has to stay the last step, since Trigger stops this screen's routines, this one among them.
    Trigger("GoToSanctuary");
}

void OpeningCinematicScreen::PlayIntroAudio() {
    if (!m_music.empty()) AudioManager::Instance()->PlayOneShot(m_music);
}

void OpeningCinematicScreen::SkipCinematic() {
    Trigger("GoToSanctuary");
}

void OpeningCinematicScreen::PerformCustomBackBehaviour() {
    VOSKUIScreen::PerformCustomBackBehaviour();
    Trigger("GoToSanctuary");
}

// The end of the captions, the skip and the back button all leave through here. The first call
// wins and later ones are dropped until the next OnViewEnter, so a skip during the last caption
// cannot start a second transition. The sleep setting is restored and the intro marked as done
// before the screen changes, whether it was watched to the end or not.
void OpeningCinematicScreen::Trigger(const std::string& triggerName, const ViewParams& viewEnterParams) {
    if (std::exchange(m_leaving, true)) return;
    StopAllRoutines();
    Device::IScreenSleep::Current().SetTimeout(Device::IScreenSleep::SystemSetting);
    PlayerProfile::SetInt(PlayerPrefKeys::NUF_FINISHED_OR_SKIPPED_INTRO_CINEMATIC, 1);
    PlayerProfile::Save();
    VOSKUIScreen::Trigger(triggerName, viewEnterParams);
}

void KittenPickerScreen::Describe(Type<KittenPickerScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("catAgents", &KittenPickerScreen::m_catAgents)
        .Required("catComposites", &KittenPickerScreen::m_catComposites)
        .Optional("disableWhenComplete", &KittenPickerScreen::m_disableWhenComplete)
        .Required("labels", &KittenPickerScreen::m_labels)
        .Optional("prompt", &KittenPickerScreen::m_prompt)
        .Optional("hurry", &KittenPickerScreen::m_hurry)
        .Optional("timeBeforeIntroduce", &KittenPickerScreen::m_timeBeforeIntroduce)
        .Optional("timeBetweenCats", &KittenPickerScreen::m_timeBetweenCats)
        .Method("_IntroduceCats", &KittenPickerScreen::_IntroduceCats)
        .Method("HurryIntroduction", &KittenPickerScreen::HurryIntroduction)
        .Method("SelectIndex", &KittenPickerScreen::SelectIndex)
        .Method("RevealKitten", &KittenPickerScreen::RevealKitten);
}

int KittenPickerScreen::GetPersonalityAnimIndex(int personalityID) {
    // The reveal poses a kitten the same way.
    return CatRevealScreen::GetPersonalityAnimIndex(personalityID);
}

// The flag and the blocking of touches change at once, while the fade takes 0.4 seconds: labels on
// their way out no longer take a tap. The earlier fade is killed first, or two tweens would pull
// the same alpha in different directions.
void KittenPickerScreen::SetShowLabels(bool show) {
    m_showLabels = show;
    m_labelTween.Kill();
    m_labels->SetBlocksRaycasts(show);
    m_labelTween = Tween::Alpha(m_labels, show ? 1.0f : 0.0f, 0.4f);
}

void KittenPickerScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    m_labels->SetAlpha(0);
    m_labels->SetBlocksRaycasts(false);
    m_showLabels = false;
    m_choosing = false;
    m_kittenCatCustomIDs = BalancingManager::Settings().NUF.GetKittenPickerOptions();
    // Without options there is nothing to introduce or select, so the screen logs the error and
    // leaves instead of holding the player on an empty stage.
    if (m_kittenCatCustomIDs.empty()) {
        Log::Error(LogID::BALANCING, "Settings.CurrentVersion.NUF.KittenPickerOptions is NULL, cannot pick a kitten");
        StartRoutine(BackToSanctuary());
        return;
    }
    // The shorter of the two lists sets the number of kittens: with three agents and two IDs, only
    // agents 0 and 1 are set up. The introduction loops use the same bound.
    for (size_t i = 0; i < m_catAgents.size() && i < m_kittenCatCustomIDs.size(); ++i) {
        const std::string& id = m_kittenCatCustomIDs[i];
        const auto row = BalancingManager::Get<CatCustomBalancingData>().GetData(id);
        if (!row) {
            Log::Error(LogID::BALANCING, "Cannot find a cat custom for ID {0}", id);
            continue;
        }
        const auto cat = CatData::FromCustom(*row);
        CatAgent& agent = *m_catAgents[i];
        agent.Initialise(cat);
        agent.SetCanPet(true);
        // Hidden until WakeKitten shows it; being active is also the mark by which WakeKitten
        // knows a kitten that is already introduced.
        agent.Object().SetActive(false);
        if (const auto animator = agent.GetAnimator()) {
            // Entry 5 of the gene IDs is passed on as the personality ID, so this line depends on
            // the order in which GetGeneIds lists them.
            animator->SetInteger("idle_variation", GetPersonalityAnimIndex(cat->GetGeneIds()[5]));
        }
        // There may be fewer composites than agents; a kitten beyond their number simply goes
        // without one.
        if (i < m_catComposites.size()) m_catComposites[i]->Show(cat, false);
    }
    _IntroduceCats();
}

// The wait of one frame lets OnViewEnter return before the next transition is asked for.
Routine KittenPickerScreen::BackToSanctuary() {
    co_await NextFrame();
    Trigger("GoToSanctuary");
}

void KittenPickerScreen::_IntroduceCats() {
    // Ends an introduction that is still running, so that a repeated call does not leave two
    // routines that would each finish and raise the word.
    StopRoutine(m_introduction);
    if (m_hurry) m_hurry->SetActive(true);
    m_introduction = StartRoutine(IntroduceCatsRoutine());
}

void KittenPickerScreen::HurryIntroduction() {
    // Both flags are needed: labels on show mean that the introduction is over, but a selection
    // hides them again, and then only m_choosing tells that there is nothing left to hurry.
    if (m_showLabels || m_choosing) return;
    // The routine is stopped before the rest is done here, or it would later reach
    // FinishIntroduction a second time.
    StopRoutine(m_introduction);
    m_introduction = {};
    for (size_t i = 0; i < m_catAgents.size() && i < m_kittenCatCustomIDs.size(); ++i) WakeKitten(i);
    FinishIntroduction();
}

void KittenPickerScreen::WakeKitten(size_t index) {
    CatAgent& agent = *m_catAgents[index];
    // Makes the call repeatable: a kitten already awake does not restart its idle when the
    // introduction is hurried, and an agent without cat data stays hidden.
    if (agent.Object().IsActiveSelf() || !agent.Data()) return;
    agent.Object().SetActive(true);
    agent.PlayPersonalityIdle();
}

// The timed and the hurried introduction both end here, so whatever waits for the word hears it
// either way.
void KittenPickerScreen::FinishIntroduction() {
    if (m_hurry) m_hurry->SetActive(false);
    SetShowLabels(true);
    RaiseWord("KittenPicker.IntroduceCats.Finished");
}

// With 1 second before, 0.5 between and three kittens, they wake at 1, 1.5 and 2 seconds, and the
// labels come at 3.5: the last kitten gets its gap too, then the opening wait is repeated.
Routine KittenPickerScreen::IntroduceCatsRoutine() {
    co_await WaitSeconds(m_timeBeforeIntroduce);
    for (size_t i = 0; i < m_catAgents.size() && i < m_kittenCatCustomIDs.size(); ++i) {
        WakeKitten(i);
        co_await WaitSeconds(m_timeBetweenCats);
    }
    co_await WaitSeconds(m_timeBeforeIntroduce);
    FinishIntroduction();
}

void KittenPickerScreen::SelectIndex(int index) {
    if (m_choosing || index < 0 || index >= static_cast<int>(m_kittenCatCustomIDs.size())) return;
    // Set before the routine starts, so that a second tap cannot send another request. It is
    // cleared when the server grants nothing, and stays set after a success until the screen is
    // entered again.
    m_choosing = true;
    // Runs on the shared manager and not on this screen, so the request is followed to its end
    // even if the screen goes away; the routine therefore checks its handle after waiting.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(SelectIndexRoutine(index));
}

Routine KittenPickerScreen::SelectIndexRoutine(int index) {
    const Handle<KittenPickerScreen> self = this;
    SetShowLabels(false);
    const std::string customID = m_kittenCatCustomIDs[index];
    auto operation = VOSK::Online::GetService<VOSK::Online::VOSKNUFService>()->SelectStartingKitten(customID);
    {
        // The scope covers the wait alone: input comes back as the block ends, before the answer
        // is looked at, and so on success and failure alike.
        EnableInputScope scope(false, "KittenPickerScreen SelectCatFromIndex", false, 0.5f);
        co_await WaitUntil([operation] { return !operation || operation->IsComplete(); });
    }
    co_await NextFrame();
    if (!self) co_return;
    // A missing operation counts as -1, the same as a refusal, so both take the path below that
    // offers the choice again.
    const int catID = operation ? operation->Data() : -1;
    if (catID < 0) {
        // Nothing was granted: the player stays here and may choose again.
        m_choosing = false;
        SetShowLabels(true);
        co_return;
    }
    // Kept for RevealKittenRoutine, which is started by a separate call and finds the cat by this
    // ID.
    m_chosenCatID = catID;
    // The server may name a kitten chosen before, on another device: that one is the player's, and goes by its name.
    const auto& user = GameContext::Instance()->VOSKUser;
    const CatPtr granted = user ? user->GetCat(catID) : nullptr;
    // When the granted cat is not found among the user's cats, the name comes from the kitten that
    // was tapped.
    const CatPtr named = granted ? granted : m_catAgents[index]->Data();
    if (const auto tokens = StringReplacementManager::Get(); tokens && named) {
        tokens->RegisterStringReplacement(StringReplacementManager::NUF_PICKED_KITTEN_NAME, named->Name());
    }
    // The tutorial welcomes the kitten before it shows it: the reveal waits for its call.
    RaiseWord("KittenPicker.CatChosen");
}

void KittenPickerScreen::RevealKitten() {
    CoroutineManager::Instance()->RegisterScheduledEnumerator(RevealKittenRoutine());
}

// The parameters are shared with the reveal screen: this routine keeps hold of them and polls
// ReadyToExitScreen, then reads the chosen name from them. This screen may be destroyed during any
// of the waits, so its members are used only after a check of the handle.
Routine KittenPickerScreen::RevealKittenRoutine() {
    const Handle<KittenPickerScreen> self = this;
    const auto& user = GameContext::Instance()->VOSKUser;
    const CatPtr cat = user ? user->GetCat(m_chosenCatID) : nullptr;
    if (!cat) {
        Log::Error(LogID::NUF, "The chosen kitten {0} is not among the player's cats", m_chosenCatID);
        if (self) Trigger("GoToSanctuary");
        co_return;
    }
    auto params = std::make_shared<CatRevealScreenParams>(cat, false);
    params->ShowNewGeneFlow = false;
    FlowManager::Instance()->Trigger("GoToCatReveal", params);
    // The kittens are put away only once the transition is over, or they would vanish while it is
    // still running.
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    if (self) {
        for (const auto& agent : m_catAgents) agent->Object().SetActive(false);
        for (const auto& object : m_disableWhenComplete) object->SetActive(false);
    }
    co_await WaitUntil([params] { return params->ReadyToExitScreen; });
    // The HUD stays away until the tutorial brings it back at home.
    if (const auto frame = AGameView::Frame()) frame->PlayOutroAnimManual();
    // An empty name means that the kitten keeps its own, and no request is made. Otherwise the
    // rename is awaited before the reveal closes.
    if (!params->SelectedName.empty()) {
        co_await VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->RenameCat(cat->ID(), params->SelectedName);
    }
    CatRevealScreen::CloseOpenReveal();
    // Lets the closing of the reveal finish before the next transition is triggered.
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    if (self) self->Trigger("GoToSanctuary");
}

void NUFPhotoSubmitScreen::Describe(Type<NUFPhotoSubmitScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("image", &NUFPhotoSubmitScreen::m_image)
        .Required("likes", &NUFPhotoSubmitScreen::m_likes)
        .Required("likesText", &NUFPhotoSubmitScreen::m_likesText)
        .Method("OnContinuePressed", &NUFPhotoSubmitScreen::OnContinuePressed);
}

void NUFPhotoSubmitScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    m_leaving = false;
    // Cleared before the parameters are checked, so that a picture or likes from an earlier visit
    // do not show when this one has no photo.
    m_image->SetTexture(nullptr);
    m_image->Object().SetActive(false);
    m_likes->SetActive(false);
    // Without a photo there is nothing to show or keep; Continue still leads on.
    const auto params = std::dynamic_pointer_cast<PhotoSubmitScreen::EnterParams>(viewEnterParams);
    if (!params || !params->PhotoData) {
        Log::Warning(LogID::NUF, "The first photo's screen was opened without a photo");
        return;
    }
    // The two routines run independently: the picture does not wait for the server, nor the
    // submission for the render.
    StartRoutine(ImageRoutine(viewEnterParams));
    StartRoutine(KeepPhotoRoutine(viewEnterParams));
}

// The parameters are taken by value, which keeps them alive across the wait. The static cast
// relies on OnViewEnter having checked their type and their photo.
Routine NUFPhotoSubmitScreen::ImageRoutine(ViewParams viewParams) {
    const auto params = std::static_pointer_cast<PhotoSubmitScreen::EnterParams>(viewParams);
    std::shared_ptr<Texture> picture;
    if (PhotoFeedGenerator* renderer = PhotoFeedGenerator::Instance()) {
        picture = co_await renderer->RenderPhoto(params->PhotoData, true);
    }
    // The edit screen's own shot stands in for a render that failed.
    if (!picture) picture = params->PhotoTexture;
    m_image->SetTexture(picture);
    // With neither a render nor a shot the image stays hidden.
    m_image->Object().SetActive(picture != nullptr);
}

// Handed in as a photo without a task: the server keeps it and scores it by the player's cats in it.
Routine NUFPhotoSubmitScreen::KeepPhotoRoutine(ViewParams viewParams) {
    const auto params = std::static_pointer_cast<PhotoSubmitScreen::EnterParams>(viewParams);
    const int photoID = co_await VOSK::Online::GetService<VOSK::Online::VOSKPhotoService>()->SubmitPhoto(
        params->PhotoData->ToJson(), "");
    const auto& photos = GameContext::Instance()->PhotoManager;
    // The likes come from the photo manager, not from the submission's result, and are read after
    // it. A negative photo ID or count leaves them hidden, whereas 0 likes are shown.
    if (photoID < 0 || !photos || photos->PhotoLikes() < 0) co_return;
    m_likesText->SetText("submit.tag_likes", photos->PhotoLikes());
    m_likes->SetActive(true);
}

void NUFPhotoSubmitScreen::PerformCustomBackBehaviour() {
    OnContinuePressed();
}

void NUFPhotoSubmitScreen::OnContinuePressed() {
    // Only the first press or back action counts until the screen is entered again. It waits for
    // neither routine, so the player can go on while the photo is still being handed in.
    if (std::exchange(m_leaving, true)) return;
    Trigger("GoToSagaMap");
}
