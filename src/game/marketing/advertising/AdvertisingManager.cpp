/*
 * Plays one rewarded video at a time and tells the caller how it ended. A launch stores the
 * callback, mutes the game, shows the video and starts a task that looks at the video's state
 * frame by frame. When the video ends, that task decides on success, clears the shared state and
 * calls the callback; after a success it also raises the completion event. All of it works on
 * `s_current`, where a set `video` means that another launch is refused.
 */
#include "game/marketing/advertising/AdvertisingManager.h"

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/base/DateTime.h"
#include "engine/base/Statics.h"
#include "game/app/LogID.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "lib/advertising/Advertising.h"
#include "lib/content/audio/AudioManager.h"

using Ombrel::Advertising::Advertising;
using Ombrel::Advertising::Video;

namespace {

struct Current {
    std::string placement;
    AdvertisingManager::Callback callback;
    /// While set, a video is in progress; the game's audio is muted for exactly as long.
    std::shared_ptr<Video> video;
    Task<> waiting;
    Event<> onIVICompleted;
};
Resettable<Current> s_current;

void SetMuted(bool muted) {
    if (AudioManager::Exists()) AudioManager::Instance()->SetAudioTemporarilyMuted(muted);
}

// `waiting` stays as it is, since this also runs inside that very task.
void Cleanup() {
    SetMuted(false);
    Current& current = *s_current;
    current.placement.clear();
    current.callback = nullptr;
    current.video = nullptr;
}

// With a grace period of 10 seconds, a video whose reward is still undetermined succeeds after 12
// seconds and fails after exactly 10; a skipped one fails at whatever length.
bool Successful(const Video& video, float seconds) {
    if (video.RewardUserState == Video::RewardState::Reward) return true;
    return seconds > static_cast<float>(AdvertisingManager::GetGracePeriodSeconds()) &&
           video.RewardUserState != Video::RewardState::Skipped;
}

Task<> WaitForIVI(std::shared_ptr<Video> video) {
    const DateTime start = DateTime::UtcNow();
    // A video that the service dropped after it started never reaches Shown: it ends as one not watched.
    while (video->State() < Video::AdState::Shown && video->State() != Video::AdState::Invalid) co_await NextFrame();
    const auto elapsed = static_cast<float>((DateTime::UtcNow() - start).TotalSeconds());
    const bool successful = video->State() != Video::AdState::Invalid && Successful(*video, elapsed);
    Log::Info(LogID::ADVERTISING, "IVI Finished. State: {0}. Award State: {1}. Successful: {2}",
              EnumName(video->State()), video->AwardUser(), successful);
    // If `s_current` no longer holds this video, the callback and the muting are not this task's
    // to touch.
    if (s_current->video != video) co_return;
    // Moved out first because Cleanup() empties the stored one.
    const AdvertisingManager::Callback callback = std::move(s_current->callback);
    // Before the callback, so that it may launch the next video.
    Cleanup();
    if (callback) callback(successful);
    if (successful) s_current->onIVICompleted.Raise();
}

}  // namespace

std::string AdvertisingPlacements::SkipTimerTypeToString(SkipTimerTypes type) {
    switch (type) {
        case SkipTimerTypes::Breeding: return IVI_BREEDING_SKIP;
        case SkipTimerTypes::PropBuild: return IVI_PROP_BUILD_SKIP;
        case SkipTimerTypes::Mission: return IVI_MISSION_REFRESH_SKIP;
        default:
            Log::Warning(LogID::ADVERTISING, "No Advertising Placement string defined for skip timer type {0}",
                         EnumName(type));
            return EnumName(type);
    }
}

bool AdvertisingManager::HasVideoSource() {
    return Advertising::CanRequestVideos();
}

bool AdvertisingManager::IsVideoAvailable(std::string_view placement) {
    return Advertising::IsVideoAvailable(std::string(placement));
}

int AdvertisingManager::GetGracePeriodSeconds() {
    return BalancingSettings::Current().IVISettings.GracePeriodSeconds;
}

Event<>& AdvertisingManager::OnIVICompleted() {
    return s_current->onIVICompleted;
}

bool AdvertisingManager::LaunchIVI(std::string_view placement, Callback onEndIVI) {
    Current& current = *s_current;
    if (current.video) {
        Log::Error(LogID::ADVERTISING, "IVI requested to play but IVI is already running. Request ignored.");
        return false;
    }
    current.placement = placement;
    current.callback = std::move(onEndIVI);
    // The sound goes off before it is known whether a video can play, so the failure path below
    // must also go through Cleanup().
    SetMuted(true);
    current.video = Advertising::GetVideo(current.placement);
    if (current.video && current.video->Show()) {
        Log::Info(LogID::ADVERTISING, "IVI Started");
        // The task holds its own share of the video, so it can still read the result after the
        // provider has dropped it.
        current.waiting = WaitForIVI(current.video);
        return true;
    }
    Log::Error(LogID::ADVERTISING, "IVI failed to play. Exiting.");
    Cleanup();
    return false;
}

bool AdvertisingManager::IsIVIRunning() {
    return s_current->video != nullptr;
}
