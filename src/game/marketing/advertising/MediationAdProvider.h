#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "device/IAdMediation.h"
#include "engine/async/Task.h"
#include "engine/base/Strings.h"
#include "lib/advertising/Advertising.h"

class MediationAdProvider;

/// Orders texts by their characters, ignoring the case of ASCII letters.
struct OrdinalIgnoreCase {
    bool operator()(std::string_view a, std::string_view b) const;
};

/// A rewarded video of the ad-mediation service. Once shown, it reads as Finished as soon as its reward is decided.
class MediationVideo final : public Ombrel::Advertising::Video {
public:
    explicit MediationVideo(MediationAdProvider& provider) : m_provider(&provider) {}

    AdState State() const override;
    bool Show() override;

    std::string AdNetwork;

private:
    MediationAdProvider* m_provider;
};

/// An interstitial of the ad-mediation service, ready to show from the start.
class MediationInterstitial final : public Ombrel::Advertising::Interstitial {
public:
    explicit MediationInterstitial(std::string placementId);

    bool Show() override;
};

/// The service's one banner. It can only be loaded and destroyed; a destroy asked for while it loads waits for the
/// load.
class MediationBanner final : public Ombrel::Advertising::Banner {
public:
    MediationBanner(AdPosition position, AdSize size, MediationAdProvider& owner);

    static const std::map<AdSize, Device::IAdMediation::BannerSize> Sizes;

    void SetLoaded();
    void SetLoadFailed(const Device::IAdMediation::Error& error);
    void SetDestroyed();
    void SetDestroyOnShow() { DestroyPending = true; }

    void Show() override;
    void Hide() override;
    void Destroy() override;

    bool DestroyPending = false;

private:
    MediationAdProvider* m_owner;
};

/// The game's ad provider: it adapts the ad-mediation service to the advertising library. The service loads videos by
/// itself and reports what becomes of them; the provider keeps a video per placement and moves it through its states.
/// It also keeps the service's interstitial, its one banner and whether its offerwall can be shown; interstitials and
/// the offerwall need their formats among those that the service is started with.
class MediationAdProvider final : public Ombrel::Advertising::AdvertisingProvider, public Tracked {
public:
    static void Describe(Type<MediationAdProvider>& type);

    enum class AdUnit { Interstitial = 0, RewardedVideo = 1, OfferWall = 2, Banner = 3 };
    enum class InterstitialRequestState { NoAdRequested = 0, Requesting = 1, Ready = 2, Showing = 3 };

    static constexpr const char* DEFAULT_PLACEMENT = "DefaultRewardedVideo";

    /// With the ad formats that the service is started with, rewarded videos alone unless configured.
    explicit MediationAdProvider(std::vector<AdUnit> formats = {AdUnit::RewardedVideo})
        : m_adFormatsToInitialise(std::move(formats)) {}

    ::Event<>& InterstitialReady() override { return m_interstitialReady; }
    ::Event<>& VideoReady() override { return m_videoReady; }
    ::Event<std::string, std::string, int>& RewardedVideoRewarded() override { return m_rewardedVideoRewarded; }
    ::Event<>& OfferwallOpened() override { return m_offerwallOpened; }
    ::Event<>& OfferwallClosed() override { return m_offerwallClosed; }
    ::Event<int, int>& OfferwallAdCredited() override { return m_offerwallAdCredited; }

    void StartSession() override;
    void EndSession() override;
    std::string GetVersion() const override;

    bool CanRequestVideos() override { return true; }
    Ombrel::Advertising::CacheAdResponse CacheVideo(const std::string& placementId) override;
    std::shared_ptr<Ombrel::Advertising::Video> GetVideo(const std::string& placementId) override;
    bool IsVideoAvailable(const std::string& placementId) override;

    std::shared_ptr<Ombrel::Advertising::Banner> LoadBanner(Ombrel::Advertising::Banner::AdPosition position,
                                                            Ombrel::Advertising::Banner::AdSize size,
                                                            const std::string& placementId) override;
    std::shared_ptr<Ombrel::Advertising::Banner> GetExistingBanner() override { return m_currentBanner; }
    Ombrel::Advertising::CacheAdResponse CacheInterstitial(const std::string& placementId) override;
    bool IsInterstitialReady(const std::string& placementId) override;
    std::shared_ptr<Ombrel::Advertising::Interstitial> GetInterstitial(const std::string& placementId) override;

