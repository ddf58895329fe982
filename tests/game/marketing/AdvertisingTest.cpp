/*
 * Exercises the advertising layer from the provider list up to the launch of a rewarded video. The
 * first group puts scripted providers behind the static Advertising calls and checks how answers
 * are combined, which video is handed out and when consent choices and sessions are passed on. The
 * second group runs the real MediationAdProvider over the desktop service and drives it both by
 * running frames and by raising the service's events by hand. The last tests go through
 * AdvertisingManager and check the outcome, the audio mute and the clean-up. Settings for the
 * desktop service travel through environment variables, which belong to the whole process and so
 * are removed after each test.
 */
#include <cstdlib>

#include <gmock/gmock.h>
#include "device/IAdMediation.h"
#include "device/desktop/DesktopDialog.h"
#include "engine/base/Clock.h"
#include "engine/scene/Frame.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/advertising/MediationAdProvider.h"
#include "lib/advertising/Advertising.h"
#include "lib/content/audio/AudioManager.h"
#include "support/EngineTest.h"
#include "support/HeldVideos.h"

using namespace Ombrel::Advertising;
using testing::ElementsAre;

namespace {

/// A provider that answers as it is told and notes what it was asked.
class Scripted final : public VideoProvider {
public:
    // The call list belongs to the test and must outlive the provider, which keeps a bare pointer.
    // With null, calls are simply not recorded.
    explicit Scripted(std::string name, std::vector<std::string>* calls = nullptr)
        : m_name(std::move(name)), m_calls(calls) {}

    ::Event<>& InterstitialReady() override { return m_event; }
    ::Event<>& VideoReady() override { return m_event; }
    ::Event<std::string, std::string, int>& RewardedVideoRewarded() override { return rewarded; }
    ::Event<>& OfferwallOpened() override { return m_event; }
    ::Event<>& OfferwallClosed() override { return m_event; }
    ::Event<int, int>& OfferwallAdCredited() override { return m_credited; }
    void StartSession() override { Note("StartSession"); }
    void EndSession() override { Note("EndSession"); }
    std::string GetVersion() const override { return m_name; }
    bool CanRequestVideos() override { return true; }
    // Neither this nor the availability queries are noted, so tests can compare the whole call
    // list without counting harmless questions.
    CacheAdResponse CacheVideo(const std::string&) override { return cache; }
    std::shared_ptr<Video> GetVideo(const std::string&) override {
        Note("GetVideo");
        return video;
    }
    bool IsVideoAvailable(const std::string&) override { return video != nullptr; }
    void SetUserId(const std::string& id) override { Note("SetUserId " + id); }
    void SetConsentedToPersonalisedAds(bool consented) override {
        Note(std::string("Consented ") + (consented ? "true" : "false"));
    }
    void SetDoNotSell(bool doNotSell) override { Note(std::string("DoNotSell ") + (doNotSell ? "true" : "false")); }

    // Tests change these fields directly between calls. By default the provider claims to have
    // sent a request and has no video.
    CacheAdResponse cache = CacheAdResponse::SendingRequest;
    std::shared_ptr<Video> video;
    ::Event<std::string, std::string, int> rewarded;

private:
    // The provider's name goes in front, so several providers can share one list and it still
    // shows who was asked, and in what order.
    void Note(const std::string& call) {
        if (m_calls) m_calls->push_back(m_name + ": " + call);
    }

