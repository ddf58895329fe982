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
/// default), "skipped" (the player gave up) or "none" (nothing to show).
class DesktopRewardedVideos final : public IRewardedVideos {
public:
    static constexpr float Seconds = 1.5f;

    bool IsAvailable(std::string_view) const override { return Outcome() != "none" && !m_playing; }

    bool Play(std::string_view placement, Callback onEnd) override {
        if (!IsAvailable(placement)) return false;
        Console::Info("Playing the stand-in for the rewarded video " + std::string(placement));
        m_playing = std::move(onEnd);
        m_end = Clock::UnscaledTime() + Seconds;
        return true;
    }

    void Tick() {
        if (!m_playing || Clock::UnscaledTime() < m_end) return;
        const Callback onEnd = std::exchange(m_playing, nullptr);
        onEnd(Outcome() != "skipped");
    }

private:
    static std::string Outcome() {
        const char* outcome = std::getenv("VELMORA_VIDEOS");
        return outcome ? outcome : "watched";
    }

    Callback m_playing;
    float m_end = 0;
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
