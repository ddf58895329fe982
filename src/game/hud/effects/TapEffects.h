/*
 * Turns pointer presses into feedback. ATapEffect maps a press to Show(true) and a release to
 * Show(false), and each subclass supplies a Show that acts on its own authored target.
 */
#pragma once

#include "engine/async/Tween.h"
#include "engine/canvas/events/PointerEvents.h"

class ClipPlayer;
class Graphic;

/// Feedback for as long as a finger is down on the object.
class ATapEffect : public Component, public IPressHandler {
public:
    void OnPointerDown(PointerEvent&) override { Show(true); }
    void OnPointerUp(PointerEvent&) override { Show(false); }

protected:
    // About a thirtieth of a second, shared by the colour and scale effects.
    static constexpr float Seconds = 0.0333f;

    virtual void Show(bool down) = 0;
};

class TapEffectColourTint : public ATapEffect {
public:
    static void Describe(Type<TapEffectColourTint>& type);

private:
    void Show(bool down) override;
    /// Holds the colour against whatever else sets it.
    void OnLateUpdate() override;

    Handle<Graphic> m_graphic;
    // m_colour is what the graphic had at the press, and what a release fades back to.
    Colour m_targetColour = Colour::Black(), m_colour;
    // True from the end of a press's fade until the release.
    bool m_on = false;
    Tween m_tween;
};

class TapEffectTweenScale : public ATapEffect {
public:
    static void Describe(Type<TapEffectTweenScale>& type);

private:
    void Show(bool down) override { Tween::Scale(*m_target, down ? m_downScale : m_upScale, Seconds).SetUnscaled(); }

    Handle<SceneObject> m_target;
    Vec3 m_downScale{0.9f, 0.9f, 1}, m_upScale{1};
};

class TapEffectEnableObject : public ATapEffect {
public:
    static void Describe(Type<TapEffectEnableObject>& type);

private:
    // With m_enable true the object is active while pressed, with false while not pressed. Nothing
    // is set before the first event.
    void Show(bool down) override { m_target->SetActive(down == m_enable); }

    Handle<SceneObject> m_target;
    bool m_enable = true;
};

class TapEffectAnimation : public ATapEffect {
public:
    static void Describe(Type<TapEffectAnimation>& type);

    const Handle<ClipPlayer>& Animation() const { return m_animation; }

private:
    void Show(bool down) override;

    Handle<ClipPlayer> m_animation;
    std::string m_down, m_up;
};
