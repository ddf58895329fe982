/*
 * Runs the debug menu popup, which stays only in QA mode: otherwise it hides and unloads itself on
 * the first frame. In QA mode it publishes itself as the instance, builds a button for each debug
 * page and shows one sub menu at a time. The buttons reach their methods through the names bound
 * in Describe, and those methods call the game's managers directly or start a routine for work
 * that has to wait. Clearing the profile and randomising the sanctuary need a second tap during a
 * countdown, and the handle of the countdown routine serves as the armed state.
 */
#include "game/debug/DebugMenuPopup.h"

#include <cmath>

#include "device/IClipboard.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/RemoteConfigManager.h"
#include "game/app/input/EnableInputScope.h"
#include "game/app/input/InputManager.h"
#include "game/app/loading/LoadingSpinnerPopup.h"
#include "game/balancing/BalancingManager.h"
#include "game/boot/RebootScreen.h"
#include "game/cloud/VOSKCloudSaveHelper.h"
#include "game/debug/DebugPage.h"
#include "game/debug/QAMode.h"
#include "game/debug/SoakTestManager.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "lib/backend/core/identity/User.h"
#include "lib/cloudsave/CloudSave.h"
#include "lib/core/platform/Parameters.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(DebugConfirmationPopup)
VELMORA_TYPE(DebugMenuPopup)

namespace {

// Set by OnCreate in QA mode only, so Instance() gives an empty handle in a player's game and
// callers have to test it.
Resettable<Handle<DebugMenuPopup>> s_instance;

constexpr float SecondTapSeconds = 3;

// An empty handle and a finished routine both count as not running, so a handle left over from an
// earlier countdown doesn't arm a button.
bool IsRunning(const RoutineHandle& routine) {
    return routine && !routine->IsComplete();
}

std::optional<int64_t> SignedInSolvaneID() {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    // Gives no id until the online services are ready and a user is present; the header then keeps
    // the text it had.
    if (!online || !online->Ready() || !online->SolvaneUser()) return std::nullopt;
    return online->SolvaneUser()->SolvaneID;
}

/// Blocks input and gives it back within one step: it changes nothing.
Routine ResetBreedingTimerRoutine() {
    const EnableInputScope block(false, "ResetBreedingTimer", false, 0.5f);
    co_return;
}

}  // namespace

void DebugConfirmationPopup::Describe(Type<DebugConfirmationPopup>& type) {
    type.Required("text", &DebugConfirmationPopup::m_text)
        .Method("OnCancelPressed", &DebugConfirmationPopup::OnCancelPressed)
        .Method("OnYesPressed", &DebugConfirmationPopup::OnYesPressed);
}

// There is a single dialog: showing it again before an answer replaces both the text and the
// pending action.
void DebugConfirmationPopup::Show(std::string text, std::function<void()> onYes) {
    m_text->SetText(std::move(text));
    m_onYes = std::move(onYes);
    Object().SetActive(true);
}

void DebugConfirmationPopup::Hide() {
    Object().SetActive(false);
}

void DebugConfirmationPopup::OnYesPressed() {
    Hide();
    // The action is moved out before it runs. It can therefore open the dialog again with a new
    // action without losing that one, and a second press finds nothing to repeat.
    if (const auto onYes = std::exchange(m_onYes, nullptr)) onYes();
}

