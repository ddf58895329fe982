#pragma once

#include <optional>

#include "game/app/views/FrameState.h"

/// The HUD frame as the views see it. The frame implements it, and is found in `GameContext::Frame`.
class IFrame {
public:
    virtual ~IFrame() = default;

    /// Shows and hides the frame's parts as the state says.
    virtual void ApplyFrameState(const FrameState& state) = 0;
    /// What the view on top asked for last.
    virtual const std::optional<FrameState>& CurrentFrameState() const = 0;
    virtual void SetCurrentFrameState(const FrameState& state) = 0;
    virtual void HideNoCatsObjects() = 0;

    /// Both are set as the outro starts, and cleared by the view on top as each animation ends.
    virtual bool IntroAnimPlaying() const = 0;
    virtual void SetIntroAnimPlaying(bool playing) = 0;
    virtual bool OutroAnimPlaying() const = 0;
    virtual void SetOutroAnimPlaying(bool playing) = 0;
    /// True while a caller plays the outro and intro itself.
    virtual bool ManualAnims() const = 0;
    /// The HUD stays away until `PlayIntroAnimManual`.
    virtual void PlayOutroAnimManual() = 0;
    virtual void PlayIntroAnimManual() = 0;
    /// Brings it in, and does nothing if it is there.
    virtual void TriggerIntro() = 0;
};