    std::string m_name;
    std::vector<std::string>* m_calls;
    ::Event<> m_event;
    ::Event<int, int> m_credited;
};

std::shared_ptr<Video> VideoIn(Video::AdState state) {
    auto video = std::make_shared<Video>();
    video->SetState(state);
    return video;
}

class AdLibrary : public EngineTest {
protected:
    // The Ads object is built on the first use and not in the fixture, because one test needs the
    // static calls to run while no instance exists. Later calls in the same test keep that
    // instance and replace its list.
    void Use(std::vector<std::shared_ptr<AdvertisingProvider>> providers) {
        if (!Advertising::Exists()) Build("{name: Ads, components: [Ombrel::Advertising::Advertising]}");
        Advertising::Instance()->SetProviders(std::move(providers));
    }
};

TEST_F(AdLibrary, WithoutProvidersAnswersAsIfNothingWereThere) {
    // No Advertising instance has been built yet, so this covers the static call on its own. The
    // same answer must come back once an instance exists with an empty list.
    EXPECT_EQ(Advertising::CacheVideo(), CacheAdResponse::SendingRequest);
    Use({});
    EXPECT_EQ(Advertising::CacheVideo(), CacheAdResponse::SendingRequest);
    EXPECT_EQ(Advertising::CacheInterstitial(), CacheAdResponse::SendingRequest);
    EXPECT_FALSE(Advertising::GetVideo("ivi_store"));
    EXPECT_FALSE(Advertising::GetInterstitial("x"));
    EXPECT_FALSE(Advertising::LoadBanner(Banner::AdPosition::Top, Banner::AdSize::Size_320x50));
    EXPECT_FALSE(Advertising::GetExistingBanner());
    EXPECT_FALSE(Advertising::IsVideoAvailable("ivi_store"));
    EXPECT_FALSE(Advertising::CanRequestVideos());
    EXPECT_FALSE(Advertising::IsOfferwallAvailable());
    EXPECT_FALSE(AdvertisingManager::HasVideoSource());
}

TEST_F(AdLibrary, CombinesCacheAnswersAndFoldsThemInListOrder) {
    using enum CacheAdResponse;
    // Each pair is tried both ways round, as the result must not depend on the order of arguments.
    // In these pairs SendingRequest wins over AdAlreadyCached, which wins over
    // RequestStillInProgress, which wins over NotSupported.
    for (const auto& [a, b, combined] : std::vector<std::tuple<CacheAdResponse, CacheAdResponse, CacheAdResponse>>{
             {AdAlreadyCached, SendingRequest, SendingRequest},
             {AdAlreadyCached, RequestStillInProgress, AdAlreadyCached},
             {NotSupported, RequestStillInProgress, RequestStillInProgress},
             {NotSupported, NotSupported, NotSupported},
             {RequestStillInProgress, AdAlreadyCached, AdAlreadyCached}}) {
        EXPECT_EQ(Advertising::GetBestResponse(a, b), combined) << EnumName(a) << " " << EnumName(b);
        EXPECT_EQ(Advertising::GetBestResponse(b, a), combined) << EnumName(b) << " " << EnumName(a);
    }
    // A value outside the known answers falls back to NotSupported and leaves one log line instead
    // of being passed on to the caller.
    EXPECT_EQ(Advertising::GetBestResponse(NotSupported, static_cast<CacheAdResponse>(7)), NotSupported);
    EXPECT_EQ(Logged("Unexpected combination of responses"), 1);

    auto first = std::make_shared<Scripted>("a"), second = std::make_shared<Scripted>("b"),
         third = std::make_shared<Scripted>("c");
    // Folding from the left gives NotSupported with RequestStillInProgress, which is
    // RequestStillInProgress, and that with AdAlreadyCached gives AdAlreadyCached. Three different
    // answers make sure the result takes in more than the first pair.
    first->cache = NotSupported, second->cache = RequestStillInProgress, third->cache = AdAlreadyCached;
    Use({first, second, third});
    EXPECT_EQ(Advertising::CacheVideo("ivi_store"), AdAlreadyCached);
}

TEST_F(AdLibrary, HandsOutTheFirstReadyVideoOrElseTheLastAnswer) {
    std::vector<std::string> calls;
    auto first = std::make_shared<Scripted>("a", &calls), second = std::make_shared<Scripted>("b", &calls);
    Use({first, second});

    // A loading video does not end the search. The next provider is asked as well, and its null
    // replaces the video found before.
    first->video = VideoIn(Video::AdState::Loading);
    EXPECT_EQ(Advertising::GetVideo("ivi_store"), nullptr) << "the last provider had none";
    // Neither video is ready now, so the last answer is returned although it is already showing. A
    // caller therefore has to look at the state and not just test for null.
    second->video = VideoIn(Video::AdState::Showing);
    EXPECT_EQ(Advertising::GetVideo("ivi_store"), second->video);

    first->video = VideoIn(Video::AdState::Ready);
    // Drops the notes of the two searches above, so that the list below holds this one search
    // alone.
    calls.clear();
    EXPECT_EQ(Advertising::GetVideo("ivi_store"), first->video);
    EXPECT_THAT(calls, ElementsAre("a: GetVideo")) << "the second is not asked";
    // Providers are looked up by their concrete type, and a type that is not in the list gives
    // null.
    EXPECT_EQ(Advertising::GetProvider<Scripted>(), first);
    EXPECT_EQ(Advertising::GetProvider<MediationAdProvider>(), nullptr);
}

TEST_F(AdLibrary, ChoicesGivenBeforeTheStartReachProvidersAheadOfTheirFirstSessionOnly) {
    std::vector<std::string> calls;
    Use({std::make_shared<Scripted>("a", &calls)});
    Advertising::SetConsentedToPersonalisedAds(false);
    Advertising::SetDoNotSell(true);
    // Frames alone must not deliver the stored choices. They wait until the library is initialised
    // and a session starts.
    RunFrames();
    EXPECT_TRUE(calls.empty());

    // Pausing before the start neither ends nor starts a session.
    Frame::SetPaused(true);
    Frame::SetPaused(false);
    EXPECT_TRUE(calls.empty());

    Advertising::SetInitialised();
    // The first start hands over both stored choices ahead of the session, so the provider knows
    // them before it begins any work. The second start reaches the provider again but does not
    // repeat them.
    Advertising::StartSession();
    Advertising::StartSession();
    EXPECT_THAT(calls, ElementsAre("a: Consented false", "a: DoNotSell true", "a: StartSession", "a: StartSession"));
    EXPECT_TRUE(Advertising::ConsentApplied());

    calls.clear();
    // Once the stored choices have been applied, a new one goes straight to the providers without
    // waiting for another session. Pausing then ends the session and resuming starts one, which
    // before the start did nothing.
    Advertising::SetConsentedToPersonalisedAds(true);
    Frame::SetPaused(true);
    Frame::SetPaused(false);
    EXPECT_THAT(calls, ElementsAre("a: Consented true", "a: EndSession", "a: StartSession"));
}

TEST_F(AdLibrary, RelaysARewardOnlyToAListener) {
    auto provider = std::make_shared<Scripted>("a");
    Use({provider});
    // Nobody has subscribed yet, so this reward is neither logged nor kept for later. The listener
    // added below hears only the second one.
    provider->rewarded.Raise("ivi_store", "Coins", 2);
    EXPECT_EQ(Logged("Reward Generated"), 0);
    std::vector<std::string> heard;
    Advertising::RewardedVideoRewarded().Subscribe(
        nullptr, [&](const std::string& placement, const std::string& reward, int amount) {
            heard.push_back(placement + " " + reward + " " + std::to_string(amount));
        });
    provider->rewarded.Raise("ivi_store", "Coins", 2);
    EXPECT_THAT(heard, ElementsAre("ivi_store Coins 2"));
    EXPECT_EQ(Logged("Advertising: Reward Generated - Placement ivi_store, Reward Coins, Count 2"), 1);
}

TEST_F(AdLibrary, TakesTheRunningPlatformsProvidersFromTheCollectionAtItsFirstFrame) {
    Build(
        "{name: Ads, components: [Ombrel::Advertising::Advertising: "
        "{providerCollection: config/advertising/Providers}]}");
    ASSERT_TRUE(Advertising::Instance()->ProviderCollection());
    // The collection is there as soon as the object is built, but the provider list is filled on
    // the first frame. Code that runs before that frame sees no providers.
    EXPECT_TRUE(Advertising::Providers().empty());
    RunFrames();
    ASSERT_EQ(Advertising::Providers().size(), 1u);
    EXPECT_TRUE(Advertising::GetProvider<MediationAdProvider>());
    EXPECT_EQ(Logged("Platform is Android, num providers = 1"), 1);
}

TEST_F(AdLibrary, ItsDebugSettingsAreShippedWithEverySwitchOff) {
    const auto settings = Assets::Load<AdvertisingDebugSettings>("config/advertising/DebugSettings");
    for (const bool on : {settings->EnableBannersImmediately, settings->EnableInterstitialsImmediately,
                          settings->EnableVideosImmediately, settings->EnableUnlimitedVideos, settings->DisableBanners,
                          settings->DisableInterstitials, settings->DisableVideos})
        EXPECT_FALSE(on);
    EXPECT_EQ(settings->PhoneBannerAd + settings->TabletInterstitialAd, "");
}

TEST(AdObjects, AVideosRewardIsDecidedAndUndoneByItsStateAndAnInterstitialTellsEachFinish) {
    Video video;
    EXPECT_EQ(video.State(), Video::AdState::Invalid);
    // Skipping decides against the reward and not skipping decides for it. Reaching Shown keeps
    // the decision, while going back to Showing clears it, so a video shown again cannot carry
    // over its earlier reward.
    video.Skipped(true);
    EXPECT_FALSE(video.AwardUser());
    video.Skipped(false);
    EXPECT_TRUE(video.AwardUser());
    video.SetState(Video::AdState::Shown);
    EXPECT_TRUE(video.AwardUser());
    video.SetState(Video::AdState::Showing);
    EXPECT_EQ(video.RewardUserState, Video::RewardState::Undetermined);

    Interstitial interstitial;
    int finished = 0;
    interstitial.Finished.Subscribe(nullptr, [&](Interstitial*) { ++finished; });
    interstitial.SetState(Interstitial::AdState::Finished);
    // Setting the same state again still raises the event: two calls with Finished give a count of
    // 2, and Showing adds nothing. A listener that must act once has to see to that itself.
    interstitial.SetState(Interstitial::AdState::Finished);
    interstitial.SetState(Interstitial::AdState::Showing);
    EXPECT_EQ(finished, 2);
}

}  // namespace