// The strings are the names by which fields and methods are bound, so they have to change together
// with whatever refers to them. Of the optional fields, m_pages and the entries of m_firstPageTabs
// are tested before use; required ones such as m_menu are used without a test.
void DebugMenuPopup::Describe(Type<DebugMenuPopup>& type) {
    type.Base<UIPopup>()
        .Required("menu", &DebugMenuPopup::m_menu)
        .Required("solvaneIDText", &DebugMenuPopup::m_solvaneIDText)
        .Required("versionInfoText", &DebugMenuPopup::m_versionInfoText)
        .Required("abVersionsText", &DebugMenuPopup::m_abVersionsText)
        .Optional("nufStepText", &DebugMenuPopup::m_nufStepText)
        .Required("clearProfileButtonText", &DebugMenuPopup::m_clearProfileButtonText)
        .Required("randomiseSanctuaryButtonText", &DebugMenuPopup::m_randomiseSanctuaryButtonText)
        .Optional("debugLocalisationText", &DebugMenuPopup::m_debugLocalisationText)
        .Required("profileClearedUI", &DebugMenuPopup::m_profileClearedUI)
        .Required("snapshotLoadedUI", &DebugMenuPopup::m_snapshotLoadedUI)
        .Required("confirmationPopup", &DebugMenuPopup::m_confirmationPopup)
        .Optional("subMenus", &DebugMenuPopup::m_subMenus)
        .Optional("pages", &DebugMenuPopup::m_pages)
        .Required("pageButtonTemplate", &DebugMenuPopup::m_pageButtonTemplate)
        .Optional("firstPageTabs", &DebugMenuPopup::m_firstPageTabs)
        .Method("SetCurrentDebugMenu", &DebugMenuPopup::SetCurrentDebugMenu)
        .Method("ShowFirstPageTab", &DebugMenuPopup::ShowFirstPageTab)
        .Method("CloseDebug", &DebugMenuPopup::CloseDebug)
        .Method("CopySolvaneID", &DebugMenuPopup::CopySolvaneID)
        .Method("GoToPhotoFeed", &DebugMenuPopup::GoToPhotoFeed)
        .Method("Reboot", &DebugMenuPopup::Reboot)
        .Method("ForceCloudSave", &DebugMenuPopup::ForceCloudSave)
        .Method("LoadCloudSave", &DebugMenuPopup::LoadCloudSave)
        .Method("PickCloudSave", &DebugMenuPopup::PickCloudSave)
        .Method("DeleteCloudSave", &DebugMenuPopup::DeleteCloudSave)
        .Method("GetServerCloudData", &DebugMenuPopup::GetServerCloudData)
        .Method("ResetBalancingCache", &DebugMenuPopup::ResetBalancingCache)
        .Method("ClearProfile", &DebugMenuPopup::ClearProfile)
        .Method("RandomiseSanctuary", &DebugMenuPopup::RandomiseSanctuary)
        .Method("ResetBreedingTimer", &DebugMenuPopup::ResetBreedingTimer)
        .Method("StartSoakTest", &DebugMenuPopup::StartSoakTest)
        .Method("SkipBreedingOnClick", &DebugMenuPopup::SkipBreedingOnClick)
        .Method("PopulationLimitIncrementOnClick", &DebugMenuPopup::PopulationLimitIncrementOnClick)
        .Method("PopulationLimitMaxOnClick", &DebugMenuPopup::PopulationLimitMaxOnClick)
        .Method("TogglePanZoom", &DebugMenuPopup::TogglePanZoom)
        .Method("_ShuffleCats", &DebugMenuPopup::_ShuffleCats)
        .Method("_ResetFirstTimeCatPropInteractionAnimation",
                &DebugMenuPopup::_ResetFirstTimeCatPropInteractionAnimation)
        .Method("SkipBuildingOnClick", &DebugMenuPopup::SkipBuildingOnClick)
        .Method("LaunchRateGame", &DebugMenuPopup::LaunchRateGame)
        .Method("ToggleFPSDebug", &DebugMenuPopup::ToggleFPSDebug)
        .Method("ToggleLanguageDebug", &DebugMenuPopup::ToggleLanguageDebug)
        .Method("_ToggleDebugLocalisation", &DebugMenuPopup::_ToggleDebugLocalisation)
        .Method("UpdateDebugLocalisation", &DebugMenuPopup::UpdateDebugLocalisation);
}

Handle<DebugMenuPopup> DebugMenuPopup::Instance() {
    return *s_instance;
}

void DebugMenuPopup::OnCreate() {
    UIPopup::OnCreate();
    m_menu->SetActive(false);
    m_profileClearedUI->SetActive(false);
    m_snapshotLoadedUI->SetActive(false);
    m_confirmationPopup->Hide();
    // Sub menus listed explicitly take precedence; the children of m_pages only fill an empty
    // list. This has to happen before BuildPageButtons, which walks the list.
    if (m_subMenus.empty() && m_pages) m_subMenus = m_pages->Children();
    if (!QAMode::IsOn()) return;
    *s_instance = this;
    BuildPageButtons();
}

