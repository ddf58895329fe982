#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Event.h"

namespace Device {

/// An outside ad-mediation service: it loads rewarded videos by itself and reports what happens to them. Its events
/// come on the main loop, between frames.
class IAdMediation {
public:
    /// Who served an ad.
    struct AdInfo {
        std::string adNetwork;
    };
    /// A placement as the service knows it, with the reward that it pays.
    struct Placement {
        std::string name;
        std::string rewardName;
        int rewardAmount = 0;
    };
    struct Error {
        int code = 0;
        std::string description;
    };
    /// An ad has been seen: of which kind ("rewarded_video", "interstitial", "banner" or "offerwall"), where and by
    /// whom.
    struct Impression {
        std::string adUnit;
        std::string placement;
        std::string adNetwork;
    };
    struct AdQualityConfig {
        std::string userId;
        bool testMode = false;
        /// Only errors are logged.
        std::string logLevel = "Error";
    };
    /// Whether the ad-quality component started and, when not, what kind of error and its message.
    /// The banner sizes that the service knows.
    enum class BannerSize { Standard, Large, Rectangle };
    /// What the service reports with credits earned on the offerwall: texts or numbers under their names.
    using Dictionary = std::map<std::string, std::variant<std::string, double>>;
    using AdQualityAnswer = std::function<void(bool started, std::string errorKind, std::string message)>;

    static IAdMediation& Current();
    virtual ~IAdMediation() = default;

    /// Starts the service with its application key and the ad units wanted, with its adapters' debug mode on,
    /// network-state tracking on and its integration checked.
    virtual void Start(std::string_view appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual void SetDynamicUserId(std::string_view userId) = 0;
    virtual void SetConsent(bool consented) = 0;
    virtual void SetMetaData(std::string_view key, std::string_view value) = 0;
    virtual std::string PluginVersion() const = 0;

    virtual std::optional<Placement> GetRewardedVideoPlacement(std::string_view name) const = 0;
    virtual bool IsRewardedVideoPlacementCapped(std::string_view name) const = 0;
    virtual void ShowRewardedVideo(std::string_view placement) = 0;

    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(std::string_view placement) = 0;
    virtual bool IsInterstitialPlacementCapped(std::string_view placement) const = 0;

    /// At the top or the bottom of the screen; an empty placement loads one without a placement.
    virtual void LoadBanner(BannerSize size, bool top, std::string_view placement) = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsBannerPlacementCapped(std::string_view placement) const = 0;

    virtual bool IsOfferwallAvailable() const = 0;
    /// An empty placement shows it without a placement.
    virtual void ShowOfferwall(std::string_view placement) = 0;
    /// Asks for the credits earned, which come with `OfferwallCredited`.
    virtual void GetOfferwallCredits() = 0;
    virtual void SetClientSideOfferwallCallbacks(bool enabled) = 0;

    /// The service's ad-quality component: `onAnswer` is called once on a later frame, or never by one that hangs.
    virtual void StartAdQuality(std::string_view appKey, AdQualityConfig config, AdQualityAnswer onAnswer) = 0;
    /// The social-ads service's limited data use.
    virtual void SetLimitedDataUse(bool limited) = 0;

    Event<bool, std::optional<AdInfo>> RewardedVideoAvailabilityChanged;
    Event<Error, std::optional<AdInfo>> RewardedVideoShowFailed;
    Event<Placement, std::optional<AdInfo>> RewardedVideoRewarded;
    Event<std::optional<AdInfo>> RewardedVideoClosed;
    Event<Impression> ImpressionDataReady;

    Event<> InterstitialReady, InterstitialOpened, InterstitialShowSucceeded, InterstitialClosed, InterstitialClicked;
    Event<Error> InterstitialLoadFailed, InterstitialShowFailed;

    Event<> BannerLoaded, BannerClicked;
    Event<Error> BannerLoadFailed;

    Event<Dictionary> OfferwallCredited;
    Event<bool> OfferwallAvailabilityChanged;
    Event<> OfferwallOpened, OfferwallClosed;
    Event<Error> OfferwallShowFailed;
};

}  // namespace Device
