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

protected:
    void OnCreate() override;

    void SetStatus(std::string key);
    void BeginStage(LoadingStage stage, std::string statusKey);
    void ShowStoredID();
    void SetABText(const std::string& versions);

    Routine LoadGameCoroutine();

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_solvaneID, m_statusText;
    Handle<ProgressBar> m_progressBar;
    Handle<Ombrel::UI::SmartText> m_versionInfo, m_abVersionDebugText;
    Tween m_tween;
};
