#pragma once

#include "engine/scene/Component.h"

class ParticleSystem;
class VFXPlayer;

/// The effect of a finger on a cat, shared by all cats: a burst where it lands and a trail where it strokes.
class CatTapVFX : public Component {
public:
    static void Describe(Type<CatTapVFX>& type);

    /// Takes the next of a ring of effects, so that quick taps do not cut each other off.
    void PlayTapEffect(Vec3 pos);
    void StartTrail(Vec3 pos);
    void DragTrail(Vec3 pos);
    /// The trail finishes its cycle and fades.
    void EndTrail();

private:
    std::vector<Handle<VFXPlayer>> m_onTouchFeedbackVFX;
    size_t m_vfxIndex = 0;
    Handle<ParticleSystem> m_trail;
};