namespace {

using Device::IAdMediation;

/// The game's provider over the desktop's stand-in service, whose videos here last until the test ends them.
class Mediation : public EngineTest {
protected:
    // The length is set before anything is built, and 1000 seconds is far longer than any test
    // here runs, so videos do not end by themselves. The provider can be used in this body because
    // member initialisers run first. The grace period is pinned to 15 seconds, as the cases
    // further down are measured against it.
    Mediation() {
        setenv("VELMORA_VIDEO_SECONDS", "1000", 1);
        Build("{name: Audio, components: [AudioManager]}");
        Build("{name: Ads, components: [Ombrel::Advertising::Advertising]}");
        Advertising::Instance()->SetProviders({m_provider});
        BalancingSettings::Instance().CurrentVersion().IVISettings.GracePeriodSeconds = 15;
    }
    // A failed ASSERT leaves the test body early, but the destructor still runs. Clearing the
    // variables here, including those set by single tests, keeps them from changing the next test
    // in the same process.
    ~Mediation() override {
        unsetenv("VELMORA_VIDEO_SECONDS");
        unsetenv("VELMORA_VIDEOS");
        unsetenv("VELMORA_AD_QUALITY");
    }

    /// Started, and told that videos are there.
    void Start() {
        // Initialising comes first, because session changes before it are held back from the
        // providers. The frames at the end are needed since the service reports its videos later
        // and not within StartSession.
        Advertising::SetInitialised();
        Advertising::StartSession();
        RunFrames();
    }

