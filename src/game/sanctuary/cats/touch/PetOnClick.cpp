/*
 * Fades two animator layers, one for the eyes and one for the neck, in while the cat is held and
 * out after it is let go.
 */
#include "game/sanctuary/cats/touch/PetOnClick.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"

VELMORA_TYPE(PetOnClick)

void PetOnClick::Describe(Type<PetOnClick>& type) {
    type.Base<VFXOnClick>()
        .Required("animator", &PetOnClick::m_animator)
        .Optional("eyeCloseSpeed", &PetOnClick::m_eyeCloseSpeed)
        .Optional("eyeOpenSpeed", &PetOnClick::m_eyeOpenSpeed)
        .Optional("neckArcSpeed", &PetOnClick::m_neckArcSpeed)
        .Optional("neckReturnSpeed", &PetOnClick::m_neckReturnSpeed)
        .Optional("neckDefaultLayerWeightMax", &PetOnClick::m_neckDefaultLayerWeightMax)
        .Optional("customAnimationNeckWeights", &PetOnClick::m_customAnimationNeckWeights);
}

void PetOnClick::OnUpdate() {
    // Runs first because it updates IsHeld, which picks the direction of both fades below.
    VFXOnClick::OnUpdate();
    const float seconds = Clock::DeltaTime();
    // At a speed of 2, a frame of 0.1 seconds adds 0.2, and the clamp stops the weight at 1.
    MoveLayer(EYE_CLOSE_ANIMATION_LAYER_INDEX, (IsHeld() ? m_eyeCloseSpeed : -m_eyeOpenSpeed) * seconds, 1);
    // The state's limit applies only during a hold: a weight of 0.9 drops to 0.4 at once if the
    // new state allows 0.4. After release the limit is 1, so the neck eases back from where it is.
    MoveLayer(NECK_ARC_ANIMATION_LAYER_INDEX, (IsHeld() ? m_neckArcSpeed : -m_neckReturnSpeed) * seconds,
              IsHeld() ? NeckWeightMax() : 1);
}

void PetOnClick::OnDisable() {
    VFXOnClick::OnDisable();
    if (!m_animator) return;
    // A maximum of 0 clamps the weight to 0 in one step, without a fade.
    for (const int layer : {EYE_CLOSE_ANIMATION_LAYER_INDEX, NECK_ARC_ANIMATION_LAYER_INDEX}) MoveLayer(layer, 0, 0);
}

float PetOnClick::NeckWeightMax() const {
    const AnimatorStateInfo state = m_animator->CurrentState();
    for (const auto& [name, weight] : m_customAnimationNeckWeights) {
        if (state.IsName(name)) return weight;
    }
    return m_neckDefaultLayerWeightMax;
}

void PetOnClick::MoveLayer(int layer, float change, float max) {
    m_animator->SetLayerWeight(layer, std::clamp(m_animator->LayerWeight(layer) + change, 0.0f, max));
}
