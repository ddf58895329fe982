/*
 * Runs the new-user flow on top of the base tutorial manager. OnCreate publishes the manager in
 * the game context, OnFirstFrame makes the save system and loads the tutorials' states, and
 * Initialise later activates them. Reset and RestoreSaveState load the states again through the
 * same save system. Every update also looks after the tutorial views, which are loaded when a
 * tutorial is first under way.
 */
#include "game/tutorial/NUFManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/hud/badges/Badges.h"
#include "game/model/VOSKUser.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "game/tutorial/DebugNUFService.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/VOSKTutorialSaveSystem.h"
#include "game/tutorial/overlay/VOSKTutorialViewController.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(NUFManager)

namespace {

// Read once, in OnFirstFrame, so it has to be set before the manager's first frame to have an
// effect.
Resettable<bool> s_skipForNewPlayers;

}  // namespace

void NUFManager::Describe(Type<NUFManager>& type) {
    type.Base<TutorialManager>().Required("tutorialData", &NUFManager::m_tutorialData);
}

NUFManager* NUFManager::Get() {
    // Instance is asked for only when a manager exists; the cast then gives null if that manager
    // is of another class.
    if (!TutorialManager::Exists()) return nullptr;
    return dynamic_cast<NUFManager*>(TutorialManager::Instance().Get());
}

bool NUFManager::IsNUFComplete() {
    return IsFlowComplete();
}

bool NUFManager::IsNewUserFlowFinished() const {
    return IsTutorialFinished(std::string(EndTutorial));
}

bool NUFManager::IsFocusingTouches() const {
    const auto view = Ombrel::Tutorial::VOSKTutorialViewController::Get();
    // Without a view there is no hit area, and the answer is then false.
    const auto& hitArea = view ? view->NUFHitArea() : nullptr;
    return hitArea && hitArea->IsActiveAndEnabled();
}

bool NUFManager::IsInitialised() {
    const NUFManager* manager = Get();
    return manager && manager->m_initialised;
}

void NUFManager::SetSkipForNewPlayers(bool skip) {
    *s_skipForNewPlayers = skip;
}

void NUFManager::OnCreate() {
    TutorialManager::OnCreate();
    GameContext::Instance()->Tutorial = this;
    VOSKUser::OnMigrationFlags().Subscribe(this, [this](const VOSKUser::MigrationFlags& flags) {
        // Only the manager that is the current instance acts on the flags.
        if (!flags.SkipLinearNUF || Get() != this) return;
        ResetTutorial("Skip_Linear_NUF");
        // The end tutorial is reset as well because IsNewUserFlowFinished goes by it. Load follows
        // both resets so that it works from what they leave.
        ResetTutorial(std::string(EndTutorial));
        Load();
    });
}

void NUFManager::OnFirstFrame() {
    TutorialManager::OnFirstFrame();
    // Must exist before Initialise below, which gets a bare pointer to it; this object keeps the
    // ownership.
    m_saveSystem = std::make_unique<VOSKTutorialSaveSystem>();
    TutorialManager::Initialise(m_tutorialData, m_saveSystem.get());
    Load();
    // A player is new as long as the profile has no entry at all for the end tutorial. A stored 0
    // already counts as a known player, and nothing is skipped.
    if (*s_skipForNewPlayers && !PlayerProfile::HasKey(VOSKTutorialSaveSystem::GetKey(EndTutorial))) {
        Log::Info(LogID::NUF, "Skipping the new-user flow for a new player");
        Skip();
        PlayerProfile::SetInt(PlayerPrefKeys::NUF_FINISHED_OR_SKIPPED_INTRO_CINEMATIC, 1);
        PlayerProfile::Save();
    }
    if (const auto flow = FlowManager::Instance()) flow->OnTrigger.Subscribe(this, &NUFManager::OnTrigger);
}

void NUFManager::OnUpdate() {
    TutorialManager::OnUpdate();
    // A tutorial's first dialogue and focus then open without waiting for their scenes.
    if (!m_viewsLoaded && IsInTutorial()) {
        // Set before loading, so the views are requested once and not on every frame; Reset clears
        // it.
        m_viewsLoaded = true;
        TutorialViews::LoadAll();
    }
    TutorialViews::StandAsideForSettings();
}

void NUFManager::OnDestroy() {
    TutorialManager::OnDestroy();
}

void NUFManager::Initialise() {
    Activate();
    m_initialised = true;
}

// Goes through the same steps as the first frame and Initialise together, but keeps the save
// system, and with it the states it remembers.
void NUFManager::Reset() {
    if (const auto view = Ombrel::Tutorial::VOSKTutorialViewController::Get()) view->NUFHitArea()->Hide();
    TutorialManager::Initialise(m_tutorialData, m_saveSystem.get());
    Load();
    Activate();
    m_initialised = true;
    // The reboot's phase change has unloaded them.
    m_viewsLoaded = false;
}

bool NUFManager::VerifyNUFSkip() {
    if (!m_tutorialData || !m_saveSystem) return false;
    for (const auto& tutorial : m_tutorialData->AllTutorials()) {
        // Asking also records the tutorial's state in the save system's memory, so this call can
        // add entries to the line that GetSaveState returns.
        if (!m_saveSystem->IsTutorialCompleted(tutorial->TutorialId())) return true;
    }
    return false;
}

std::string NUFManager::GetSaveState() const {
    return m_saveSystem ? m_saveSystem->EncodeCashe() : "";
}

void NUFManager::RestoreSaveState(const std::string& text) {
    if (text.empty() || !m_saveSystem) return;
    // The tutorials are stopped while their stored states change beneath them, and start again
    // afterwards only if they were running before.
    const bool wasActive = Deactivate();
    m_saveSystem->DecodeCashe(text);
    Load();
    if (wasActive) Activate();
}

Routine NUFManager::SkipNuf() {
    Skip();
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugNUFService>()->SkipNUF("ALL");
    // The wait goes on while there is no flow manager, no current screen, a different screen, or a
    // transition under way.
    co_await WaitWhile([] {
        const auto flow = FlowManager::Instance();
        return !flow || !flow->CurrentScreen() || flow->CurrentScreen()->ViewName() != "SanctuaryScreen" ||
               flow->IsTransitioning();
    });
    // Fetched after the waits, so that the room manager and the 3D screen are the ones present
    // now; either may be absent.
    const auto& context = *GameContext::Instance();
    if (context.RoomManager) context.RoomManager->RoomSetupChanged();
    if (context.Sanctuary3DScreen) context.Sanctuary3DScreen->RespawnSanctuary();
}

// Whether another listener consumed the trigger makes no difference. Outside a running tutorial
// nothing happens.
void NUFManager::OnTrigger(const std::string& trigger, bool /*consumed*/) {
    if ((trigger == "DynamicOptionsPopup" || trigger == "GoToSettings") && IsTutorialRunning()) {
        SetForceNextRefreshFrame(true);
    }
}
