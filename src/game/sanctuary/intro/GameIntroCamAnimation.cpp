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
    const auto animation = m_animation ? m_animation : GetComponent<ClipPlayer>();
    animation->PlayDefault();
    // Later on it only takes the last pose, in case it was switched off half way there.
    if (std::exchange(*s_hasPlayed, true)) animation->SetNormalisedTime(1);
}
