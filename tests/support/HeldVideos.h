#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lib/advertising/Advertising.h"

/// An ad service whose rewarded videos end when the test says, with whether the player watched them through. With
/// `endAtOnce`, each ends watched on the frame after it starts.
class HeldVideos final : public Ombrel::Advertising::VideoProvider {
public:
    using End = std::function<void(bool watched)>;

    /// Videos at the given placements only; at every placement when none are given.
    explicit HeldVideos(std::set<std::string> placements = {}, bool endAtOnce = false)
        : m_placements(std::move(placements)), m_endAtOnce(endAtOnce) {}

    /// Installs the videos as the game's only ad service; null leaves it with none.
    static void Use(std::shared_ptr<HeldVideos> videos);

    ::Event<>& InterstitialReady() override { return m_none; }
    ::Event<>& VideoReady() override { return m_none; }
    ::Event<std::string, std::string, int>& RewardedVideoRewarded() override { return m_rewarded; }
    ::Event<>& OfferwallOpened() override { return m_none; }
    ::Event<>& OfferwallClosed() override { return m_none; }
    ::Event<int, int>& OfferwallAdCredited() override { return m_credited; }
    void StartSession() override {}
    void EndSession() override {}
    std::string GetVersion() const override { return "held"; }
    bool CanRequestVideos() override { return true; }
    Ombrel::Advertising::CacheAdResponse CacheVideo(const std::string&) override {
        return Ombrel::Advertising::CacheAdResponse::AdAlreadyCached;
    }
    std::shared_ptr<Ombrel::Advertising::Video> GetVideo(const std::string& placementId) override;
    bool IsVideoAvailable(const std::string& placementId) override {
        return available && (m_placements.empty() || m_placements.contains(placementId));
    }
    void SetUserId(const std::string&) override {}
    void SetConsentedToPersonalisedAds(bool) override {}
    void SetDoNotSell(bool) override {}

    bool available = true;
    /// One for each video started, in order.
    std::vector<End> playing;

private:
    std::set<std::string> m_placements;
    bool m_endAtOnce;
    ::Event<> m_none;
    ::Event<std::string, std::string, int> m_rewarded;
    ::Event<int, int> m_credited;
};