    static IAdMediation& Service() { return IAdMediation::Current(); }
    // The service's events take an optional network, so this wraps a named one. Tests pass nullopt
    // where no network is involved.
    static std::optional<IAdMediation::AdInfo> Network() { return IAdMediation::AdInfo{"Net"}; }
    static IAdMediation::Placement Placement(std::string name) { return {std::move(name), "Coins", 5}; }

    std::shared_ptr<MediationAdProvider> m_provider = std::make_shared<MediationAdProvider>();
};

TEST_F(Mediation, HandsOutNoVideoUntilTheServiceSaysThereAreAndThenOnePerPlacement) {
    EXPECT_FALSE(m_provider->GetVideo("ivi_store"));
    EXPECT_FALSE(m_provider->IsVideoAvailable("ivi_store"));
    EXPECT_EQ(m_provider->CacheVideo("ivi_store"), CacheAdResponse::RequestStillInProgress);
    Start();
    EXPECT_EQ(Logged("Advertising service started"), 1);
    EXPECT_EQ(m_provider->CacheVideo("ivi_store"), CacheAdResponse::AdAlreadyCached);

    // A placement that the service does not know plays as the default one, which is fetched once.
    const auto video = m_provider->GetVideo("shop_offer");
    ASSERT_TRUE(video);
    EXPECT_EQ(video->PlacementId, "DefaultRewardedVideo");
    // Videos are kept under the placement they resolve to and not under the name asked for. The
    // unknown shop_offer and DefaultRewardedVideo therefore share one object, while ivi_store gets
    // its own.
    EXPECT_EQ(m_provider->GetVideo("shop_offer"), video) << "the same until it is shown";
    EXPECT_EQ(m_provider->GetVideo("DefaultRewardedVideo"), video);
    const auto store = m_provider->GetVideo("ivi_store");
    EXPECT_EQ(store->PlacementId, "ivi_store");

    // Lost availability drops the videos still waiting, but not one being shown.
    ASSERT_TRUE(store->Show());
    Service().RewardedVideoAvailabilityChanged.Raise(false, std::nullopt);
    EXPECT_EQ(video->State(), Video::AdState::Invalid);
    EXPECT_EQ(store->State(), Video::AdState::Showing);
    EXPECT_FALSE(m_provider->GetVideo("ivi_store"));
}

TEST_F(Mediation, AShownVideoFinishesOnceItsRewardIsKnownInEitherOrder) {
    Start();
    // With the reward first, closing finishes the video at once. With the close first, it stays in
    // Shown until the reward arrives, and only then becomes Finished. Both orders must end in the
    // same state with the user rewarded.
    for (const bool rewardFirst : {true, false}) {
        const auto video = std::dynamic_pointer_cast<MediationVideo>(m_provider->GetVideo("ivi_store"));
        ASSERT_TRUE(video && video->Show());
        EXPECT_FALSE(video->Show()) << "only a ready video shows";
        Service().ImpressionDataReady.Raise({"REWARDED_VIDEO", "ivi_store", "Net"});
        EXPECT_EQ(video->AdNetwork, "Net");
        // The service's letter case may differ from the game's.
        if (rewardFirst) Service().RewardedVideoRewarded.Raise(Placement("IVI_Store"), Network());
        Service().RewardedVideoClosed.Raise(Network());
        if (!rewardFirst) {
            EXPECT_EQ(video->State(), Video::AdState::Shown);
            Service().RewardedVideoRewarded.Raise(Placement("ivi_store"), Network());
        }
        EXPECT_EQ(video->State(), Video::AdState::Finished) << rewardFirst;
        EXPECT_TRUE(video->AwardUser());
        // The second round depends on this: it asks for the same placement and must get a fresh
        // video that can be shown.
        EXPECT_NE(m_provider->GetVideo("ivi_store"), video) << "a finished video is replaced";
    }
}

TEST_F(Mediation, AShowErrorDropsTheVideoShowingOrWithSomeCodesEveryVideo) {
    Start();
    const auto a = m_provider->GetVideo("ivi_store"), b = m_provider->GetVideo("ivi_boost_photo");
    // With no video showing, this code leaves both waiting videos alone. The next error has a
    // different code but drops just the one being shown, so b stays ready.
    Service().RewardedVideoShowFailed.Raise({509 + 1, "no fill"}, std::nullopt);
    EXPECT_EQ(a->State(), Video::AdState::Ready) << "nothing was showing";
    ASSERT_TRUE(a->Show());
    Service().RewardedVideoShowFailed.Raise({1, "no fill"}, std::nullopt);
    EXPECT_EQ(a->State(), Video::AdState::Invalid);
    EXPECT_EQ(b->State(), Video::AdState::Ready);
    // The dropped video is replaced on request. Now b and c are both waiting and neither is
    // showing, so the error below can only reach them as one of the codes that clear every video.
    const auto c = m_provider->GetVideo("ivi_store");
    Service().RewardedVideoShowFailed.Raise({520, "expired"}, std::nullopt);
    EXPECT_EQ(b->State(), Video::AdState::Invalid);
    EXPECT_EQ(c->State(), Video::AdState::Invalid);
    EXPECT_NE(m_provider->GetVideo("ivi_store"), c);
}

TEST_F(Mediation, StartsOnceAndPassesOnTheChoicesGivenBeforeIt) {
    Advertising::SetConsentedToPersonalisedAds(false);
    const Task<> first = MediationInit::Init("42");
    // The second call completes within a frame while the first is still at work. Its completion
    // therefore does not mean that advertising is initialised; only the first task or
    // IsInitialised tells that.
    const Task<> second = MediationInit::Init("42");
    RunFrames();
    EXPECT_TRUE(second.IsComplete());
    EXPECT_FALSE(Advertising::IsInitialised());
    ASSERT_TRUE(RunUntil([&] { return first.IsComplete(); }, 1));
    EXPECT_TRUE(Advertising::IsInitialised());
    // Each step is logged once although Init was called twice. The refusal given before the start
    // must reach the service too, as must the user id.
    EXPECT_EQ(Logged("Starting the stand-in ad-quality check"), 1);
    EXPECT_EQ(Logged("Advertising consent: personalised ads refused"), 1);
    EXPECT_EQ(Logged("Advertising service started"), 1);
    EXPECT_EQ(Logged("Advertising service user 42"), 1);

    // After the start a choice is passed on at once, so its log line is there before another frame
    // runs.
    Advertising::SetDoNotSell(true);
    EXPECT_EQ(Logged("Advertising do_not_sell: true"), 1);
    RunFrames();
    EXPECT_TRUE(AdvertisingManager::IsVideoAvailable(AdvertisingPlacements::IVI_KITTEN_TIMER));
}

TEST_F(Mediation, GoesOnWithoutAnAdQualityCheckThatNeverAnswers) {
    setenv("VELMORA_AD_QUALITY", "silent", 1);
    const Task<> init = MediationInit::Init("7");
    // Stops one second short of the limit, when Init must still be waiting. The next wait allows
    // two seconds more, so Init has to give up between one second before and one second after the
    // limit.
    RunSeconds(MediationInit::AdQualityTimeoutSeconds - 1);
    EXPECT_FALSE(init.IsComplete());
    EXPECT_EQ(MediationInit::State(), MediationInit::InitState::Initialising);
    ASSERT_TRUE(RunUntil([&] { return init.IsComplete(); }, 2));
    EXPECT_EQ(Logged("Ad quality gave no answer"), 1);
    EXPECT_EQ(Logged("Advertising service started"), 1);
}

/// The service's other ad kinds, through a provider started with them.
class MediationAds : public Mediation {
protected:
    using Unit = MediationAdProvider::AdUnit;

