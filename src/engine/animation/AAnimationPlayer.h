#pragma once

#include "engine/animation/PoseMixer.h"
#include "engine/scene/Component.h"

class AnimationClip;
struct AnimationEvent;

/// What the animator, the clip player and the timeline share: a place in the frame, a pose mixer, and the way that
/// clips' events are sent and checked. One that is started after the frame's animation step still shows its first pose
/// in that frame, so nothing flashes up unanimated.
class AAnimationPlayer : public Component {
public:
    static void Describe(Type<AAnimationPlayer>& type);

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    /// Moves on by hand, as a frame does, and applies the pose. Zero only applies it.
    void Update(float seconds);

    /// For the frame.
    static void UpdateAll();
    static void PoseLatecomers();

protected:
    /// `seconds` has the speed in it.
    virtual void Advance(float seconds) = 0;
    /// Asks for a pose before this frame is drawn.
    void RequestPose() { m_needsPose = true; }

    PoseMixer& Mixer() { return m_mixer; }
    static void Send(const AnimationEvent& event, const Handle<SceneObject>& animated);
    /// In the bake, throws when a track's target or an event's method is missing.
    static void Check(const AnimationClip& clip, SceneObject& animated);

    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateSafely(float seconds);

    float m_speed = 1;
    bool m_unscaledTime = false;
    bool m_needsPose = false;
    PoseMixer m_mixer;
};
