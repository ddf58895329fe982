#pragma once
#include "engine/base/Event.h"

#include <optional>

#include "game/hud/frame/FrameState.h"
#include "lib/ui/flow/UIView.h"

/// The HUD that stands round every screen and popup.
// TODO(hud): its parts, its animator and its scene; register in the `GameContext`.
class FrameScreen : public UIScreen {
public:
    /// What the view on top asked for last.
    const std::optional<FrameState>& CurrentFrameState() const { return m_currentFrameState; }
    void SetCurrentFrameState(const FrameState& state) { m_currentFrameState = state; }

    /// Both are set as the outro starts, and cleared by the view on top as each animation ends.
    bool IntroAnimPlaying() const { return m_introAnimPlaying; }
    void SetIntroAnimPlaying(bool playing) { m_introAnimPlaying = playing; }
    bool OutroAnimPlaying() const { return m_outroAnimPlaying; }
    void SetOutroAnimPlaying(bool playing) { m_outroAnimPlaying = playing; }
    /// True while a caller plays the outro and intro itself.
    bool ManualAnims() const { return m_manualAnims; }

    // TODO(hud): set the animator's trigger "Intro".
    void TriggerIntro() {}
    // TODO(hud): deactivate the two objects that are shown while every cat is busy.
    void HideNoCatsObjects() {}

    // TODO(hud): these, which the sanctuary calls.
    void ChangeSection(FrameSection) {}
    void SetSettingsButtonActive(bool) {}
    void RefreshCustomizeBadge() {}
    void TriggerAppear() {}
    void EnableScreenSaver(bool) {}
    Handle<SceneObject> DisableScreenSaverButton() const { return nullptr; }
    static Event<>& DisableScreenSaverOnClickEvent() {
        static Event<> tapped;
        return tapped;
    }

private:
    std::optional<FrameState> m_currentFrameState;
    bool m_introAnimPlaying = false;
    bool m_outroAnimPlaying = false;
    bool m_manualAnims = false;
};