void DebugMenuPopup::OnFirstFrame() {
    UIPopup::OnFirstFrame();
    if (QAMode::IsOn()) return;
    // A player's game has no debug menu.
    Object().SetActive(false);
    // The popup may be created without a flow manager; it is then merely hidden.
    if (const auto flow = FlowManager::Instance()) (void)flow->UnloadPopup(this);
}

void DebugMenuPopup::BuildPageButtons() {
    m_pageButtonTemplate->Object().SetActive(false);
    // Starts at 1 because entry 0 is the page that Open shows, and it gets no button of its own.
    for (int index = 1; index < std::ssize(m_subMenus); ++index) {
        const auto page = m_subMenus[index]->GetComponent<DebugPage>();
        // Entries without a DebugPage get no button, yet the others keep their list position: if
        // entry 2 has none, the buttons for 1 and 3 still open 1 and 3.
        if (!page) continue;
        const auto button = Instantiate(m_pageButtonTemplate, m_pageButtonTemplate->Object().Parent());
        button->Object().SetName(m_subMenus[index]->Name() + "Button");
        // The new button has not been activated yet, so the search has to include inactive objects
        // to find its label.
        if (const auto label = button->GetComponentInChildren<LocaliseSmartText>(Inactive::Include))
            label->SetKey(page->Title());
        // The index is captured by value; a reference to the loop variable would be dangling by
        // the time the button is pressed.
        button->OnClick.Subscribe(this, std::function<void()>([this, index] { SetCurrentDebugMenu(index); }));
        button->Object().SetActive(true);
    }
}

void DebugMenuPopup::Open() {
    m_menu->SetActive(true);
    SetCurrentDebugMenu(0);
}

// Each text depends on its own source, and one whose source is absent is left as it was. Since
// every page change comes through here, an id that became available in the meantime appears with
// the next page.
void DebugMenuPopup::RefreshHeaderText() {
    if (const auto id = SignedInSolvaneID()) m_solvaneIDText->SetText(Format("SolvaneID: {0}", *id));
    m_versionInfoText->SetText(
        Format("v{0} ({1})", Ombrel::Core::Parameters::AppVersion(), Ombrel::Core::Parameters::BuildNumber()));
    if (const auto& remote = GameContext::Instance()->RemoteConfigManager)
        m_abVersionsText->SetText("AB Versions: " + remote->GetABVersionString());
}

void DebugMenuPopup::SetCurrentDebugMenu(int menuIndex) {
    RefreshHeaderText();
    // Exactly the matching entry is switched on, so an index outside the list hides them all.
    for (int index = 0; index < std::ssize(m_subMenus); ++index) m_subMenus[index]->SetActive(index == menuIndex);
}

void DebugMenuPopup::ShowFirstPageTab(int tab) {
    for (int index = 0; index < std::ssize(m_firstPageTabs); ++index)
        if (m_firstPageTabs[index]) m_firstPageTabs[index]->SetActive(index == tab);
}

void DebugMenuPopup::CloseDebug() {
    // Hides just the menu object. The popup itself stays active, so Open can bring the menu back.
    m_menu->SetActive(false);
    RestoreInputScope();
}

void DebugMenuPopup::RestoreInputScope() {
    // Input is set to what the input scopes currently evaluate to rather than simply switched on,
    // so that closing the menu doesn't override a block someone else still holds.
    if (InputManager::Exists()) InputManager::Instance()->EnableInput(EnableInputScope::EvaluateCurrentInputState());
    if (const auto spinner = LoadingSpinnerPopup::Instance()) spinner->Enable(false, 0);
}

void DebugMenuPopup::ShowConformationPopup(std::string text, std::function<void()> onYes) {
    m_confirmationPopup->Show(std::move(text), std::move(onYes));
}

void DebugMenuPopup::ShowSnapshotUI() {
    m_snapshotLoadedUI->SetActive(true);
    // Nothing here switches input on again; it stays off until something else sets it, as
    // RestoreInputScope does.
    if (InputManager::Exists()) InputManager::Instance()->EnableInput(false);
}

