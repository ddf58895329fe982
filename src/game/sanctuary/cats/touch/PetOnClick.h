#pragma once

#include "game/sanctuary/cats/touch/VFXOnClick.h"

class Animator;

/// A cat that enjoys the finger: while it is held, it closes its eyes and arcs its neck.
class PetOnClick : public VFXOnClick {
public:
    static constexpr int NECK_ARC_ANIMATION_LAYER_INDEX = 1;
    static constexpr int EYE_CLOSE_ANIMATION_LAYER_INDEX = 2;

    static void Describe(Type<PetOnClick>& type);

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    float NeckWeightMax() const;
    void MoveLayer(int layer, float change, float max);

    Handle<Animator> m_animator;
    /// In layer weight a second.
    float m_eyeCloseSpeed = 1, m_eyeOpenSpeed = 1, m_neckArcSpeed = 1, m_neckReturnSpeed = 1;
    float m_neckDefaultLayerWeightMax = 1;
    /// How far the neck may arc in the states, by name, where the default would push the head into something.
    std::map<std::string, float> m_customAnimationNeckWeights;
};
