#pragma once

#include "engine/render/effects/PostProcessProfile.h"
#include "engine/scene/Component.h"

/// A point of view, which a `CameraBrain` can blend with another.
struct CameraPose {
    static CameraPose Blend(const CameraPose& from, const CameraPose& to, float share);

    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;
    std::optional<DepthOfField> focus;
};

/// A shot that a `CameraBrain` may take: it takes the enabled one of the highest priority, and among equals the one
/// enabled last. The shot is from the camera's own object, which a body on it (`CameraFollow`, `CameraOrbit`,
/// `CameraDolly`) moves and a look-at target turns; `CameraAim` and `CameraOffset` adjust it.
class VirtualCamera : public Component {
public:
    static void Describe(Type<VirtualCamera>& type);

    int Priority() const { return m_priority; }
    void SetPriority(int priority) { m_priority = priority; }
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }

    const Handle<SceneObject>& Follow() const { return m_follow; }
    void SetFollow(Handle<SceneObject> target) { m_follow = std::move(target); }
    const Handle<SceneObject>& LookAt() const { return m_lookAt; }
    void SetLookAt(Handle<SceneObject> target) { m_lookAt = std::move(target); }

    /// Wins over the post-process volumes while this camera is live.
    const std::shared_ptr<PostProcessProfile>& Profile() const { return m_profile; }
    void SetProfile(std::shared_ptr<PostProcessProfile> profile) { m_profile = std::move(profile); }

    /// Seconds for the blend to this camera, where that differs from the brain's; 0 cuts.
    std::optional<float> BlendTime() const { return m_blendTime; }

    /// Moves and turns the object for this frame. Without a time it goes straight to its place, with no damping.
    CameraPose Track(std::optional<float> seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_priority = 10;
    float m_fieldOfView = 40;
    Handle<SceneObject> m_follow;
    Handle<SceneObject> m_lookAt;
    std::shared_ptr<PostProcessProfile> m_profile;
    std::optional<float> m_blendTime;
};
