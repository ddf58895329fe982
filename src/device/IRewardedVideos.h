#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Device {

/// Rewarded videos from an advertising service, by placement.
class IRewardedVideos {
public:
    using Callback = std::function<void(bool watched)>;

    static IRewardedVideos& Current();
    virtual ~IRewardedVideos() = default;

    virtual bool IsAvailable(std::string_view placement) const = 0;
    /// False when none could start; otherwise `onEnd` is called on a later frame, with whether it was watched through.
    virtual bool Play(std::string_view placement, Callback onEnd) = 0;

    /// Starts the service's ad-quality check for the player. `onAnswer` is called once on a later frame, with whether
    /// it started and, when not, why; a service that never answers never calls it.
    virtual void StartQualityCheck(std::string_view userId, std::function<void(bool, std::string)> onAnswer) = 0;
    /// Starts the service itself, for the player. Later calls only pass the id on again.
    virtual void StartService(std::string_view userId) = 0;
    /// The player's privacy choice: personalised ads allowed, or the sale of their data refused.
    virtual void SetConsentedToPersonalisedAds(bool consented) = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    /// Limits what the social-ads service may do with the player's data.
    virtual void SetLimitedDataUse(bool limited) = 0;
};

}  // namespace Device
