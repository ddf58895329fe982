#include <cmath>
#include <cstdlib>
#include <string>

#include "device/IAdMediation.h"
#include "device/desktop/DesktopDialog.h"
#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/base/Statics.h"
#include "engine/scene/Frame.h"

namespace Device {
namespace {

/// There is no ad service, so a video is a labelled screen over the whole window with a countdown, which takes every
/// touch while it plays, as a real one does. It raises the events that a real service would. `VELMORA_VIDEOS` says how
/// it goes: "watched" (the default: played to its end, rewarded, then closed), "skipped" (closed at its end with no
/// reward reported), "fail" (it cannot be shown) or "none" (nothing to show). `VELMORA_VIDEO_SECONDS` is its length.
/// Pressing Close, or the back key, closes it early without the reward. The ad-quality check answers on the next frame,
/// or never when `VELMORA_AD_QUALITY` is "silent". Privacy choices are only logged. An interstitial loads by the next
/// frame and plays as the same kind of screen, without a reward. A banner loads by the next frame and is only logged,
/// since nothing is drawn for it. There is no offerwall.
class DesktopAdMediation final : public IAdMediation, private DesktopDialog {
public:
    static constexpr double DefaultSeconds = 1.5;
    static constexpr int ShowFailedCode = 1023;

    void Start(std::string_view appKey, const std::vector<std::string>& adUnits) override {
        std::string units;
        for (const auto& unit : adUnits) units += (units.empty() ? "" : ", ") + unit;
        Console::Info("Advertising service started with the key \"" + std::string(appKey) + "\" for " + units +
                      "; adapters' debug on, network tracked, integration checked");
        m_started = true;
    }

    void SetPaused(bool paused) override {
        Console::Info(std::string("Advertising service ") + (paused ? "paused" : "resumed"));
    }
    void SetDynamicUserId(std::string_view userId) override {
        Console::Info("Advertising service user " + std::string(userId));
    }
    void SetConsent(bool consented) override {
        Console::Info(std::string("Advertising consent: personalised ads ") + (consented ? "allowed" : "refused"));
    }
    void SetMetaData(std::string_view key, std::string_view value) override {
        Console::Info("Advertising " + std::string(key) + ": " + std::string(value));
    }
    std::string PluginVersion() const override { return "desktop-1.0"; }

    /// Every rewarded-video placement of the game, and the default one, each paying one reward.
    std::optional<Placement> GetRewardedVideoPlacement(std::string_view name) const override {
        if (!name.starts_with("ivi_") && name != "DefaultRewardedVideo") return std::nullopt;
        return Placement{.name = std::string(name), .rewardName = "Reward", .rewardAmount = 1};
    }
    bool IsRewardedVideoPlacementCapped(std::string_view) const override { return false; }

    void ShowRewardedVideo(std::string_view placement) override {
        if (m_playing || Outcome() == "fail" || Outcome() == "none") {
            m_failure = m_playing ? "A video is already playing" : "The stand-in video failed to play";
            return;
        }
        Console::Info("Playing the stand-in for the rewarded video " + std::string(placement));
        Play(placement, false);
    }

    void LoadInterstitial() override {
        Console::Info("Advertising service loading an interstitial");
        m_interstitialLoading = true;
    }
    void ShowInterstitial(std::string_view placement) override {
        if (m_playing || !m_interstitialLoaded) {
            m_interstitialFailure = m_playing ? "An ad is already playing" : "No interstitial is loaded";
            return;
        }
        Console::Info("Playing the stand-in for the interstitial " + std::string(placement));
        m_interstitialLoaded = false;
        Play(placement, true);
        InterstitialOpened.Raise();
        InterstitialShowSucceeded.Raise();
    }
    bool IsInterstitialPlacementCapped(std::string_view) const override { return false; }

    void LoadBanner(BannerSize size, bool top, std::string_view placement) override {
        static constexpr const char* Sizes[] = {"standard", "large", "rectangle"};
        Console::Info(std::string("Advertising service loading a ") + Sizes[static_cast<int>(size)] +
                      " banner at the " + (top ? "top" : "bottom") +
                      (placement.empty() ? "" : " for " + std::string(placement)));
        m_bannerLoading = true;
    }
    void DestroyBanner() override {
        Console::Info("Advertising service destroying its banner");
        m_bannerLoading = false;
    }
    bool IsBannerPlacementCapped(std::string_view) const override { return false; }

