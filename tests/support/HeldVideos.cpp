/*
 * Plays rewarded videos without any real ad. `GetVideo` hands out a ready video, showing it adds
 * its ending to `playing`, and calling that ending, or waiting a frame with `endAtOnce`, reports
 * the verdict and closes it.
 */
#include "support/HeldVideos.h"

#include <gtest/gtest.h>

#include "engine/async/Task.h"
#include "engine/async/Waits.h"

using Ombrel::Advertising::Advertising;
using Ombrel::Advertising::Video;

namespace {

class HeldVideo final : public Video {
public:
    bool Show() override {
        // A video starts once, so it adds one ending at most.
        if (State() != AdState::Ready) return false;
        SetState(AdState::Showing);
        onShow();
        return true;
    }

    std::function<void()> onShow;
};

/// The player's verdict, as the service would report it: the reward earned or not, then closed.
void Finish(const std::shared_ptr<Video>& video, bool watched) {
    // A second ending does nothing, as when the test ends a video that `EndNextFrame` ends too.
    if (video->State() != Video::AdState::Showing) return;
    if (watched) video->Skipped(false);
    video->SetState(Video::AdState::Shown);
    if (!watched) video->Skipped(true);
}

// Taken by value, so that the coroutine keeps the video alive until the next frame.
Task<> EndNextFrame(std::shared_ptr<Video> video) {
    co_await NextFrame();
    Finish(video, true);
}

}  // namespace

void HeldVideos::Use(std::shared_ptr<HeldVideos> videos) {
    ASSERT_TRUE(Advertising::Exists()) << "the game's scene has the advertising component";
    std::vector<std::shared_ptr<Ombrel::Advertising::AdvertisingProvider>> providers;
    if (videos) providers.push_back(std::move(videos));
    Advertising::Instance()->SetProviders(std::move(providers));
}

std::shared_ptr<Video> HeldVideos::GetVideo(const std::string& placementId) {
    if (!IsVideoAvailable(placementId)) return nullptr;
    auto video = std::make_shared<HeldVideo>();
    video->SetState(Video::AdState::Ready);
    video->PlacementId = placementId;
    // The video owns this function, so a shared pointer to itself here would keep it alive for
    // ever. An ending called after the video is gone does nothing.
    video->onShow = [this, weak = std::weak_ptr<Video>(video)] {
        const std::shared_ptr<Video> shown = weak.lock();
        playing.push_back([weak](bool watched) {
            if (const auto video = weak.lock()) Finish(video, watched);
        });
        if (m_endAtOnce) EndNextFrame(shown);
    };
    return video;
}
