#pragma once

#include "engine/base/Event.h"
#include "game/boot/BaseBootScreen.h"

struct Model;

namespace Ombrel::Localisation {
class LocalisationManifest;
}

/// The game's first view. It runs the start-up steps, some in order and some side by side; each sets a flag when it is
/// done, and once all are set the post-boot routine hands over to the sanctuary. A step that fails leaves its flag
/// clear, and the boot stops there.
class BootScreen : public BaseBootScreen {
public:
    static constexpr auto UI_TEXTURES_SCOPE = "ui-textures";
    static constexpr auto STICKERS_SCOPE = "stickers";

    static void Describe(Type<BootScreen>& type);

    /// The club's first name: the game's, and what follows "Player" in the alias that the back end made up.
    static std::string FirstClubName(std::string_view alias);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

    /// Holds the hand-over back while it is true.
    bool PauseScreenExit = false;

protected:
    void OnCreate() override;

private:
    Routine ParallelBootCoroutine();

    /// The new-user funnel's first step, once the player has a back-end id.
    Routine FirstFunnelCoroutine();
    Routine InitCrashReportingCoroutine();
    Task<> InitBundleManagerCoroutine();
    Routine LoadAssetBundlesCoroutine();
    Routine SetupAudioLocalisationCoroutine();
    Routine SolvaneLoginCoroutine();
    /// Gathers the player's privacy consent, then starts the ad services with it.
    Routine AdServicesCoroutine();
    Routine ServerLoginCoroutine();

    /// Starts or continues the analytics session, and reports the start.
    void InitializeAnalytics();
    Routine PostBootCoroutine(bool initialBoot);
    static void SettleClubName(bool initialBoot);
    Routine CheckQualityLevel();
    static bool ChecksQuality();
    void ReadQualityCheckModels();

    Handle<SceneObject> m_loadingContainer;
    std::shared_ptr<Ombrel::Localisation::LocalisationManifest> m_localisationAssetManifest;
    /// The models that the first start's quality check draws. Where no level is stored yet they are read while the
    /// boot's requests are out, so that the room's picture, which takes a tenth of a second to decode, is ready by the
    /// check's first frame; they are held until the check has ended.
    std::vector<std::string> m_qualityCheckModels;
    std::vector<std::shared_ptr<Model>> m_heldQualityCheckModels;
};
