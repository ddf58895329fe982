#include "game/sanctuary/intro/GameIntroCamAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"

namespace {

Resettable<bool> s_hasPlayed;

}  // namespace

VELMORA_TYPE(GameIntroCamAnimation)

void GameIntroCamAnimation::Describe(Type<GameIntroCamAnimation>& type) {
    type.Optional("animation", &GameIntroCamAnimation::m_animation);
}

void GameIntroCamAnimation::ResetAnimations() {
    *s_hasPlayed = false;
}

void GameIntroCamAnimation::OnEnable() {
    if (std::exchange(*s_hasPlayed, true)) return;
    (m_animation ? m_animation : GetComponent<ClipPlayer>())->PlayDefault();
}
