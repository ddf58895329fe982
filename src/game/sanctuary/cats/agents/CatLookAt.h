#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/scene/Component.h"

/// Turns a cat's head and eyes towards a target, on top of the animation. Tracking fades in while the target is within
/// a cone in front of the neck, and fades out when it leaves.
class CatLookAt : public Component {
public:
    using LookAtTargDelegate = std::function<Handle<SceneObject>()>;

    /// Degrees away from the animated pose. A positive pitch lowers the nose.
    struct RotationConstraints {
        static RotationConstraints FromData(const DataNode& node);

        float LeftExtent = 0, RightExtent = 0, DownExtent = 0, UpExtent = 0;
    };

    enum class TrackState { AWAITING_TRACKING, TRACKING_IN, TRACKING, TRACKING_OUT };

    static void Describe(Type<CatLookAt>& type);

    void SetHeadRotConstraints(RotationConstraints limits) { m_headRotConstraints = limits; }
    void SetEyeRotConstraints(RotationConstraints limits) { m_eyeRotConstraints = limits; }
    /// Asked for the target every frame.
    void SetLookAtTargDelegate(LookAtTargDelegate source) { m_lookAtTargDelegate = std::move(source); }

    /// Lets the current tracking fade out.
    void Disable() { m_isDisabled = true; }
    /// Zero restores the authored tolerance.
    void Enable(float toleranceOverride);

    /// Advances the fade and blends the bones between their animated and their tracking rotations.
    void DoTracking();
    TrackState CurrentTrackState() const { return m_currentTrackState; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    /// World rotations of the head, the left eye and the right eye.
    using Rotations = std::array<Quat, 3>;

    Quat LookAtRotation(const SceneObject& bone, const RotationConstraints& limits) const;
    bool IsInLimit() const;
    void UpdateState();

    LookAtTargDelegate m_lookAtTargDelegate;
    Handle<SceneObject> m_headJoint, m_neckJoint, m_eyeLeft, m_eyeRight;
    float m_trackingTolerance = 0.2f;
    float m_initialTrackingTolerance = 0.2f;
    float m_trackInOutDuration = 0.3f;
    float m_eyeTrackSpeedMult = 2;
    RotationConstraints m_headRotConstraints{-30, 30, -40, 120};
    RotationConstraints m_eyeRotConstraints{-45, 45, -50, 70};
    Handle<SceneObject> m_trackTarget;
    bool m_isDisabled = false;
    TrackState m_currentTrackState = TrackState::AWAITING_TRACKING;
    float m_trackTime = 0;
    Vec3 m_trackingClampFwd{0};
    Rotations m_animationRotations;
    std::optional<Rotations> m_trackingRotations;
};
