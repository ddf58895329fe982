/*
 * Plays no video: `Play` keeps the caller's callback and an end time, and a hook in the frame's
 * update phase calls `Tick`, which hands back the result once that time is reached. The ad-quality
 * answer takes the same route through its own stored callback. The stored video callback doubles
 * as the busy flag, so a second `Play` is refused until the first has ended. The environment is
 * read at each question, so no mode is cached.
 */
#include <cstdlib>
#include <string>

#include "device/IRewardedVideos.h"
#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/scene/Frame.h"

namespace Device {
namespace {

/// There is no advertising service, so a "video" is a short wait. `VELMORA_VIDEOS` says how it goes: "watched" (the
/// default), "skipped" (the player gave up) or "none" (nothing to show). The ad-quality check answers on the next
/// frame, or never when `VELMORA_AD_QUALITY` is "silent". Privacy choices are only logged.
class DesktopRewardedVideos final : public IRewardedVideos {
public:
    static constexpr float Seconds = 1.5f;

    bool IsAvailable(std::string_view) const override { return Outcome() != "none" && !m_playing; }

    bool Play(std::string_view placement, Callback onEnd) override {
        if (!IsAvailable(placement)) return false;
        Console::Info("Playing the stand-in for the rewarded video " + std::string(placement));
        m_playing = std::move(onEnd);
        // Unscaled time keeps the wait apart from the game's time scale: started at 10.0, the
        // video ends in the first `Tick` at 11.5 or later.
        m_end = Clock::UnscaledTime() + Seconds;
        return true;
    }

    void StartQualityCheck(std::string_view userId, std::function<void(bool, std::string)> onAnswer) override {
        Console::Info("Starting the stand-in ad-quality check for " + std::string(userId));
        const char* mode = std::getenv("VELMORA_AD_QUALITY");
        if (mode && std::string_view(mode) == "silent") return;
        // Kept for the next `Tick`; a second check started before then replaces this answer.
        m_qualityAnswer = std::move(onAnswer);
    }

    void StartService(std::string_view userId) override {
        Console::Info("Advertising service started for " + std::string(userId));
    }
    void SetConsentedToPersonalisedAds(bool consented) override {
        Console::Info(std::string("Advertising consent: personalised ads ") + (consented ? "allowed" : "refused"));
    }
    void SetDoNotSell(bool doNotSell) override {
        Console::Info(std::string("Advertising do_not_sell: ") + (doNotSell ? "true" : "false"));
    }
    void SetLimitedDataUse(bool limited) override {
        Console::Info(std::string("Social ads data processing options: ") + (limited ? "LDU" : "None") +
                      ", country 0, state 0");
    }

    void Tick() {
        if (m_qualityAnswer) std::exchange(m_qualityAnswer, nullptr)(true, "");
        if (!m_playing || Clock::UnscaledTime() < m_end) return;
        // The member is emptied before the call, so that the callback can itself start another
        // video.
        const Callback onEnd = std::exchange(m_playing, nullptr);
        // Any outcome but `skipped` reports a watched video, so an unknown word in the variable
        // behaves like the default.
        onEnd(Outcome() != "skipped");
    }

private:
    static std::string Outcome() {
        const char* outcome = std::getenv("VELMORA_VIDEOS");
        return outcome ? outcome : "watched";
    }

    Callback m_playing;
    float m_end = 0;
    std::function<void(bool, std::string)> m_qualityAnswer;
};

Resettable<DesktopRewardedVideos> s_videos;

void TickVideos() {
    s_videos->Tick();
}

const FrameHook s_hook(FramePhase::Update, TickVideos);

}  // namespace

IRewardedVideos& IRewardedVideos::Current() {
    return *s_videos;
}

}  // namespace Device