void DebugMenuPopup::CopySolvaneID() {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    if (online && online->SolvaneUser())
        Device::IClipboard::Current().SetText(Format("{0}", online->SolvaneUser()->SolvaneID));
}

void DebugMenuPopup::GoToPhotoFeed() {
    CloseDebug();
    FlowManager::Instance()->Trigger("GoToPhotoFeed");
}

void DebugMenuPopup::Reboot() {
    // Closed first, so that input and the spinner are put back before the flow leaves for the
    // reboot.
    CloseDebug();
    FlowManager::Instance()->Trigger("Reboot", std::make_shared<RebootScreen::EnterParams>(true, false));
}

void DebugMenuPopup::ForceCloudSave() {
    if (VOSKCloudSaveHelper::Exists()) VOSKCloudSaveHelper::Instance()->AttemptSaveNow(true);
}

void DebugMenuPopup::DeleteCloudSave() {
    if (VOSKCloudSaveHelper::Exists()) VOSKCloudSaveHelper::Instance()->DeleteCloudSaveData();
}

void DebugMenuPopup::LoadCloudSave() {
    StartRoutine(LoadCloudData());
}

void DebugMenuPopup::PickCloudSave() {
    if (Ombrel::CloudSave::CloudSaveManager::HasInstance()) {
        Ombrel::CloudSave::CloudSaveManager::Platform().ShowSaveSelectionUI();
    }
}

Routine DebugMenuPopup::LoadCloudData() {
    if (!Ombrel::CloudSave::CloudSaveManager::HasInstance()) co_return;
    // Loading has to be awaited, which is why the button's method only starts this routine and
    // returns at once.
    co_await Ombrel::CloudSave::CloudSaveManager::Platform().Load();
}

void DebugMenuPopup::GetServerCloudData() {
    StartRoutine(GetServerCloudDataRoutine());
}

Routine DebugMenuPopup::GetServerCloudDataRoutine() {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    if (!online || !online->SolvaneUser()) co_return;
    const auto identifier = co_await VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->GetIdentifier(
        online->SolvaneUser()->SolvaneID);
    // Without an identifier there is nothing to print, and the routine ends without a log entry.
    if (!identifier) co_return;
    std::string text;
    // Strings are printed bare and other values in their JSON form, so a text x and a number 3
    // appear as "a=x" and "b=3".
    for (const auto& [key, value] : *identifier)
        text += Format("{0}={1}\n", key, value.IsString() ? value.AsString() : value.Dump());
    Log::Info(LogID::CLOUD_SAVE, "GetServerCloudDataRoutine complete, data =\n{0}", text);
}

void DebugMenuPopup::ResetBalancingCache() {
    BalancingManager::Instance()->ResetBalancingCache();
}

void DebugMenuPopup::DeleteProfile() {
    // The tutorial is stopped before any data goes, so that none of its running routines acts on a
    // profile that is being erased.
    if (Ombrel::Tutorial::TutorialManager::Exists()) {
        const auto tutorial = Ombrel::Tutorial::TutorialManager::Instance();
        tutorial->Deactivate();
        tutorial->StopAllRoutines();
    }
    if (const auto& badges = GameContext::Instance()->BadgingManager) badges->ClearBadgeData();
    PlayerProfile::DeleteAll();
    // Saving straight after the deletion makes the emptied profile the stored one. DefaultSave is
    // a separate store and has to be erased by its own call.
    PlayerProfile::Save();
    Ombrel::Core::KVS::DefaultSave::Instance()->EraseAll(false);
}

// The first tap starts the countdown and a tap while it runs deletes the profile. With the 3
// second limit, a second tap after 2 seconds deletes, while one after 4 seconds finds the
// countdown finished and starts a new one.
void DebugMenuPopup::ClearProfile() {
    if (IsRunning(m_clearProfileCoroutine)) {
        // The countdown is stopped before the deletion, otherwise it would go on rewriting the
        // button's label.
        ResetClearProfileButton();
        DeleteProfile();
        // Everything running still holds the old player: only a new start is clean.
        m_profileClearedUI->SetActive(true);
        if (InputManager::Exists()) InputManager::Instance()->EnableInput(false);
        return;
    }
    m_clearProfileCoroutine = StartRoutine(ClearProfileCoroutine());
}

