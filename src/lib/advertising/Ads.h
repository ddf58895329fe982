#pragma once

#include <string>

#include "engine/base/Enum.h"
#include "engine/base/Event.h"

namespace Ombrel::Advertising {

/// The answer to a request to have an ad ready.
enum class CacheAdResponse { SendingRequest = 0, RequestStillInProgress = 1, AdAlreadyCached = 2, NotSupported = 3 };
VELMORA_ENUM(CacheAdResponse, SendingRequest, RequestStillInProgress, AdAlreadyCached, NotSupported)

/// A rewarded video: it carries its own state, and tells when the player has earned its reward or given it up.
class Video {
public:
    enum class RewardState { Undetermined = 0, Skipped = 1, Reward = 2 };
    enum class AdState { Invalid = 0, Loading = 1, Ready = 2, Showing = 3, Shown = 4, Finished = 5 };

    Video() { m_state = AdState::Invalid; }
    virtual ~Video() = default;
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    virtual AdState State() const { return m_state; }
    /// Back at Showing or before, the reward is undecided again.
    virtual void SetState(AdState state);
    /// Plays the video; false when it cannot.
    virtual bool Show() { return false; }
    /// The reward is decided: given up, or earned.
    virtual void Skipped(bool didSkip);
    virtual void Destroy() { SetState(AdState::Invalid); }

    bool AwardUser() const { return RewardUserState == RewardState::Reward; }

    ::Event<Video*> Rewarded;
    std::string PlacementId, Provider, Error;
    bool TestAd = false;
    RewardState RewardUserState = RewardState::Undetermined;

protected:
    AdState StoredState() const { return m_state; }

private:
    // Set without the virtual write: a derived class is not built yet while this one is.
    AdState m_state;
};

/// A full-screen ad between two moments of play.
class Interstitial {
public:
    using AdState = Video::AdState;

    Interstitial() = default;
    virtual ~Interstitial() = default;
    Interstitial(const Interstitial&) = delete;
    Interstitial& operator=(const Interstitial&) = delete;

    AdState State() const { return m_state; }
    /// Finished is announced at every such write.
    void SetState(AdState state);
    virtual bool Show() { return false; }
    virtual void OnClicked() { Clicked = true; }
    virtual void Destroy() {}

    ::Event<Interstitial*> Finished;
    std::string PlacementId, Provider, Error;
    bool Clicked = false, TestAd = false;

private:
    AdState m_state = AdState::Invalid;
};

/// A strip at the top or the bottom of the screen.
class Banner {
public:
    enum class AdState { Invalid = 0, Loading = 1, Ready = 2, Showing = 3, Hidden = 4 };
    enum class AdSize { Size_320x50 = 0, Size_300x250 = 1, Size_320x90 = 2 };
    enum class AdPosition { Top = 0, Bottom = 1 };

    Banner(AdPosition position, AdSize size) : Size(size), Position(position) {}
    virtual ~Banner() = default;
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    virtual void Show() {}
    virtual void Hide() {}
    virtual void Refresh() {}
    virtual void OnClicked() { Clicked = true; }
    virtual void Destroy() {}

    void InvokeShown() { OnShown.Raise(this); }
    void InvokeFailedToShow() { OnFailedToShow.Raise(this); }
    void InvokeDestroyed() { OnDestroyed.Raise(this); }

    ::Event<Banner*> OnShown, OnFailedToShow, OnDestroyed;
    std::string Provider, Error;
    bool Clicked = false;
    AdState State = AdState::Invalid;
    AdSize Size;
    AdPosition Position;
};

VELMORA_ENUM(Video::RewardState, Undetermined, Skipped, Reward)
VELMORA_ENUM(Video::AdState, Invalid, Loading, Ready, Showing, Shown, Finished)
VELMORA_ENUM(Banner::AdState, Invalid, Loading, Ready, Showing, Hidden)
VELMORA_ENUM(Banner::AdSize, Size_320x50, Size_300x250, Size_320x90)
VELMORA_ENUM(Banner::AdPosition, Top, Bottom)

}  // namespace Ombrel::Advertising