    bool ShowOfferwall(const std::string& placementId) override;
    void LoadOfferCredits() override;
    bool IsOfferwallAvailable() override { return m_offerwallAvailable; }

    void SetUserId(const std::string& userId) override;
    void SetConsentedToPersonalisedAds(bool consented) override;
    void SetDoNotSell(bool doNotSell) override;

    /// The ad-quality component's own application key.
    const std::string& AdQualityAppKey() const { return m_adQualityAppKey; }

private:
    friend class MediationVideo;
    friend class MediationBanner;

    using PlacementRecord = std::optional<Device::IAdMediation::Placement>;

    void InitialiseIfNecessary();
    PlacementRecord GetPlacement(const std::string& placementId, bool allowFallback);
    void ShowVideo(MediationVideo& video);
    void LogVideo(const MediationVideo& video) const;
    /// Invalidates and forgets every active video for which `which` holds.
    void Invalidate(const std::function<bool(const MediationVideo&)>& which, bool clearNetwork);

    void OnAvailabilityChanged(bool available, const std::optional<Device::IAdMediation::AdInfo>& info);
    void OnShowFailed(const Device::IAdMediation::Error& error,
                      const std::optional<Device::IAdMediation::AdInfo>& info);
    void OnRewarded(const Device::IAdMediation::Placement& placement,
                    const std::optional<Device::IAdMediation::AdInfo>& info);
    void OnClosed(const std::optional<Device::IAdMediation::AdInfo>& info);
    void OnImpression(const Device::IAdMediation::Impression& impression);

    void OnInterstitialReady();
    void OnInterstitialLoadFailed(const Device::IAdMediation::Error& error);
    void OnInterstitialOpened();
    void OnInterstitialShowSucceeded();
    void OnInterstitialShowFailed(const Device::IAdMediation::Error& error);
    void OnInterstitialClosed();
    void OnInterstitialClicked();

    void DestroyCurrentBanner();
    void OnBannerLoaded();
    void OnBannerLoadFailed(const Device::IAdMediation::Error& error);
    void OnBannerClicked();

    void OnOfferwallCredited(const Device::IAdMediation::Dictionary& credits);
    void OnOfferwallAvailabilityChanged(bool available);
    void OnOfferwallOpened();
    void OnOfferwallClosed();
    void OnOfferwallShowFailed(const Device::IAdMediation::Error& error);

    std::string m_appKey, m_adQualityAppKey;
    std::vector<AdUnit> m_adFormatsToInitialise;
    std::map<AdUnit, std::string> m_adUnitMappings{{AdUnit::Interstitial, "interstitial"},
                                                   {AdUnit::OfferWall, "offerwall"},
                                                   {AdUnit::RewardedVideo, "rewardedvideo"},
                                                   {AdUnit::Banner, "banner"}};
    bool m_initialised = false;
    InterstitialRequestState m_interstitialstate = InterstitialRequestState::NoAdRequested;
    bool m_offerwallAvailable = false;
    std::shared_ptr<MediationInterstitial> m_cachedInterstitial;
    std::shared_ptr<MediationBanner> m_currentBanner;
    std::set<int> m_errorCodesForVideoInvalidation{509, 520};
    std::optional<bool> m_videoAvailable;
    std::map<std::string, std::shared_ptr<MediationVideo>, OrdinalIgnoreCase> m_activeVideos;
    std::map<std::string, PlacementRecord> m_placements;

    ::Event<> m_interstitialReady, m_videoReady, m_offerwallOpened, m_offerwallClosed;
    ::Event<std::string, std::string, int> m_rewardedVideoRewarded;
    ::Event<int, int> m_offerwallAdCredited;
};

VELMORA_ENUM(MediationAdProvider::AdUnit, Interstitial, RewardedVideo, OfferWall, Banner)

/// Starts the ad services once a run: the ad-quality check first, then the advertising session for the player, and a
/// video asked for at every placement.
class MediationInit {
public:
    enum class InitState { None, Initialising, Initialised };

    /// How long the ad-quality check may take to answer before the start-up goes on without it.
    static constexpr double AdQualityTimeoutSeconds = 10;

    /// A second call while one runs, or after, returns at once.
    static Task<> Init(std::string solvaneId);
    static InitState State();
    static bool AdvertisingExists();
};
