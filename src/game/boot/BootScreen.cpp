/*
 * Takes the game from its first view to the sanctuary. Entering the view starts
 * ParallelBootCoroutine, which awaits the steps that must come in order and starts the others side
 * by side. They meet through the base class's flags: the bundle manager's flag releases bundle
 * loading and localisation, and the Solvane login's flag releases remote config, ads and the
 * server login. Once the flags are set, PostBootCoroutine works strictly in sequence: tutorials,
 * club name, analytics, cloud save, upgrade stop, quality check, hand-over.
 */
#include "game/boot/BootScreen.h"

#include "device/ICrashReporter.h"
#include "device/IScreenSleep.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/render/model/Model.h"
#include "game/app/BootEvents.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/RemoteConfigManager.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/boot/CrashReporting.h"
#include "game/boot/ForceUpgrade.h"
#include "game/boot/PlatformServices.h"
#include "game/boot/QualityEvaluationPopup.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/advertising/MediationAdProvider.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/marketing/consent/ConsentManager.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/VisualsDatabase.h"
#include "game/tutorial/NUFManager.h"
#include "lib/analytics/Analytics.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/backend/services/config/RemoteConfigService.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/content/bundles/AssetBundleManager.h"
#include "lib/content/bundles/AssetBundlePreloadScope.h"
#include "lib/content/bundles/BundleBuildConfig.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/platform/Links.h"
#include "lib/core/platform/Parameters.h"
#include "lib/storage/KVSMigration.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/LocalisationManifest.h"
#include "lib/ui/flow/FlowManager.h"

using namespace Ombrel::AssetBundles;

VELMORA_TYPE(BootScreen)

namespace {

/// Never released: these bundles stay for the whole run.
struct CoreBundles : AssetBundlePreloadScope {
    CoreBundles() : AssetBundlePreloadScope("core") {}
};
Resettable<CoreBundles> s_assetBundlePreloadScope;

OnlineServicesManager& Online() {
    return *GameContext::Instance()->OnlineServicesManager;
}

// Builds a template in which only the payload number is filled in: for payload 42 the address is
// followed by 42/{1}/{2}/{3}.bundle, and the numbered places stay for later. No slash is put
// before the number, so the configured address must end in one. Without an address the result is
// empty.
std::string RemoteBundleURLFormat(int payloadID) {
    const auto links = Ombrel::Core::ConfigManager::Instance()->GetConfig<Ombrel::Core::LinksConfig>();
    if (links->payloadAddress.empty()) return "";
    return links->payloadAddress + std::to_string(payloadID) + "/{1}/{2}/{3}.bundle";
}

// Waits for a running transition to end before it asks for the popup, as the other flow requests
// of the boot do.
Routine ReportBrokenBundles() {
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    Utils::LaunchMessagePopup("error.asset_bundle_fail");
}

}  // namespace

void BootScreen::Describe(Type<BootScreen>& type) {
    type.Base<BaseBootScreen>()
        .Required("loadingContainer", &BootScreen::m_loadingContainer)
        .Optional("localisationAssetManifest", &BootScreen::m_localisationAssetManifest)
        .Optional("qualityCheckModels", &BootScreen::m_qualityCheckModels);
}

// Cuts six characters without checking what they are: "Player1234" gives "Velmora 1234". The
// std::min matters for a shorter alias, where substr would throw for a start beyond the end; such
// an alias gives just "Velmora " with its trailing space.
std::string BootScreen::FirstClubName(std::string_view alias) {
    constexpr size_t PrefixLength = 6;
    return "Velmora " + std::string(alias.substr(std::min(alias.size(), PrefixLength)));
}

void BootScreen::OnCreate() {
    BaseBootScreen::OnCreate();
    // Both migrations run before ShowStoredID, which already reads the profile.
    Ombrel::Core::KVS::Migration::KVSMigration::Migrate();
    PlayerProfile::Migrate();
    ShowStoredID();
}

void BootScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    BaseBootScreen::OnViewEnter(viewEnterParams);
    // A placeholder until ABLoginCoroutine has the real versions.
    SetABText("Requested...");
    m_loadingContainer->SetActive(true);
    StartRoutine(FirstFunnelCoroutine());
    StartRoutine(ParallelBootCoroutine());
}