    // This provider is not in the Advertising list, which still holds the videos-only one from the
    // base class. Nobody else would start it, so it is started here, and the tests call it
    // directly. Both providers use the same service.
    MediationAds() { m_ads->StartSession(); }

    std::shared_ptr<MediationAdProvider> m_ads =
        std::make_shared<MediationAdProvider>(std::vector{Unit::RewardedVideo, Unit::Interstitial, Unit::OfferWall});
};

TEST_F(MediationAds, AnInterstitialIsLoadedOnceShownOverTheScreenAndReplacedAfterItCloses) {
    EXPECT_EQ(m_provider->CacheInterstitial("level_end"), CacheAdResponse::NotSupported) << "videos only";
    EXPECT_FALSE(m_ads->GetInterstitial("level_end")) << "nothing asked for yet";
    // The first call starts the load and the second only reports that it is under way. The
    // interstitial arrives on a later frame, which raises InterstitialReady.
    EXPECT_EQ(m_ads->CacheInterstitial("level_end"), CacheAdResponse::SendingRequest);
    EXPECT_EQ(m_ads->CacheInterstitial("level_end"), CacheAdResponse::RequestStillInProgress);
    int ready = 0;
    m_ads->InterstitialReady().Subscribe(nullptr, [&] { ++ready; });
    RunFrames();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(m_ads->CacheInterstitial("level_end"), CacheAdResponse::AdAlreadyCached);
    EXPECT_EQ(Logged("Advertising service loading an interstitial"), 1);

    const auto first = m_ads->GetInterstitial("level_end");
    ASSERT_TRUE(first);
    EXPECT_EQ(m_ads->GetInterstitial("level_end"), first);
    int finished = 0;
    first->Finished.Subscribe(nullptr, [&](Interstitial*) { ++finished; });
    ASSERT_TRUE(first->Show());
    EXPECT_FALSE(first->Show()) << "only a ready one shows";
    EXPECT_EQ(first->State(), Interstitial::AdState::Showing);
    ASSERT_TRUE(Device::DesktopDialog::Top());
    EXPECT_EQ(Device::DesktopDialog::Top()->GetFace().title, "Advertisement");
    // While one is on screen the provider still answers AdAlreadyCached, so no second load begins
    // until it has closed.
    EXPECT_EQ(m_ads->CacheInterstitial("level_end"), CacheAdResponse::AdAlreadyCached) << "while it shows";
    Service().InterstitialClicked.Raise();
    EXPECT_TRUE(first->Clicked);
    // Dismissing the dialog finishes the interstitial within this call, without a frame in
    // between.
    Device::DesktopDialog::Top()->Dismiss();
    EXPECT_EQ(first->State(), Interstitial::AdState::Finished);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(m_ads->GetInterstitial("level_end")) << "closed, and none loaded since";

    EXPECT_EQ(m_ads->CacheInterstitial("level_end"), CacheAdResponse::SendingRequest);
    RunFrames();
    const auto second = m_ads->GetInterstitial("level_end");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // A failed show drops it and allows a new load.
    Service().InterstitialShowFailed.Raise({1, "expired"});
    // Show was not called on this one, yet the event still drops it. Waiting videos behave
    // differently, as most error codes tried here leave them alone.
    EXPECT_EQ(second->State(), Interstitial::AdState::Invalid);
    EXPECT_EQ(m_ads->CacheInterstitial("level_end"), CacheAdResponse::SendingRequest);
}

TEST_F(MediationAds, OneBannerAtATimeWhoseDestroyWaitsForItsLoad) {
    using Banner = Ombrel::Advertising::Banner;
    std::vector<std::string> seen;
    const auto watch = [&](const std::shared_ptr<Banner>& banner) {
        banner->OnShown.Subscribe(nullptr, [&](Banner*) { seen.push_back("shown"); });
        banner->OnFailedToShow.Subscribe(nullptr, [&](Banner* b) { seen.push_back("failed " + b->Error); });
        banner->OnDestroyed.Subscribe(nullptr, [&](Banner*) { seen.push_back("destroyed"); });
    };
    const auto banner = m_ads->LoadBanner(Banner::AdPosition::Bottom, Banner::AdSize::Size_320x90, "");
    ASSERT_TRUE(banner);
    watch(banner);
    EXPECT_EQ(banner->State, Banner::AdState::Loading);
    // While a banner exists, asking again returns it and ignores the new position, size and
    // placement. A caller who wants another kind has to destroy the old one first.
    EXPECT_EQ(m_ads->LoadBanner(Banner::AdPosition::Top, Banner::AdSize::Size_300x250, "shop"), banner);
    EXPECT_EQ(Logged("Advertising service loading a large banner at the bottom"), 1) << "asked once";
    EXPECT_EQ(m_ads->GetExistingBanner(), banner);

    // The request is remembered and carried out when the load ends. Listeners therefore hear
    // "shown" before "destroyed", even though the banner was given up before it appeared.
    banner->Destroy();
    EXPECT_EQ(banner->State, Banner::AdState::Loading) << "waits for the load";
    EXPECT_TRUE(seen.empty());
    RunFrames();
    EXPECT_THAT(seen, ElementsAre("shown", "destroyed"));
    EXPECT_EQ(banner->State, Banner::AdState::Invalid);
    EXPECT_FALSE(m_ads->GetExistingBanner());
    EXPECT_EQ(Logged("Advertising service destroying its banner"), 1);

    // A failed load frees the slot.
    const auto next = m_ads->LoadBanner(Banner::AdPosition::Top, Banner::AdSize::Size_320x50, "shop");
    ASSERT_TRUE(next && next != banner);
    EXPECT_EQ(Logged("Advertising service loading a standard banner at the top for shop"), 1);
    // The old notes go and the new banner gets its own handlers, as subscriptions belong to one
    // banner and do not follow the slot.
    seen.clear();
    watch(next);
    Service().BannerLoadFailed.Raise({3, "no fill"});
    EXPECT_THAT(seen, ElementsAre("failed no fill"));
    EXPECT_FALSE(m_ads->GetExistingBanner());
    // Showing a banner by hand is not supported by this provider: the call is logged and does
    // nothing else here.
    next->Show();
    EXPECT_EQ(Logged("Banners can only be loaded and destroyed"), 1);
    RunFrames();
}

TEST_F(MediationAds, TheOfferwallCountsOnlyWholeNumbersGivenAsTextAndAFailedShowClosesIt) {
    EXPECT_EQ(Logged("Advertising offerwall client-side callbacks on"), 1);
    EXPECT_FALSE(m_ads->IsOfferwallAvailable());
    EXPECT_FALSE(m_ads->ShowOfferwall("")) << "the desktop has none";
    Service().OfferwallAvailabilityChanged.Raise(true);
    EXPECT_TRUE(m_ads->IsOfferwallAvailable());

    // Without a listener the credit is not even logged. That keeps the log counts below limited to
    // the three credits raised after subscribing.
    Service().OfferwallCredited.Raise({{"credits", std::string("5")}, {"totalCredits", std::string("12")}});
    EXPECT_EQ(Logged("OnOfferwallAdCredited credits:"), 0) << "nobody listens";
    std::vector<std::pair<int, int>> credited;
    m_ads->OfferwallAdCredited().Subscribe(nullptr, [&](int c, int t) { credited.emplace_back(c, t); });
    using D = IAdMediation::Dictionary;
    // Text "5" and "12" give 5 and 12. The number 5.0 is not text, so it counts as 0 while the
    // total stays 12. "2.5" is not a whole number and the total is absent, so both become 0.
    for (const D& credits :
         {D{{"credits", std::string("5")}, {"totalCredits", std::string("12")}},
          D{{"credits", 5.0}, {"totalCredits", std::string("12")}}, D{{"credits", std::string("2.5")}}}) {
        Service().OfferwallCredited.Raise(credits);
    }
    EXPECT_THAT(credited, ElementsAre(std::pair(5, 12), std::pair(0, 12), std::pair(0, 0)));
    EXPECT_EQ(Logged("OnOfferwallAdCredited credits:5, totalCredits:12"), 1);
    EXPECT_EQ(Logged("OnOfferwallAdCredited credits:0"), 2);

    int closed = 0;
    m_ads->OfferwallClosed().Subscribe(nullptr, [&] { ++closed; });
    // The wall never opened, but a failed show still raises the closed event, so code waiting for
    // the wall to close can go on.
    Service().OfferwallShowFailed.Raise({7, "no offers"});
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Logged("OnOfferwallShowFailed 7:no offers"), 1);
}

