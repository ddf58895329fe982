#pragma once

#include <memory>

#include "game/app/views/VOSKUIPopup.h"
#include "lib/advertising/Ads.h"

namespace Ombrel::UI {
class SmartText;
}

/// A stand-in for a rewarded video: a countdown over the game, and a close button once it has run out. Closed early,
/// the video was skipped; closed after, it earned its reward.
class FakeIVIPopup : public VOSKUIPopup {
public:
    static constexpr std::string_view Trigger = "FakeIVI";

    /// A video that plays as this popup.
    class FakeVideo : public Ombrel::Advertising::Video, public std::enable_shared_from_this<FakeVideo> {
    public:
        FakeVideo();

        AdState State() const override { return m_currentState; }
        void SetState(AdState state) override;
        /// False when no video could be had for the breeding skip; else shows the popup.
        bool Show() override;
        RewardState RewardUser() const { return RewardUserState; }
        void SetRewardUser(RewardState state) { RewardUserState = state; }

    private:
        AdState m_currentState = AdState::Invalid;
    };

    struct FakeIVIPopupParams : ViewEnterParams {
        explicit FakeIVIPopupParams(std::shared_ptr<FakeVideo> video) : Video(std::move(video)) {}

        std::shared_ptr<FakeVideo> Video;
    };

    static void Describe(Type<FakeIVIPopup>& type);

    /// The remaining time in whole seconds, cut, and "s".
    static std::string RemainingText(float seconds);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;
    /// Like a real ad: skipped while time remains, else rewarded.
    void CloseOnClick();
    void ForceClose(bool success);
    bool IsAdPlaying() const { return m_remainingAdTime > 0; }
    float RemainingAdTime() const { return m_remainingAdTime; }

protected:
    void OnUpdate() override;

private:
    void RefreshTexts();

    int m_totalAdTimeSeconds = 30;
    Handle<SceneObject> m_closeButton;
    /// The way out while time remains, which gives the reward up.
    Handle<SceneObject> m_skipButton;
    Handle<Ombrel::UI::SmartText> m_remainingText;
    float m_remainingAdTime = 0;
    std::shared_ptr<FakeVideo> m_video;
};