// Awaited steps hold up the lines below them, while started ones only report through their flags.
// Localisation, audio and the platform login are awaited, so the Solvane, ad, A/B and server steps
// do not begin before those are through.
Routine BootScreen::ParallelBootCoroutine() {
    Log::Info(LogID::CORE, "BootCoroutine: Start");
    if (LocalisationManager::Instance()->CurrentLanguage() != "english")
        LocalisationManager::Instance()->ChangeLanguage("english");
    // Keeps the screen on through the long waits; LoadGameCoroutine returns it to the system
    // setting.
    Device::IScreenSleep::Current().SetTimeout(Device::IScreenSleep::NeverSleep);
    // Must be read before SolvaneLoginCoroutine stores the ID. Read after that, it would be false
    // for a new player too, and the club would not get its first name.
    const bool initialBoot = !PlayerProfile::HasKey(PlayerPrefKeys::USER_SOLVANE_ID);
    // This step has no completion flag, so the boot goes on even if crash reporting never comes
    // up.
    StartRoutine(InitCrashReportingCoroutine());

    std::string version = Ombrel::Core::Parameters::AppVersion();
    if (version.empty()) version = "1.0.0";
    PlayerProfile::SetString(PlayerPrefKeys::USER_CLIENT_VERSION, version);
    Log::Info(LogID::CORE, "Caching current VOSK Client version: {0}", version);

    // Not awaited here: m_initBundleManagerComplete is what the bundle and localisation steps wait
    // for.
    InitBundleManagerCoroutine();
    StartRoutine(LoadAssetBundlesCoroutine());
    // Parsing starts here so that it overlaps with the audio set-up and the platform login;
    // ReadQualityCheckModels collects the models further down.
    if (ChecksQuality()) {
        std::vector<std::string> files;
        for (const std::string& name : m_qualityCheckModels) files.push_back(Assets::FullName<Model>(name));
        Model::ReadAhead(files);
    }
    co_await SetupAudioLocalisationCoroutine();

    Log::Info(LogID::PLATFORM_SERVICES, "Requesting platform login");
    co_await PlatformServices::Instance()->Login();
    Log::Info(LogID::PLATFORM_SERVICES, "platform login complete");

    StartRoutine(SolvaneLoginCoroutine());
    // No snapshot is loaded at start.
    m_loadSnapshotComplete = true;
    StartRoutine(AdServicesCoroutine());
    StartRoutine(ABLoginCoroutine());
    StartRoutine(ServerLoginCoroutine());
    if (ChecksQuality()) ReadQualityCheckModels();

    co_await WaitUntil([this] { return AllLoginStepsComplete(); });
    co_await PostBootCoroutine(initialBoot);
}

// Waits for the stored ID rather than a flag, so a returning player's event goes out at once and a
// new player's goes out after SolvaneLoginCoroutine has written the key.
Routine BootScreen::FirstFunnelCoroutine() {
    co_await WaitUntil([] { return PlayerProfile::HasKey(PlayerPrefKeys::USER_SOLVANE_ID); });
    AnalyticsManager::SendFunnelEvent(NufFunnelEvent::Boot);
}

Routine BootScreen::InitCrashReportingCoroutine() {
    BeginStage(LoadingStage::InitialiseCrashReporting, "boot.crash_reporting");
    co_await WaitUntil(CrashReportInit::CrashReportingInitialised);
    Log::Info(LogID::CORE, "BootCoroutine: Crash reporting initialised");
}

// Fetches the remote config, takes the bundle manifest from it and starts the bundle manager. If
// the config has no such resource, the manager is still initialised, with no definition and an
// empty address. A failed start leaves the flag false, which holds back bundle loading,
// localisation and, through them, the logins.
Task<> BootScreen::InitBundleManagerCoroutine() {
    BeginStage(LoadingStage::LoadingAssetBundles, "boot.init_asset_bundles");
    auto* configs = Online().GetSolvaneService<Ombrel::Solvane::Services::RemoteConfigService>();
    // Set ahead of the request; the same payload number goes into the bundle address below.
    configs->AppVersionForConfigs = BundleBuildConfig::GetOrCreateSettings()->PayloadID;
    co_await configs->RequestLatestConfig(true);

    std::optional<ManagerDefinition> definition;
    std::string remoteURL;
    if (const auto resource = configs->GetResource(AssetBundleManager::SolvaneRemoteConfigName)) {
        definition = ManagerDefinition::FromJson(resource->GetResourceValue("manifest", "{}"));
        remoteURL = RemoteBundleURLFormat(configs->AppVersionForConfigs);
        Log::Info(LogID::CORE, "BootCoroutine: AssetBundleManager remote: {0}", remoteURL);
    }

    m_initBundleManagerComplete = co_await AssetBundleManager::Initialise(definition, remoteURL);
    if (m_initBundleManagerComplete) {
        Log::Info(LogID::CORE, "BootCoroutine: AssetBundleManager initialise finished");
        co_return;
    }
    Log::Error(LogID::CORE, "BootCoroutine: AssetBundleManager initialise failed");
    Device::ICrashReporter::Current().ReportNonFatal("AssetBundleManager initialise failed");
    co_await ReportBrokenBundles();
}

