#include <cstdlib>

#include <gmock/gmock.h>
#include "game/marketing/advertising/AdvertisingManager.h"

#include "lib/content/audio/AudioManager.h"
#include "support/EngineTest.h"

namespace {

class AdStartUp : public EngineTest {
protected:
    ~AdStartUp() override { unsetenv("VELMORA_AD_QUALITY"); }
};

TEST_F(AdStartUp, RunsOnceAndPassesOnTheChoicesGivenBeforeIt) {
    AdvertisingManager::SetConsentedToPersonalisedAds(false);
    const Task<> first = MediationInit::Init("42");
    const Task<> second = MediationInit::Init("42");
    RunFrames();
    EXPECT_TRUE(second.IsComplete());
    EXPECT_FALSE(AdvertisingManager::IsInitialised());
    ASSERT_TRUE(RunUntil([&] { return first.IsComplete(); }, 1));
    EXPECT_TRUE(AdvertisingManager::IsInitialised());
    EXPECT_TRUE(AdvertisingManager::SessionStarted());
    EXPECT_EQ(Logged("Ad quality starting for 42"), 1);
    EXPECT_EQ(Logged("Advertising consent: personalised ads refused"), 1);
    EXPECT_EQ(Logged("Advertising service started for 42"), 1);

    AdvertisingManager::SetDoNotSell(true);
    EXPECT_EQ(Logged("Advertising do_not_sell: true"), 1);
}

TEST_F(AdStartUp, GoesOnWithoutAnAdQualityCheckThatNeverAnswers) {
    setenv("VELMORA_AD_QUALITY", "silent", 1);
    const Task<> init = MediationInit::Init("7");
    RunSeconds(MediationInit::AdQualityTimeoutSeconds - 1);
    EXPECT_FALSE(init.IsComplete());
    EXPECT_EQ(MediationInit::State(), MediationInit::InitState::Initialising);
    ASSERT_TRUE(RunUntil([&] { return init.IsComplete(); }, 2));
    EXPECT_EQ(Logged("Ad quality gave no answer"), 1);
    EXPECT_TRUE(AdvertisingManager::SessionStarted());
}

}  // namespace

namespace {

/// Videos that end when the test says.
class HeldVideos final : public AdvertisingManager::IVideoSource {
public:
    bool IsVideoAvailable(std::string_view) const override { return available; }
    bool Play(std::string_view, AdvertisingManager::Callback onEnd) override {
        if (!available) return false;
        playing.push_back(std::move(onEnd));
        return true;
    }

    bool available = true;
    std::vector<AdvertisingManager::Callback> playing;
};

using RewardedVideos = EngineTest;

TEST_F(RewardedVideos, OnePlaysAtATimeAndTheAudioIsMutedOnlyMeanwhile) {
    const auto videos = std::make_shared<HeldVideos>();
    AdvertisingManager::SetVideoSource(videos);
    Build("{name: Audio, components: [AudioManager]}");
    auto& audio = *AudioManager::Instance();
    std::vector<bool> results;
    const auto record = [&](bool watched) { results.push_back(watched); };

    ASSERT_TRUE(AdvertisingManager::LaunchIVI("ivi_store", record));
    EXPECT_TRUE(audio.IsAudioTemporarilyMuted());
    EXPECT_FALSE(AdvertisingManager::LaunchIVI("ivi_store", record)) << "a second launch while one plays";
    EXPECT_EQ(Logged("IVI requested to play but IVI is already running. Request ignored."), 1);
    ASSERT_EQ(videos->playing.size(), 1u);

    // The callback may launch the next video.
    videos->playing.front() = [&, inner = videos->playing.front()](bool watched) {
        inner(watched);
        EXPECT_FALSE(audio.IsAudioTemporarilyMuted());
        EXPECT_TRUE(AdvertisingManager::LaunchIVI("ivi_store", record));
    };
    videos->playing.front()(true);
    EXPECT_TRUE(AdvertisingManager::IsIVIRunning());
    videos->playing.back()(false);
    EXPECT_THAT(results, testing::ElementsAre(true, false));
    EXPECT_FALSE(audio.IsAudioTemporarilyMuted());

    // One that cannot start leaves nothing muted, calls nothing, and blocks nothing.
    videos->available = false;
    EXPECT_FALSE(AdvertisingManager::LaunchIVI("ivi_store", record));
    EXPECT_EQ(Logged("IVI failed to play. Exiting."), 1);
    EXPECT_FALSE(audio.IsAudioTemporarilyMuted());
    EXPECT_FALSE(AdvertisingManager::IsIVIRunning());
    EXPECT_EQ(results.size(), 2u);
}

}  // namespace
