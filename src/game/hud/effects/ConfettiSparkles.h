#pragma once

#include "engine/async/Tween.h"
#include "lib/core/pooling/Poolable.h"

class ImageGraphic;
class RectTransform;
class Sprite;

/// One piece that falls through a rectangle over and over, swaying and spinning, with a new look each time.
class Confetti : public Ombrel::Core::GameObjectPool::Poolable {
public:
    /// Times are seconds; the wave is how far it sways to each side.
    struct Motion {
        static void Describe(Type<Motion>& type);

        float duration = 8, wave = 5, waveDuration = 4, rotateDurationMin = 5, rotateDurationMax = 10;
    };

    static void Describe(Type<Confetti>& type);

    void DoConfetti(Rect rect, float delay, Motion motion);

private:
    void OnDisable() override { Tween::KillAll(this); }
    void Randomise(Rect rect, Motion motion);
    void Fall(Rect rect, Motion motion, float delay);

    Handle<ImageGraphic> m_image;
    std::vector<Colour> m_randomColours;
    std::vector<std::shared_ptr<Sprite>> m_randomSprites;
    Vec2 m_start{0};
    float m_sway = 0;
    Tween m_rotationTween;
};

/// One sparkle that grows, shrinks, rests, and turns up elsewhere in a rectangle.
class Sparkles : public Ombrel::Core::GameObjectPool::Poolable {
public:
    void DoSparkle(Rect rect, float delay, float duration, float pauseDuration);

private:
    Routine Twinkle(Rect rect, float delay, float duration, float pauseDuration);
};

/// A celebration that runs for as long as it is enabled, with pieces from the object pool.
class ConfettiSparkles : public Component {
public:
    static void Describe(Type<ConfettiSparkles>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    Handle<Confetti> m_confettiTemplate;
    Handle<RectTransform> m_confettiRect;
    int m_confettiCount = 5;
    Confetti::Motion m_confettiMotion;

    Handle<Sparkles> m_sparklesTemplate;
    Handle<RectTransform> m_sparklesRect;
    int m_sparklesCount = 5;
    float m_sparkleDuration = 0.5f, m_sparklePause = 0.8f;

    std::vector<Handle<Ombrel::Core::GameObjectPool::Poolable>> m_pieces;
};
