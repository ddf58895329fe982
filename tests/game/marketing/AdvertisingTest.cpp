#include <cstdlib>

#include "game/marketing/advertising/AdvertisingManager.h"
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
