/*
 * Moves the loading bar, the status line and the ID and version labels while a start-up screen
 * runs its steps, and ends by triggering the sanctuary. A derived screen announces progress
 * through BeginStage and records finished steps in shared flags, which AllLoginStepsComplete
 * combines. The coroutines are pieces for the derived screen to run in its own order: the A/B
 * request waits for the Solvane login flag, and LoadGameCoroutine belongs last because it leaves
 * the screen.
 */
#include "game/boot/BaseBootScreen.h"

#include "device/IScreenSleep.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/RemoteConfigManager.h"
#include "game/app/helpers/ProgressBar.h"
#include "game/cloud/VOSKCloudSaveHelper.h"
#include "game/cloud/VOSKNotificationManager.h"
#include "lib/core/platform/Parameters.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

void BaseBootScreen::Describe(Type<BaseBootScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("solvaneID", &BaseBootScreen::m_solvaneID)
        .Required("progressBar", &BaseBootScreen::m_progressBar)
        .Required("versionInfo", &BaseBootScreen::m_versionInfo)
        .Required("abVersionDebugText", &BaseBootScreen::m_abVersionDebugText)
        .Required("statusText", &BaseBootScreen::m_statusText);
}

void BaseBootScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    m_versionInfo->Object().SetActive(false);
    m_progressBar->SetProgress(0);
}

void BaseBootScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    m_versionInfo->SetText(Ombrel::Core::Parameters::GetFormattedVersionString());
    m_versionInfo->Object().SetActive(true);
    // Stopped before the reset, since a tween still running from an earlier visit would overwrite
    // the zero.
    m_tween.Kill();
    m_progressBar->SetProgress(0);
}

// The enum's position sets the target: RemoteConfigQuery is 6 and Ready is 9, so the bar heads for
// about 0.67. Ready must stay the last value or a target could pass 1, and a stage added in
// between shifts the others.
void BaseBootScreen::SetLoadingStage(LoadingStage stage) {
    m_tween.Kill(true);
    const float target = static_cast<float>(stage) / static_cast<float>(LoadingStage::Ready);
    m_tween = Tween::Value(this, m_progressBar->Progress(), target, TWEEN_TIME,
                           [this](float progress) { m_progressBar->SetProgress(progress); });
}

bool BaseBootScreen::AllLoginStepsComplete() const {
    return m_initBundleManagerComplete && m_loadAssetBundlesComplete && m_setupAudioLocalisationComplete &&
           m_solvaneLoginComplete && m_loadSnapshotComplete && m_adServicesComplete && m_abLoginComplete &&
           m_serverLoginComplete;
}

void BaseBootScreen::SetStatus(std::string key) {
    m_statusText->SetKey(std::move(key));
}

// Steps that run side by side share one bar and one status line, so the latest caller decides what
// both show.
void BaseBootScreen::BeginStage(LoadingStage stage, std::string statusKey) {
    SetLoadingStage(stage);
    SetStatus(std::move(statusKey));
}

// Hides the label while no ID is stored; ShowID brings it back once a login has the 64-bit value.
void BaseBootScreen::ShowStoredID() {
    m_solvaneID->Object().SetActive(PlayerProfile::HasKey(PlayerPrefKeys::USER_SOLVANE_ID));
    m_solvaneID->SetText("boot.solvane_id", PlayerProfile::GetInt(PlayerPrefKeys::USER_SOLVANE_ID));
}

void BaseBootScreen::ShowID(int64_t solvaneID) {
    m_solvaneID->Object().SetActive(true);
    m_solvaneID->SetText("boot.solvane_id", solvaneID);
}

void BaseBootScreen::SetABText(const std::string& versions) {
    m_abVersionDebugText->SetText("AB Versions: " + versions);
}

Routine BaseBootScreen::ABLoginCoroutine() {
    constexpr double RemoteConfigSeconds = 10;
    co_await WaitUntil([this] { return m_solvaneLoginComplete; });
    BeginStage(LoadingStage::RemoteConfigQuery, "boot.remote_config_query");
    Log::Info(LogID::REMOTE_CONFIG, "beginning remote config request");

    const auto manager = GameContext::Instance()->RemoteConfigManager;
    const double start = Clock::RealSeconds();
    manager->RequestRemoteConfig(std::to_string(PlayerProfile::GetInt(PlayerPrefKeys::USER_SOLVANE_ID)));
    // The limit runs on real time: for a request made at second 100, the wait ends once the clock
    // passes 110, answer or not.
    co_await WaitUntil([=] { return manager->Complete() || Clock::RealSeconds() > start + RemoteConfigSeconds; });
    // After giving up, the version text below is whatever the manager holds at that moment.
    if (!manager->Complete()) manager->Abort();

    Log::Info(LogID::REMOTE_CONFIG, "Remote config took {0:0.00}s, Versions {1}", Clock::RealSeconds() - start,
              manager->GetABVersionString());
    SetABText(manager->GetABVersionString());
    m_abLoginComplete = true;
}

Routine BaseBootScreen::CloudSaveCoroutine() {
    BeginStage(LoadingStage::CloudSave, "boot.cloudsave");
    Log::Info(LogID::CLOUD_SAVE, "VOSKCloudSaveHelper.Instance.Initialise START");
    // Without a helper the step simply passes, and one that is already initialised is not started
    // again.
    if (VOSKCloudSaveHelper::Exists()) {
        const auto helper = VOSKCloudSaveHelper::Instance();
        if (!helper->IsInitialised()) co_await helper->Initialise();
    }
    Log::Info(LogID::CLOUD_SAVE, "VOSKCloudSaveHelper.Instance.Initialise COMPLETE");
}

Routine BaseBootScreen::LoadGameCoroutine() {
    BeginStage(LoadingStage::Ready, "boot.loading_game");
    Log::Info(LogID::NOTIFICATIONS, "Calling VOSKNotificationManager.Instance.Initialise()");
    VOSKNotificationManager::Instance()->Initialise();
    // Ends the no-sleep setting that BootScreen makes when its boot begins.
    Device::IScreenSleep::Current().SetTimeout(Device::IScreenSleep::SystemSetting);
    // BeginStage has just started a three-second tween towards 1; finishing it here fills the bar
    // before the screen leaves.
    m_tween.Kill(true);
    Log::Info(LogID::CORE, "BootCoroutine: Complete. Going to Sanctuary");

    // A popup that is just closing would swallow the trigger, and the game would stay here for good.
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    Trigger("GoToSanctuary");
}