Routine BootScreen::LoadAssetBundlesCoroutine() {
    co_await WaitUntil([this] { return m_initBundleManagerComplete; });
    // Only the text changes, as the bar's stage was already set by the manager's initialisation.
    SetStatus("boot.asset_bundles");
    Log::Info(LogID::CORE, "BootCoroutine: LoadAssetBundlesCoroutine started");

    AssetBundlePreloadScope& scope = *s_assetBundlePreloadScope;
    // The names from the visuals, the two fixed scopes and the props must be in the scope before
    // it loads, because the check below goes through that same list.
    VisualsDatabase::Instance()->PopulateAssetBundleScope(scope);
    for (const char* bundle : {UI_TEXTURES_SCOPE, STICKERS_SCOPE}) scope.AddAssetBundle(bundle);
    Data::PropDatabase::PopulateAssetBundleScope(scope);
    co_await scope.LoadAssetBundles();

    // The end of the load is not taken as success: one bundle that is not both downloaded and
    // loaded brings up the error popup and leaves the flag clear.
    if (!std::ranges::all_of(scope.AssetBundles(), [](const auto& name) {
            return AssetBundleManager::Instance()->IsAssetBundleDownloadedAndLoaded(name);
        })) {
        co_await ReportBrokenBundles();
        co_return;
    }
    Log::Info(LogID::CORE, "BootCoroutine: Asset bundles loaded");
    m_loadAssetBundlesComplete = true;
}

Routine BootScreen::SetupAudioLocalisationCoroutine() {
    // Begun before the wait, so that it can overlap with the bundle manager's start.
    AudioManager::PrefetchBanks();
    co_await WaitUntil([this] { return m_initBundleManagerComplete; });
    BeginStage(LoadingStage::Localisation, "boot.localisation");
    Log::Info(LogID::CORE, "BootCoroutine: Starting localisation");
    co_await LocalisationManager::Instance()->InitialiseAsync(m_localisationAssetManifest);
    Log::Info(LogID::CORE, "BootCoroutine: Localisation loaded");

    BeginStage(LoadingStage::Audio, "boot.audio");
    // LoadBanks is a plain call that cannot yield, so the audio status gets a frame to appear
    // first.
    co_await NextFrame();
    AudioManager::Instance()->LoadBanks();
    Log::Info(LogID::CORE, "BootCoroutine: Audio loaded");
    m_setupAudioLocalisationComplete = true;
}

// Sends no login itself; it polls until the online services have a user, then stores and shows the
// ID.
Routine BootScreen::SolvaneLoginCoroutine() {
    BeginStage(LoadingStage::LoggingInToSolvane, "boot.solvane_login");
    co_await WaitUntil([] { return Online().SolvaneUser() != nullptr; });
    Log::Info(LogID::CORE, "BootCoroutine: Solvane login finished");
    // Read before the ID is written below, or no player would count as new.
    const bool isNew = !PlayerProfile::HasKey(PlayerPrefKeys::USER_SOLVANE_ID);
    const int64_t id = Online().SolvaneUser()->SolvaneID;
    // The profile keeps it narrowed; the screen shows it whole.
    PlayerProfile::SetInt(PlayerPrefKeys::USER_SOLVANE_ID, static_cast<int>(id));
    // Otherwise a game that is closed before anything else saves would have its first boot again.
    if (isNew) PlayerProfile::Save();
    ShowID(id);
    // Set after the ID is stored, because the remote config and ad steps read it from the profile
    // as soon as this flag lets them go.
    m_solvaneLoginComplete = true;
}

Routine BootScreen::AdServicesCoroutine() {
    co_await WaitUntil([this] { return m_solvaneLoginComplete; });
    Log::Info(LogID::CORE, "Consent flow init");
    // Consent is finished before the ad services start. Where there is no consent manager, they
    // start without this step.
    if (ConsentManager* consent = ConsentManager::Instance()) co_await consent->DoConsentRoutine();
    const double start = Clock::RealSeconds();
    co_await MediationInit::Init(std::to_string(PlayerProfile::GetInt(PlayerPrefKeys::USER_SOLVANE_ID, 0)));
    Log::Info(LogID::ADVERTISING, "Ad services started in {0:0.00}s", Clock::RealSeconds() - start);
    m_adServicesComplete = true;
}

Routine BootScreen::ServerLoginCoroutine() {
    co_await WaitUntil([this] { return m_solvaneLoginComplete; });
    BeginStage(LoadingStage::LoggingInToVOSK, "boot.vosk_login");
    co_await WaitUntil([] { return Online().Ready(); });
    Log::Info(LogID::CORE, "BootCoroutine: OnlineServicesManager ready");
    m_serverLoginComplete = true;
}