using RewardedVideos = Mediation;

// There are two ways to succeed: the service grants the reward, or the player stays longer than
// the grace period. Closing early without a reward fails.
TEST_F(RewardedVideos, SucceedWhenRewardedOrNotLeftWithinTheGracePeriod) {
    Start();
    struct Case {
        const char* how;
        double seconds;
        bool successful;
    };
    // With a grace period of 15 seconds, closing at 20 succeeds, while closing at exactly 15 still
    // fails, as the time must be exceeded. The watched video lasts just 3 seconds and succeeds
    // through its reward alone.
    for (const Case& c :
         {Case{"watched", 3, true}, Case{"closed", 20, true}, Case{"closed", 15, false}, Case{"closed", 3, false}}) {
        std::optional<bool> result;
        if (std::string_view(c.how) == "watched") setenv("VELMORA_VIDEO_SECONDS", "3", 1);
        ASSERT_TRUE(AdvertisingManager::LaunchIVI("ivi_store", [&](bool successful) { result = successful; }));
        ASSERT_TRUE(Device::DesktopDialog::Top()) << "the video covers the screen";
        EXPECT_TRUE(Device::DesktopDialog::Top()->GetFace().fullScreen);
        if (std::string_view(c.how) == "watched") {
            ASSERT_TRUE(RunUntil([&] { return result.has_value(); }, c.seconds + 0.2));
        } else {
            // The player closes it at that moment, and the game sees it on the next frame.
            Clock::Advance(c.seconds - FrameSeconds);
            Device::DesktopDialog::Top()->Dismiss();
            RunFrames();
        }
        ASSERT_TRUE(result.has_value()) << c.how << " " << c.seconds;
        EXPECT_EQ(*result, c.successful) << c.how << " " << c.seconds;
        EXPECT_FALSE(Device::DesktopDialog::Top());
        // Undoes the short length of the watched case, so that the next video again stays open
        // until it is dismissed.
        setenv("VELMORA_VIDEO_SECONDS", "1000", 1);
        RunFrames();
    }
    // Only the watched case has its award granted. The one closed at 20 seconds succeeds too, but
    // by time, so its line differs. The two failures are the closes at 15 and at 3 seconds.
    EXPECT_EQ(Logged("IVI Finished. State: Finished. Award State: True. Successful: True"), 1);
    EXPECT_EQ(Logged("Successful: False"), 2);
}

