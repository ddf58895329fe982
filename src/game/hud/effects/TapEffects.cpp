/*
 * Shows a press through colour, scale, an object's active state or an animation clip. The tint has
 * two phases: Show fades the colour, and once a press's fade is complete, m_on lets OnLateUpdate
 * set the target colour again at each late update until the release.
 */
#include "game/hud/effects/TapEffects.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/canvas/graphics/Graphic.h"

VELMORA_TYPE(TapEffectColourTint)
VELMORA_TYPE(TapEffectTweenScale)
VELMORA_TYPE(TapEffectEnableObject)
VELMORA_TYPE(TapEffectAnimation)

void TapEffectColourTint::Describe(Type<TapEffectColourTint>& type) {
    type.Required("graphic", &TapEffectColourTint::m_graphic)
        .Optional("targetColour", &TapEffectColourTint::m_targetColour);
}

void TapEffectColourTint::Show(bool down) {
    // Finished first, or a quick second tap would remember a half-tinted colour.
    m_tween.Kill(down);
    // Remembered at the press only. A white graphic released at half tint fades from that mix back
    // to white, since a release kills the running fade without finishing it.
    if (down) m_colour = m_graphic->GetColour();
    // Off while fading, or OnLateUpdate would write the full target colour over each step.
    m_on = false;
    m_tween = Tween::Value(this, m_graphic->GetColour(), down ? m_targetColour : m_colour, Seconds,
                           [this](Colour colour) { m_graphic->SetColour(colour); })
                  .SetUnscaled()
                  .OnComplete([this, down] { m_on = down; });
}

void TapEffectColourTint::OnLateUpdate() {
    if (m_on) m_graphic->SetColour(m_targetColour);
}

void TapEffectTweenScale::Describe(Type<TapEffectTweenScale>& type) {
    type.Required("object", &TapEffectTweenScale::m_target)
        .Optional("downScale", &TapEffectTweenScale::m_downScale)
        .Optional("upScale", &TapEffectTweenScale::m_upScale);
}

void TapEffectEnableObject::Describe(Type<TapEffectEnableObject>& type) {
    type.Required("object", &TapEffectEnableObject::m_target).Optional("enable", &TapEffectEnableObject::m_enable);
}

void TapEffectAnimation::Describe(Type<TapEffectAnimation>& type) {
    type.Required("animation", &TapEffectAnimation::m_animation)
        .Required("down", &TapEffectAnimation::m_down)
        .Required("up", &TapEffectAnimation::m_up);
}

void TapEffectAnimation::Show(bool down) {
    m_animation->Play(down ? m_down : m_up);
}