// Does nothing at all without an analytics instance. The session's first boot is sent with
// Coldboot true and its Boottime in seconds; a later boot in a session that has already cold
// booted is sent with Coldboot false and no time.
void BootScreen::InitializeAnalytics() {
    using Ombrel::Analytics::Analytics;
    if (!Analytics::Exists()) return;
    ANXTracking::Start();
    Analytics::Instance()->BootFlowComplete();
    const bool coldBooted = Analytics::Instance()->Session().HasColdBooted();
    Ombrel::Analytics::AnalyticEvent sessionStart = Analytics::Event("Session Start", false);
    if (!coldBooted) sessionStart.AddFloat("Boottime", static_cast<float>(Clock::RealSeconds()));
    sessionStart.Add("Coldboot", !coldBooted).Send();
}

// A missing tutorial manager is logged and does not stop the boot. The name is settled before the
// boot-finished event, so its listeners run after the rename has been requested.
Routine BootScreen::PostBootCoroutine(bool initialBoot) {
    if (NUFManager* tutorials = NUFManager::Get()) {
        tutorials->Initialise();
        Log::Info(LogID::CORE, "BootCoroutine:  nuf manager initialised");
    } else {
        Log::Exception(LogID::CORE, "BootCoroutine:  nuf manager is null!");
    }
    co_await NextFrame();
    co_await WaitWhile([this] { return PauseScreenExit; });
    SettleClubName(initialBoot);

    Log::Info(LogID::CORE, "BootCoroutine: Tell ANX boot is complete");
    InitializeAnalytics();
    // The time goes out in whole milliseconds: 12.5 seconds becomes 12500.
    BootEvents::OnBootFinished().Raise(initialBoot,
                                       static_cast<int64_t>(static_cast<float>(Clock::RealSeconds()) * 1000));
    co_await CloudSaveCoroutine();

    Log::Info(LogID::CORE, "BootCoroutine: Load into game");
    // Ends the boot on this screen when an upgrade is demanded; the handler's own routine keeps
    // bringing up its popup.
    if (Ombrel::VOSK::ForceUpgradeHandler::ForceUpgradeNeeded()) co_return;

    const bool checkQuality = ChecksQuality();
    Log::Info(LogID::QUALITY_DETECTION, "On android,  CheckQuality = {0}", checkQuality);
    if (checkQuality) co_await CheckQualityLevel();
    // Releases the models kept for the check, now that it is over or was not needed.
    m_heldQualityCheckModels.clear();
    co_await LoadGameCoroutine();
}

// Brings the back end's alias into line with the club name. On a first boot the alias "Player77"
// gives "Velmora 77", which is sent both as the club's name and as the new alias. Later the social
// profile's name wins, and the alias is changed only where it differs.
void BootScreen::SettleClubName(bool initialBoot) {
    auto* users = Online().GetSolvaneService<Ombrel::Solvane::Services::UserService>();
    const std::string alias = Online().SolvaneUser()->Alias;
    std::string name = GameContext::Instance()->VOSKUser->SocialProfileName();
    if (initialBoot) {
        name = FirstClubName(alias);
        VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->RenameClub(name, 0);
    }
    if (name != alias) users->ChangeCurrentUserAlias(name);
}

// True until a default level is stored. It is asked before the read-ahead, before the models are
// collected and again after the cloud save, so each answer reflects the profile at that moment.
bool BootScreen::ChecksQuality() {
    return PlayerProfile::GetString(PlayerPrefKeys::QUALITY_DEFAULT_LEVEL).empty();
}

void BootScreen::ReadQualityCheckModels() {
    // Their files were parsed on other threads meanwhile; reading them starts decoding their pictures on others again.
    for (const std::string& name : m_qualityCheckModels) {
        // A model that cannot be loaded is logged and left out, and the quality check still runs.
        if (auto model = Assets::TryLoad<Model>(name)) {
            m_heldQualityCheckModels.push_back(std::move(model));
        } else {
            Log::Error(LogID::QUALITY_DETECTION, "There is no model {0} for the quality check", name);
        }
    }
}

// Hands over to the check's own view and polls until that reports its result. The bar stays at the
// cloud save stage, as only the text is set.
Routine BootScreen::CheckQualityLevel() {
    Log::Info(LogID::QUALITY_DETECTION, "Triggering quality");
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    SetStatus("boot.checking_quality");
    Trigger("CheckQuality");
    co_await WaitUntil(QualityEvaluationPopup::EvaluationComplete);
}