TEST_F(RewardedVideos, OnePlaysAtATimeWithTheAudioMutedOnlyMeanwhile) {
    Start();
    auto& audio = *AudioManager::Instance();
    std::vector<bool> results;
    // Raised after the callback and the clean-up: the first callback has launched the next video by then.
    std::vector<bool> runningWhenCompleted;
    AdvertisingManager::OnIVICompleted().Subscribe(
        nullptr, [&] { runningWhenCompleted.push_back(AdvertisingManager::IsIVIRunning()); });

    setenv("VELMORA_VIDEO_SECONDS", "3", 1);
    // When the callback runs, the sound must be back and the running flag cleared. Otherwise the
    // launch made inside it would be refused as a second video.
    ASSERT_TRUE(AdvertisingManager::LaunchIVI("ivi_store", [&](bool successful) {
        results.push_back(successful);
        EXPECT_FALSE(audio.IsAudioTemporarilyMuted());
        // The callback may launch the next video.
        EXPECT_TRUE(AdvertisingManager::LaunchIVI("ivi_store", [&](bool next) { results.push_back(next); }));
    }));
    EXPECT_TRUE(audio.IsAudioTemporarilyMuted());
    // The refused callback would add a false to the results, so the exact comparison below also
    // proves that it is not called.
    EXPECT_FALSE(AdvertisingManager::LaunchIVI("ivi_store", [&](bool) { results.push_back(false); }))
        << "a second launch while one plays";
    EXPECT_EQ(Logged("IVI requested to play but IVI is already running. Request ignored."), 1);
    // Two videos of 3 seconds each play one after the other, so 8 seconds leaves room for both and
    // the frames between them.
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 8));
    EXPECT_THAT(results, ElementsAre(true, true));
    // The first completion finds the second video already running, because the callback launched
    // it. After the second video nothing is running.
    EXPECT_THAT(runningWhenCompleted, ElementsAre(true, false));
    EXPECT_FALSE(audio.IsAudioTemporarilyMuted());
}

