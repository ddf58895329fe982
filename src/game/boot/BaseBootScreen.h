#pragma once

#include "engine/async/Tween.h"
#include "game/app/views/VOSKUIScreen.h"

class ProgressBar;
namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
}  // namespace Ombrel::UI

enum class LoadingStage {
    Start,
    InitialiseCrashReporting,
    LoadingAssetBundles,
    Localisation,
    Audio,
    LoggingInToSolvane,
    RemoteConfigQuery,
    LoggingInToVOSK,
    CloudSave,
    Ready,
};

/// What the boot and the soft reboot share: the bar of loading stages with its texts, and the hand-over to the
/// sanctuary.
class BaseBootScreen : public VOSKUIScreen {
public:
    static constexpr float TWEEN_TIME = 3;

    static void Describe(Type<BaseBootScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    /// The bar jumps to where it was heading, and creeps on towards this stage.
    void SetLoadingStage(LoadingStage stage);
    /// Whether every start-up step has reported that it is done.
    bool AllLoginStepsComplete() const;

protected:
    void OnCreate() override;

    void SetStatus(std::string key);
    void BeginStage(LoadingStage stage, std::string statusKey);
    void ShowStoredID();
    void ShowID(int64_t solvaneID);
    void SetABText(const std::string& versions);

    /// Asks for the player's A/B versions, and gives up after ten seconds. It never holds the hand-over back.
    Routine ABLoginCoroutine();
    Routine CloudSaveCoroutine();
    Routine LoadGameCoroutine();

    bool m_initBundleManagerComplete = false, m_loadAssetBundlesComplete = false,
         m_setupAudioLocalisationComplete = false, m_solvaneLoginComplete = false, m_loadSnapshotComplete = false,
         m_adServicesComplete = false, m_serverLoginComplete = false;
    /// Starts set, so that a slow A/B service only changes the versions shown.
    bool m_abLoginComplete = true;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_solvaneID, m_statusText;
    Handle<ProgressBar> m_progressBar;
    Handle<Ombrel::UI::SmartText> m_versionInfo, m_abVersionDebugText;
    Tween m_tween;
};
