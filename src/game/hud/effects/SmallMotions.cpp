/*
 * Plays small effects, most of them started by enabling the object: a delayed pop-in, an animator
 * state, a text reveal. The spinner instead turns a little at each update, and the popup component
 * waits for a call to TriggerCTA.
 */
#include "game/hud/effects/SmallMotions.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/base/Clock.h"
#include "engine/base/Console.h"
#include "engine/base/Random.h"
#include "lib/text/effects/SmartTextFadeController.h"
#include "lib/text/effects/SmartTextFadeFX.h"

VELMORA_TYPE(StaggeredScaleUp)
VELMORA_TYPE(UISpinner)
VELMORA_TYPE(ResetAnimationWhenEnabled)
VELMORA_TYPE(SmartTextEffectWhenEnabled)
VELMORA_TYPE(::UI::Popups::VisitorCatPopupAnim)

void StaggeredScaleUp::OnEnable() {
    Tween::KillAll(&Object());
    // Stays at zero, and so unseen, through the delay. With a random value of 0.3 the growth
    // starts at 1.3 seconds and ends at 1.8, going briefly past full size because of OutBack.
    Object().SetLocalScale(Vec3(0));
    Tween::Scale(Object(), Vec3(1), 0.5f).SetEase(Ease::OutBack).SetDelay(1 + Random::Shared().Value());
}

void UISpinner::Describe(Type<UISpinner>& type) {
    type.Optional("rotateSpeed", &UISpinner::m_rotateSpeed);
}

void UISpinner::OnUpdate() {
    // At 60 frames a second, a speed of -180 gives a step of -3 degrees.
    const Quat step = Maths::AngleAxis(m_rotateSpeed * Clock::UnscaledDeltaTime(), Maths::Forward);
    // Normalised each time, or rounding errors would build up over many products.
    Object().SetLocalRotation(glm::normalize(Object().LocalRotation() * step));
}

void ResetAnimationWhenEnabled::Describe(Type<ResetAnimationWhenEnabled>& type) {
    type.Required("animator", &ResetAnimationWhenEnabled::m_animator)
        .Required("stateName", &ResetAnimationWhenEnabled::m_stateName);
}

void ResetAnimationWhenEnabled::OnEnable() {
    // The last argument asks for the state from its beginning.
    m_animator->Play(m_stateName, -1, 0.0f);
}

void SmartTextEffectWhenEnabled::Describe(Type<SmartTextEffectWhenEnabled>& type) {
    type.Required("fadeController", &SmartTextEffectWhenEnabled::m_fadeController)
        .Required("fadeFX", &SmartTextEffectWhenEnabled::m_fadeFX);
}

void SmartTextEffectWhenEnabled::OnEnable() {
    m_fadeFX->Refresh();
    m_fadeController->ShowFade();
}

namespace UI::Popups {

void VisitorCatPopupAnim::Describe(Type<VisitorCatPopupAnim>& type) {
    type.Method("TriggerCTA", &VisitorCatPopupAnim::TriggerCTA);
}

void VisitorCatPopupAnim::TriggerCTA() {
    const auto animator = GetComponent<Animator>();
    if (!animator) return Console::Warning(Object().Path() + " has no animator for its call to action");
    // The name must match a trigger in the animator.
    animator->SetTrigger("CollectButton");
}

}  // namespace UI::Popups
