/*
 * Bounces pooled avatars and picks sprites at random. AvatarBubbles loops a rise and a fall, with
 * its current lift kept in m_height, while AvatarIconManager remembers the indices it has handed
 * out.
 */
#include "game/hud/effects/AvatarBubbles.h"

#include "engine/assets/Type.h"
#include "engine/base/Random.h"
#include "engine/canvas/graphics/ImageGraphic.h"

VELMORA_TYPE(AvatarBubbles)
VELMORA_TYPE(AvatarIconManager)

void AvatarBubbles::Describe(Type<AvatarBubbles>& type) {
    type.Base<Poolable>().Required("sprite", &AvatarBubbles::m_sprite);
}

void AvatarBubbles::DisplayAvatars(std::shared_ptr<Sprite> sprite, float bounceDuration, float randomOffset,
                                   float bounceHeight) {
    m_tween.Kill();
    m_sprite->SetSprite(std::move(sprite));
    const float seconds = bounceDuration * Random::Shared().Range(1.0f, randomOffset);
    const auto lift = [this](float height) {
        RectTransform& rect = RectTransform::Of(*this);
        // Adds only the change in height, so a move made by other code is kept: going from 3 to 5
        // adds 2.
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(0, height - std::exchange(m_height, height)));
    };
    m_tween = Tween::Sequence(this)
                  .Append(Tween::Value(this, 0.0f, bounceHeight, seconds, lift).SetEase(Ease::OutSine))
                  .Append(Tween::Value(this, bounceHeight, 0.0f, seconds, lift).SetEase(Ease::OutSine))
                  .SetLoops(Tween::Forever);
}

void AvatarBubbles::OnDisable() {
    m_tween.Kill();
    m_height = 0;
}

void AvatarIconManager::Describe(Type<AvatarIconManager>& type) {
    type.Optional("sprites", &AvatarIconManager::m_sprites);
}

std::shared_ptr<Sprite> AvatarIconManager::GetRandomSprite() {
    constexpr int KeptInReserve = 5;
    const int count = static_cast<int>(m_sprites.size());
    if (count == 0) return nullptr;
    // With 12 sprites the set is cleared once 7 are used. With five or fewer, the second test
    // clears it when all are used, or the search below would never end.
    if (std::ssize(m_usedSprites) == count - KeptInReserve || std::ssize(m_usedSprites) >= count) ClearSpriteList();

    int index = Random::Shared().Range(0, count - 1);
    while (m_usedSprites.contains(index)) index = (index + 1) % count;
    m_usedSprites.insert(index);
    return m_sprites[index];
}