TEST_F(RewardedVideos, AVideoThatCannotStartOrFailsToShowEndsCleanly) {
    Start();
    auto& audio = *AudioManager::Instance();
    std::vector<bool> results;
    const auto record = [&](bool successful) { results.push_back(successful); };

    // None to be had: refused at once, the callback never called, nothing muted.
    Service().RewardedVideoAvailabilityChanged.Raise(false, std::nullopt);
    EXPECT_FALSE(AdvertisingManager::LaunchIVI("ivi_store", record));
    EXPECT_EQ(Logged("IVI failed to play. Exiting."), 1);
    EXPECT_FALSE(audio.IsAudioTemporarilyMuted());
    Service().RewardedVideoAvailabilityChanged.Raise(true, Network());

    // Started, then dropped by the service: a failure, after which the next one plays.
    setenv("VELMORA_VIDEOS", "fail", 1);
    // The launch returns true because the video did start. The failure comes later through the
    // callback, so a caller must not take the return value for the outcome.
    ASSERT_TRUE(AdvertisingManager::LaunchIVI("ivi_store", record));
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 1));
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_FALSE(audio.IsAudioTemporarilyMuted());
    EXPECT_FALSE(AdvertisingManager::IsIVIRunning());
    // Removes the failure setting and runs frames before launching again, which shows that a
    // dropped video leaves nothing behind to block the next.
    unsetenv("VELMORA_VIDEOS");
    RunFrames();
    setenv("VELMORA_VIDEO_SECONDS", "1", 1);
    EXPECT_TRUE(AdvertisingManager::LaunchIVI("ivi_store", record));
    ASSERT_TRUE(RunUntil([&] { return results.size() == 2; }, 2));
    EXPECT_THAT(results, ElementsAre(false, true));
}

TEST(Placements, SkipTimersNameTheirPlacementAndOthersNone) {
    EXPECT_EQ(AdvertisingPlacements::SkipTimerTypeToString(SkipTimerTypes::PropBuild), "ivi_prop_build_skip");
    // Wrapping the expected text in std::string makes this compare the characters, even if the
    // list holds plain character pointers. Checking both ends notices a placement added before the
    // first or after the last.
    EXPECT_EQ(AdvertisingPlacements::AllPlacements.front(), std::string("ivi_daily_login_bonus"));
    EXPECT_EQ(AdvertisingPlacements::AllPlacements.back(), std::string("ivi_double_event_tokens"));
}

}  // namespace
