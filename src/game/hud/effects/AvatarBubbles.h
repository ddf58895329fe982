#pragma once

#include "engine/async/Tween.h"
#include "lib/core/pooling/Poolable.h"

class ImageGraphic;
class Sprite;

/// An avatar that bounces for as long as it is shown.
class AvatarBubbles : public Ombrel::Core::GameObjectPool::Poolable {
public:
    static void Describe(Type<AvatarBubbles>& type);

    /// Each bubble takes between one and `randomOffset` times the duration to rise, so that a crowd is out of step.
    void DisplayAvatars(std::shared_ptr<Sprite> sprite, float bounceDuration, float randomOffset, float bounceHeight);

private:
    void OnDisable() override;

    Handle<ImageGraphic> m_sprite;
    Tween m_tween;
    float m_height = 0;
};

/// Hands out avatars at random, and none twice until only five are left.
class AvatarIconManager : public Component {
public:
    static void Describe(Type<AvatarIconManager>& type);

    /// Null when there are none.
    std::shared_ptr<Sprite> GetRandomSprite();
    void ClearSpriteList() { m_usedSprites.clear(); }

private:
    std::vector<std::shared_ptr<Sprite>> m_sprites;
    std::set<int> m_usedSprites;
};