    bool IsOfferwallAvailable() const override { return false; }
    void ShowOfferwall(std::string_view) override { m_offerwallFailure = "There is no offerwall on this machine"; }
    void GetOfferwallCredits() override { Console::Info("Advertising service asked for offerwall credits"); }
    void SetClientSideOfferwallCallbacks(bool enabled) override {
        Console::Info(std::string("Advertising offerwall client-side callbacks ") + (enabled ? "on" : "off"));
    }

private:
    void Play(std::string_view placement, bool interstitial) {
        m_playing = true;
        m_interstitial = interstitial;
        m_placement = placement;
        m_end = Clock::RealSeconds() + Seconds();
        m_shownSeconds = -1;
        Refresh();
        Open();
    }

public:
    void StartAdQuality(std::string_view appKey, AdQualityConfig config, AdQualityAnswer onAnswer) override {
        Console::Info("Starting the stand-in ad-quality check " + std::string(appKey) + " for " + config.userId);
        const char* mode = std::getenv("VELMORA_AD_QUALITY");
        if (mode && std::string_view(mode) == "silent") return;
        m_qualityAnswer = std::move(onAnswer);
    }

    void SetLimitedDataUse(bool limited) override {
        Console::Info(std::string("Social ads data processing options: ") + (limited ? "LDU" : "None") +
                      ", country 0, state 0");
    }

    void Tick() {
        if (m_qualityAnswer) std::exchange(m_qualityAnswer, nullptr)(true, "", "");
        // Between videos the service has one ready, unless there are none to be had.
        if (m_started && !m_playing) {
            const bool available = Outcome() != "none";
            if (available != m_available) {
                m_available = available;
                RewardedVideoAvailabilityChanged.Raise(available, Info());
            }
        }
        if (!m_failure.empty()) {
            RewardedVideoShowFailed.Raise(Error{ShowFailedCode, std::exchange(m_failure, "")}, Info());
        }
        if (std::exchange(m_interstitialLoading, false)) {
            m_interstitialLoaded = true;
            InterstitialReady.Raise();
        }
        if (!m_interstitialFailure.empty()) {
            InterstitialShowFailed.Raise(Error{ShowFailedCode, std::exchange(m_interstitialFailure, "")});
        }
        if (std::exchange(m_bannerLoading, false)) {
            Console::Info("Advertising service loaded its banner");
            BannerLoaded.Raise();
        }
        if (!m_offerwallFailure.empty()) {
            OfferwallShowFailed.Raise(Error{ShowFailedCode, std::exchange(m_offerwallFailure, "")});
        }
        if (!m_playing) return;
        if (Clock::RealSeconds() < m_end) {
            Refresh();
            return;
        }
        const std::string outcome = Outcome();
        if (outcome == "watched" && !m_interstitial) {
            ImpressionDataReady.Raise(Impression{"rewarded_video", m_placement, Network});
            RewardedVideoRewarded.Raise(*GetRewardedVideoPlacement(m_placement), Info());
        }
        End();
    }

private:
    static constexpr const char* Network = "Desktop";

    static std::string Outcome() {
        const char* outcome = std::getenv("VELMORA_VIDEOS");
        return outcome ? outcome : "watched";
    }
    static double Seconds() {
        const char* seconds = std::getenv("VELMORA_VIDEO_SECONDS");
        return seconds ? std::atof(seconds) : DefaultSeconds;
    }
    static std::optional<AdInfo> Info() { return AdInfo{Network}; }

    void Refresh() {
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, m_end - Clock::RealSeconds())));
        if (seconds == m_shownSeconds) return;
        m_shownSeconds = seconds;
        SetFace({.title = m_interstitial ? "Advertisement" : "Rewarded video",
                 .body = std::string("A stand-in for an advertiser's ") + (m_interstitial ? "interstitial" : "video") +
                         ", for the placement " + m_placement + ".\n\nEnds in " + std::to_string(seconds) + " s.",
                 .buttons = {"Close"},
                 .fullScreen = true});
    }

    /// Closed, with or without a reward.
    void End() {
        m_playing = false;
        Close();
        if (m_interstitial)
            InterstitialClosed.Raise();
        else
            RewardedVideoClosed.Raise(Info());
    }

    void Press(int) override { Dismiss(); }
    void Dismiss() override {
        if (m_playing) End();
    }

    bool m_started = false, m_available = false, m_playing = false, m_interstitial = false;
    bool m_interstitialLoading = false, m_interstitialLoaded = false, m_bannerLoading = false;
    std::string m_placement, m_failure, m_interstitialFailure, m_offerwallFailure;
    double m_end = 0;
    int m_shownSeconds = -1;
    AdQualityAnswer m_qualityAnswer;
};

Resettable<DesktopAdMediation> s_mediation;

void TickMediation() {
    s_mediation->Tick();
}

const FrameHook s_hook(FramePhase::Update, TickMediation);

}  // namespace

IAdMediation& IAdMediation::Current() {
    return *s_mediation;
}

}  // namespace Device
