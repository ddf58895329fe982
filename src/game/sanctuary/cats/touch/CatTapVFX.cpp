/*
 * Moves and plays the tap bursts and the stroke trail at positions its callers supply, remembering
 * only which burst comes next.
 */
#include "game/sanctuary/cats/touch/CatTapVFX.h"

#include "engine/assets/Type.h"
#include "engine/render/effects/ParticleSystem.h"
#include "game/hud/effects/VFXPlayer.h"

VELMORA_TYPE(CatTapVFX)

void CatTapVFX::Describe(Type<CatTapVFX>& type) {
    type.Required("onTouchFeedbackVFX", &CatTapVFX::m_onTouchFeedbackVFX).Required("trail", &CatTapVFX::m_trail);
}

void CatTapVFX::PlayTapEffect(Vec3 pos) {
    VFXPlayer& effect = *m_onTouchFeedbackVFX.at(m_vfxIndex);
    // With three effects the index runs 0, 1, 2, 0. An empty list has already thrown in at(),
    // before this division by its size.
    m_vfxIndex = (m_vfxIndex + 1) % m_onTouchFeedbackVFX.size();
    effect.Object().SetPosition(pos);
    effect.Play();
}

void CatTapVFX::StartTrail(Vec3 pos) {
    DragTrail(pos);
    // Setting the rate forgets the jump from where the last trail ended.
    m_trail->SetRateOverDistance(m_trail->RateOverDistance());
    m_trail->SetLoops(true);
    m_trail->Play();
}

void CatTapVFX::DragTrail(Vec3 pos) {
    m_trail->Object().SetPosition(pos);
}

void CatTapVFX::EndTrail() {
    m_trail->SetLoops(false);
}
