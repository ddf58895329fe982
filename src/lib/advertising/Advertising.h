#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "lib/advertising/Ads.h"
#include "lib/core/Singleton.h"
#include "lib/core/collections/PlatformSpecificCollection.h"

namespace Ombrel::Advertising {

/// Adapts one outside ad service. Which providers run on each platform is the scene's configuration.
class AdvertisingProvider : public Asset {
public:
    virtual ::Event<>& InterstitialReady() = 0;
    virtual ::Event<>& VideoReady() = 0;
    /// Placement id, reward id and amount.
    virtual ::Event<std::string, std::string, int>& RewardedVideoRewarded() = 0;
    virtual ::Event<>& OfferwallOpened() = 0;
    virtual ::Event<>& OfferwallClosed() = 0;
    /// Credits now, and in total.
    virtual ::Event<int, int>& OfferwallAdCredited() = 0;

    virtual void StartSession() = 0;
    virtual void EndSession() = 0;
    virtual std::string GetVersion() const = 0;

    virtual std::shared_ptr<Banner> LoadBanner(Banner::AdPosition position, Banner::AdSize size,
                                               const std::string& placementId) = 0;
    virtual std::shared_ptr<Banner> GetExistingBanner() = 0;
    virtual CacheAdResponse CacheInterstitial(const std::string& placementId) = 0;
    virtual bool IsInterstitialReady(const std::string& placementId) = 0;
    virtual std::shared_ptr<Interstitial> GetInterstitial(const std::string& placementId) = 0;

    virtual bool CanRequestVideos() = 0;
    virtual CacheAdResponse CacheVideo(const std::string& placementId) = 0;
    virtual std::shared_ptr<Video> GetVideo(const std::string& placementId) = 0;
    virtual bool IsVideoAvailable(const std::string& placementId) = 0;

    virtual bool ShowOfferwall(const std::string& placementId) = 0;
    virtual void LoadOfferCredits() = 0;
    virtual bool IsOfferwallAvailable() = 0;

    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetConsentedToPersonalisedAds(bool consented) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
};

/// Switches and ad units for trying the ads out during development.
class AdvertisingDebugSettings : public Asset {
public:
    static void Describe(Type<AdvertisingDebugSettings>& type);

    bool EnableBannersImmediately = false, EnableInterstitialsImmediately = false, EnableVideosImmediately = false;
    bool EnableUnlimitedVideos = false;
    bool DisableBanners = false, DisableInterstitials = false, DisableVideos = false;
    std::string PhoneBannerAd, TabletBannerAd, PhoneInterstitialAd, TabletInterstitialAd;
};

/// A provider of rewarded videos alone: it has no interstitials, banners or offerwall to give.
class VideoProvider : public AdvertisingProvider {
public:
    std::shared_ptr<Banner> LoadBanner(Banner::AdPosition, Banner::AdSize, const std::string&) override {
        return nullptr;
    }
    std::shared_ptr<Banner> GetExistingBanner() override { return nullptr; }
    CacheAdResponse CacheInterstitial(const std::string&) override { return CacheAdResponse::NotSupported; }
    bool IsInterstitialReady(const std::string&) override { return false; }
    std::shared_ptr<Interstitial> GetInterstitial(const std::string&) override { return nullptr; }
    bool ShowOfferwall(const std::string&) override { return false; }
    void LoadOfferCredits() override {}
    bool IsOfferwallAvailable() override { return false; }
};

using SinglePlatformCollection_Providers =
    Core::Collections::SinglePlatformCollection<std::shared_ptr<AdvertisingProvider>>;

/// The ad providers of each platform, as an asset that the `Advertising` component names.
class PlatformSpecificCollection_Providers
    : public Asset,
      public Core::Collections::PlatformSpecificCollection<SinglePlatformCollection_Providers,
                                                           std::shared_ptr<AdvertisingProvider>> {
public:
    static void Describe(Type<PlatformSpecificCollection_Providers>& type);
};

/// The one front for ads, whatever serves them: every request goes to the providers of the running platform, and their
/// answers are combined. Until its first frame, and without a scene, it has no providers and answers as such. The
/// events and the privacy choices belong to the class, so they outlive the component.
class Advertising : public Core::SceneSingleton<Advertising> {
public:
    static void Describe(Type<Advertising>& type);

    static void StartSession();
    static void EndSession();
    static void SetUserId(const std::string& userId);
    /// Kept, and passed on at once only when the ads have been started; else at the first session.
    static void SetConsentedToPersonalisedAds(bool consented);
    static void SetDoNotSell(bool doNotSell);

    static std::shared_ptr<Banner> LoadBanner(Banner::AdPosition position, Banner::AdSize size,
                                              const std::string& placementId = {});
    static std::shared_ptr<Banner> GetExistingBanner();
    static CacheAdResponse CacheInterstitial(const std::string& placementId = {});
    static CacheAdResponse CacheVideo(const std::string& placementId = {});
    /// The first ready one, else the last provider's answer.
    static std::shared_ptr<Interstitial> GetInterstitial(const std::string& placementId);
    static std::shared_ptr<Video> GetVideo(const std::string& placementId);
    static bool IsInterstitialReady(const std::string& placementId);
    static bool IsVideoAvailable(const std::string& placementId);
    static bool ShowOfferwall(const std::string& placementId = {});
    static bool IsOfferwallAvailable();
    static bool CanRequestVideos();
    static void LoadOfferCredits();

    template <class T>
    static std::shared_ptr<T> GetProvider() {
        for (const auto& provider : Providers()) {
            if (auto found = std::dynamic_pointer_cast<T>(provider)) return found;
        }
        return nullptr;
    }

    static CacheAdResponse GetBestResponse(CacheAdResponse response1, CacheAdResponse response2);

    /// The providers of every platform, as the scene gives them; null without.
    const std::shared_ptr<PlatformSpecificCollection_Providers>& ProviderCollection() const {
        return m_providerCollection;
    }
    /// The providers in use: empty until the component's first frame.
    static const std::vector<std::shared_ptr<AdvertisingProvider>>& Providers();
    /// The providers that the scene would otherwise give, at once and for good.
    void SetProviders(std::vector<std::shared_ptr<AdvertisingProvider>> providers);

    /// Set once ads may run; never reset.
    static bool IsInitialised();
    static void SetInitialised();
    /// The stored privacy choices have reached the providers.
    static bool ConsentApplied();
    static std::optional<bool> UserConsentedToPersonalisedAds();
    static std::optional<bool> UserSetDoNotSell();

    static ::Event<>& InterstitialReady();
    static ::Event<>& VideoReady();
    static ::Event<std::string, std::string, int>& RewardedVideoRewarded();
    static ::Event<>& OfferwallOpened();
    static ::Event<>& OfferwallClosed();
    static ::Event<int, int>& OfferwallAdCredited();

private:
    void OnFirstFrame() override;
    void OnPause(bool paused) override;
    void Subscribe(AdvertisingProvider& provider);

    std::shared_ptr<PlatformSpecificCollection_Providers> m_providerCollection;
    std::vector<std::shared_ptr<AdvertisingProvider>> m_providers;
    bool m_providersGiven = false;
};

}  // namespace Ombrel::Advertising
