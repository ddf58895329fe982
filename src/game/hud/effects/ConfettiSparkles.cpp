/*
 * Keeps confetti falling and sparkles twinkling inside two rectangles. ConfettiSparkles spawns the
 * pieces from the pool when enabled, with delays that spread them over one cycle, and returns them
 * when disabled. In between each piece repeats by itself: a confetti's fall starts the next one on
 * completion, and a sparkle runs an endless routine. Pieces are spawned under the object whose
 * rectangle they get, because their positions are read in the parent's space.
 */
#include "game/hud/effects/ConfettiSparkles.h"

#include <numbers>

#include "engine/assets/Type.h"
#include "engine/base/Random.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "lib/core/pooling/ObjectPoolManager.h"

using Ombrel::Core::GameObjectPool::ObjectPoolManager;

VELMORA_TYPE(Confetti)
VELMORA_TYPE(Sparkles)
VELMORA_TYPE(ConfettiSparkles)

namespace {

template <class T>
const T& AnyOf(const std::vector<T>& choices) {
    // The list must not be empty, as an element is read in any case.
    return choices[Random::Shared().Range(0, static_cast<int>(choices.size()))];
}

/// In the space of the piece's parent, whatever the piece's anchors.
void MoveTo(const Component& piece, Vec2 point) {
    RectTransform::Of(piece).SetWorldPosition(piece.Object().Parent()->TransformPoint({point, 0}));
}

}  // namespace

void Confetti::Motion::Describe(Type<Motion>& type) {
    type.Optional("duration", &Motion::duration)
        .Optional("wave", &Motion::wave)
        .Optional("waveDuration", &Motion::waveDuration)
        .Optional("rotateDurationMin", &Motion::rotateDurationMin)
        .Optional("rotateDurationMax", &Motion::rotateDurationMax);
}

void Confetti::Describe(Type<Confetti>& type) {
    type.Base<Poolable>()
        .Required("image", &Confetti::m_image)
        .Required("randomColours", &Confetti::m_randomColours)
        .Required("randomSprites", &Confetti::m_randomSprites);
}

void Confetti::DoConfetti(Rect rect, float delay, Motion motion) {
    Tween::KillAll(this);
    m_sway = 0;
    // Only writes m_sway, which Fall adds to x. With the defaults it reaches 5 after one second
    // and -5 after three, and is back at 0 after four, so the loop has no jump.
    Tween::Run(this, motion.waveDuration,
               [this, motion](float t) { m_sway = motion.wave * std::sin(t * 2 * std::numbers::pi_v<float>); })
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .SetLoops(Tween::Forever);
    Fall(rect, motion, delay);
}

void Confetti::Fall(Rect rect, Motion motion, float delay) {
    Randomise(rect, motion);
    // The delay holds back the first fall only, as each completion calls Fall again with 0. The
    // sway tween runs on across these restarts.
    Tween::Run(this, motion.duration,
               [this, rect](float t) { MoveTo(*this, m_start + Vec2(m_sway, -rect.height * t)); })
        .SetEase(Ease::Linear)
        .SetDelay(delay)
        .OnComplete([this, rect, motion] { Fall(rect, motion, 0); });
}

void Confetti::Randomise(Rect rect, Motion motion) {
    Random& random = Random::Shared();
    // Only the spin is replaced, since each fall draws a new direction and speed; killing all
    // tweens here would end the sway too.
    m_rotationTween.Kill();
    m_rotationTween = Tween::Value(this, 0.0f, random.Value() < 0.5f ? -360.0f : 360.0f,
                                   random.Range(motion.rotateDurationMin, motion.rotateDurationMax),
                                   [this](float degrees) { Object().SetLocalEulerAngles({0, 0, degrees}); })
                          .SetEase(Ease::Linear)
                          .SetLoops(Tween::Forever);
    m_image->SetSprite(AnyOf(m_randomSprites));
    m_image->SetColour(AnyOf(m_randomColours));
    m_start = {rect.x + rect.width * random.Value(), rect.Max().y};
    MoveTo(*this, m_start);
}

void Sparkles::DoSparkle(Rect rect, float delay, float duration, float pauseDuration) {
    StopAllRoutines();
    // The scale tween is made on the object and not on this component, so it is killed there.
    Tween::KillAll(&Object());
    Object().SetLocalScale(Vec3(0));
    StartRoutine(Twinkle(rect, delay, duration, pauseDuration));
}

Routine Sparkles::Twinkle(Rect rect, float delay, float duration, float pauseDuration) {
    co_await WaitRealSeconds(delay);
    while (true) {
        // The scale is back at zero by now, so the jump to a new place is not seen.
        MoveTo(*this, rect.Min() + rect.Size() * Vec2(Random::Shared().Value(), Random::Shared().Value()));
        // Two loops of half the duration grow and shrink it. With 0.5 and a pause of 0.8, that is
        // 0.25 seconds each way and a new sparkle every 1.3 seconds.
        Tween::Scale(Object(), Vec3(1), duration / 2).SetLoops(2, Tween::LoopType::Yoyo);
        co_await WaitSeconds(duration + pauseDuration);
    }
}

void ConfettiSparkles::Describe(Type<ConfettiSparkles>& type) {
    type.Required("confettiTemplate", &ConfettiSparkles::m_confettiTemplate)
        .Required("confettiRect", &ConfettiSparkles::m_confettiRect)
        .Optional("confettiCount", &ConfettiSparkles::m_confettiCount)
        .Optional("confettiMotion", &ConfettiSparkles::m_confettiMotion)
        .Required("sparklesTemplate", &ConfettiSparkles::m_sparklesTemplate)
        .Required("sparklesRect", &ConfettiSparkles::m_sparklesRect)
        .Optional("sparklesCount", &ConfettiSparkles::m_sparklesCount)
        .Optional("sparkleDuration", &ConfettiSparkles::m_sparkleDuration)
        .Optional("sparklePause", &ConfettiSparkles::m_sparklePause);
}

void ConfettiSparkles::OnEnable() {
    const auto pool = ObjectPoolManager::Instance();
    // Spreads the starts evenly: 5 pieces over 8 seconds begin at 0, 1.6, 3.2, 4.8 and 6.4.
    // Without the casts, integer division would make each share 0.
    const auto share = [](int index, int count) { return static_cast<float>(index) / static_cast<float>(count); };
    for (int i = 0; i < m_confettiCount; ++i) {
        const auto piece = pool->SpawnPoolable(m_confettiTemplate, Handle(&m_confettiRect->Object()));
        piece->DoConfetti(m_confettiRect->GetRect(), m_confettiMotion.duration * share(i, m_confettiCount),
                          m_confettiMotion);
        m_pieces.emplace_back(piece);
    }
    for (int i = 0; i < m_sparklesCount; ++i) {
        const auto piece = pool->SpawnPoolable(m_sparklesTemplate, Handle(&m_sparklesRect->Object()));
        const float delay = (m_sparkleDuration + m_sparklePause) * share(i, m_sparklesCount);
        piece->DoSparkle(m_sparklesRect->GetRect(), delay, m_sparkleDuration, m_sparklePause);
        m_pieces.emplace_back(piece);
    }
}

void ConfettiSparkles::OnDisable() {
    // The member list is emptied before the pieces go back, so the next enabling starts with none.
    // A piece or the pool may be gone by now, hence both checks.
    for (const auto& piece : std::exchange(m_pieces, {})) {
        if (piece && ObjectPoolManager::Exists()) ObjectPoolManager::Instance()->DespawnPoolable(piece);
    }
}