void DebugMenuPopup::ResetClearProfileButton() {
    m_clearProfileButtonText->SetText("Clear\nProfile");
    // The handle is emptied before the routine is stopped, so the button is disarmed in any case.
    // With an empty handle only the label is restored.
    if (const auto running = std::exchange(m_clearProfileCoroutine, {})) StopRoutine(running);
}

void DebugMenuPopup::ResetRandomiseSanctuaryButton() {
    m_randomiseSanctuaryButtonText->SetText("Randomise\nSanctuary");
    if (const auto running = std::exchange(m_randomiseSanctuaryCoroutine, {})) StopRoutine(running);
}

Routine DebugMenuPopup::ClearProfileCoroutine() {
    // The frame wait sits in the loop's step, so the label changes in the first pass, before a
    // frame has gone by.
    for (float remaining = SecondTapSeconds;; co_await NextFrame()) {
        remaining -= Clock::DeltaTime();
        if (remaining <= 0) {
            // Emptied before the reset, which would otherwise stop the very routine that is
            // calling it.
            m_clearProfileCoroutine = {};
            ResetClearProfileButton();
            co_return;
        }
        // Rounded up, so the label counts 3, 2, 1: 2.98 seconds left shows 3 and 0.4 shows 1. A 0
        // never appears, because the routine has left the loop by then.
        m_clearProfileButtonText->SetText(
            Format("Tap Again To Clear Profile\n{0}", static_cast<int>(std::ceil(remaining))));
    }
}

void DebugMenuPopup::RandomiseSanctuary() {
    if (IsRunning(m_randomiseSanctuaryCoroutine)) {
        ResetRandomiseSanctuaryButton();
        // The handle of the actual work is not kept: m_randomiseSanctuaryCoroutine stands for the
        // countdown alone, and the next tap starts a new countdown instead of counting as a
        // confirmation.
        StartRoutine(RandomiseSanctuaryCoroutine());
        return;
    }
    m_randomiseSanctuaryCoroutine = StartRoutine(RandomiseSanctuaryConfirmCoroutine());
}

Routine DebugMenuPopup::RandomiseSanctuaryConfirmCoroutine() {
    for (float remaining = SecondTapSeconds;; co_await NextFrame()) {
        remaining -= Clock::DeltaTime();
        if (remaining <= 0) {
            // Emptied first, as in ClearProfileCoroutine, so that the reset restores the label
            // without stopping its caller.
            m_randomiseSanctuaryCoroutine = {};
            ResetRandomiseSanctuaryButton();
            co_return;
        }
        m_randomiseSanctuaryButtonText->SetText(
            Format("Tap Again To Randomise Sanctuary\n{0}", static_cast<int>(std::ceil(remaining))));
    }
}

Routine DebugMenuPopup::RandomiseSanctuaryCoroutine() {
    // Lives as long as the routine, so input stays blocked through the server call and the
    // respawn. It is created before CloseDebug, which evaluates the input state anew and would
    // otherwise do so without this block.
    const EnableInputScope block(false, "Randomise Sanctuary", true, 0);
    CloseDebug();
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugSanctuaryService>()->RandomiseSanctuary();
    // Looked up only after the server call, since the screen may have come or gone during the
    // wait; without one there is nothing to respawn.
    if (const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen) sanctuary->RespawnSanctuary();
}

void DebugMenuPopup::StartSoakTest() {
    // The menu is put away first, so that the soak test doesn't begin with it open. This happens
    // even when there is no SoakTestManager to start.
    CloseDebug();
    if (const auto soak = SoakTestManager::Instance()) soak->Init();
}

void DebugMenuPopup::ResetBreedingTimer() {
    // Handed to CoroutineManager, unlike the other routines here, which the popup starts itself.
    CoroutineManager::Instance()->RegisterScheduledEnumerator(ResetBreedingTimerRoutine());
}
