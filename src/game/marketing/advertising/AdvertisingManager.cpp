#include "game/marketing/advertising/AdvertisingManager.h"

#include "device/IRewardedVideos.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "game/app/LogID.h"
#include "lib/content/audio/AudioManager.h"

namespace {

/// The device's own videos, until another source is set.
class DeviceVideoSource final : public AdvertisingManager::IVideoSource {
public:
    bool IsVideoAvailable(std::string_view placement) const override {
        return Device::IRewardedVideos::Current().IsAvailable(placement);
    }
    bool Play(std::string_view placement, AdvertisingManager::Callback onEnd) override {
        return Device::IRewardedVideos::Current().Play(placement, std::move(onEnd));
    }
};

struct Source {
    std::shared_ptr<AdvertisingManager::IVideoSource> current = std::make_shared<DeviceVideoSource>();
    std::optional<bool> consented, doNotSell;
    std::string userId;
    bool initialised = false, sessionStarted = false;
    /// A video is playing; the game's audio is muted for exactly as long.
    bool busy = false;
    int launch = 0;
    MediationInit::InitState initState = MediationInit::InitState::None;
};
Resettable<Source> s_source;
// Counts on across resets, so that a video of an earlier launch is told apart.
int s_launches = 0;

}  // namespace

std::string AdvertisingPlacements::SkipTimerTypeToString(SkipTimerTypes type) {
    switch (type) {
        case SkipTimerTypes::Breeding: return "ivi_breeding_skip";
        case SkipTimerTypes::PropBuild: return "ivi_prop_build_skip";
        case SkipTimerTypes::Mission: return "ivi_mission_refresh_skip";
        default:
            Log::Warning(LogID::ADVERTISING, "No Advertising Placement string defined for skip timer type {0}",
                         EnumName(type));
            return EnumName(type);
    }
}

void AdvertisingManager::SetVideoSource(std::shared_ptr<IVideoSource> source) {
    s_source->current = std::move(source);
}

bool AdvertisingManager::HasVideoSource() {
    return s_source->current != nullptr;
}

bool AdvertisingManager::IsVideoAvailable(std::string_view placement) {
    return s_source->current && s_source->current->IsVideoAvailable(placement);
}

namespace {

void SetMuted(bool muted) {
    if (AudioManager::Exists()) AudioManager::Instance()->SetAudioTemporarilyMuted(muted);
}

void Cleanup() {
    SetMuted(false);
    s_source->busy = false;
}

}  // namespace

bool AdvertisingManager::LaunchIVI(std::string_view placement, Callback onEndIVI) {
    if (s_source->busy) {
        Log::Error(LogID::ADVERTISING, "IVI requested to play but IVI is already running. Request ignored.");
        return false;
    }
    s_source->busy = true;
    SetMuted(true);
    const int launch = s_source->launch = ++s_launches;
    const bool started =
        s_source->current && s_source->current->Play(placement, [launch, onEnd = std::move(onEndIVI)](bool watched) {
            if (!s_source->busy || s_source->launch != launch) return;
            Log::Info(LogID::ADVERTISING, "IVI Finished. Successful: {0}", watched);
            // Before the callback, so that it may launch the next video.
            Cleanup();
            if (onEnd) onEnd(watched);
        });
    if (!started) {
        Log::Error(LogID::ADVERTISING, "IVI failed to play. Exiting.");
        Cleanup();
        return false;
    }
    Log::Info(LogID::ADVERTISING, "IVI Started");
    return true;
}

bool AdvertisingManager::IsIVIRunning() {
    return s_source->busy;
}

void AdvertisingManager::SetConsentedToPersonalisedAds(bool consented) {
    s_source->consented = consented;
    if (s_source->sessionStarted) Device::IRewardedVideos::Current().SetConsentedToPersonalisedAds(consented);
}

void AdvertisingManager::SetDoNotSell(bool doNotSell) {
    s_source->doNotSell = doNotSell;
    if (s_source->sessionStarted) Device::IRewardedVideos::Current().SetDoNotSell(doNotSell);
}

std::optional<bool> AdvertisingManager::ConsentedToPersonalisedAds() {
    return s_source->consented;
}

std::optional<bool> AdvertisingManager::DoNotSell() {
    return s_source->doNotSell;
}

void AdvertisingManager::SetUserId(std::string userId) {
    s_source->userId = std::move(userId);
}

void AdvertisingManager::StartSession() {
    Source& source = *s_source;
    auto& device = Device::IRewardedVideos::Current();
    if (source.consented) device.SetConsentedToPersonalisedAds(*source.consented);
    if (source.doNotSell) device.SetDoNotSell(*source.doNotSell);
    if (source.sessionStarted) return;
    source.sessionStarted = true;
    device.StartService(source.userId);
}

bool AdvertisingManager::SessionStarted() {
    return s_source->sessionStarted;
}

bool AdvertisingManager::IsInitialised() {
    return s_source->initialised;
}

void AdvertisingManager::SetInitialised() {
    s_source->initialised = true;
}

MediationInit::InitState MediationInit::State() {
    return s_source->initState;
}

Task<> MediationInit::Init(std::string solvaneId) {
    co_await NextFrame();
    if (s_source->initState != InitState::None) co_return;
    s_source->initState = InitState::Initialising;
    Log::Info(LogID::ADVERTISING, "Ad quality starting for {0}, test mode False, log level Error", solvaneId);

    // The answer may come after this run's statics are gone, so it holds a flag of its own.
    auto answered = std::make_shared<bool>(false);
    Device::IRewardedVideos::Current().StartQualityCheck(solvaneId, [answered](bool started, std::string error) {
        *answered = true;
        if (started)
            Log::Info(LogID::ADVERTISING, "Ad quality started");
        else
            Log::Info(LogID::ADVERTISING, "Ad quality failed to start: {0}", error);
    });
    const double limit = Clock::RealSeconds() + AdQualityTimeoutSeconds;
    co_await WaitUntil([answered, limit] { return *answered || Clock::RealSeconds() >= limit; });
    if (!*answered) Log::Warning(LogID::ADVERTISING, "Ad quality gave no answer; starting advertising without it");
    s_source->initState = InitState::Initialised;

    Log::Info(LogID::ADVERTISING, "3. Advertising init | SolvaneId: {0}", solvaneId);
    AdvertisingManager::SetInitialised();
    AdvertisingManager::SetUserId(solvaneId);
    AdvertisingManager::StartSession();
}
