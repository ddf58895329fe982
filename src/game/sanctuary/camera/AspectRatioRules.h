#pragma once

#include "engine/scene/Component.h"

class VirtualCamera;

/// How wide the screen is between the shapes the game holds to: 0 on one of 4:3 or narrower, 1 from 16:9 on.
float ScreenWideness();

/// Adapts something to the shape of the screen, by rules authored for a few shapes. It applies them when enabled, and
/// again when the window is given another shape.
class AspectRatioDependentProperty : public Component {
public:
    struct Rule {
        static void Describe(Type<Rule>& type);

        float Aspect() const { return static_cast<float>(Width) / static_cast<float>(Height); }
        bool IsCurrentAspectRatio() const;

        int Width = 16, Height = 9;
    };

    virtual void SetProperty() = 0;

protected:
    void OnEnable() override { Apply(); }
    void OnUpdate() override;

private:
    void Apply();

    float m_appliedAspect = 0;
};

/// Scales its object by the last rule for exactly this shape.
class AspectRatioScalingComponent : public AspectRatioDependentProperty {
public:
    struct ScalingRule : Rule {
        static void Describe(Type<ScalingRule>& type);

        Vec3 Scale{1};
    };

    static void Describe(Type<AspectRatioScalingComponent>& type);

    void SetProperty() override;

private:
    std::vector<ScalingRule> m_rules;
    Vec3 m_defaultScale{1};
};

/// Places its object by the screen's shape: at `narrowPosition` on a screen as narrow as 4:3, where the HUD's side
/// columns stand over more of the scene, at `widePosition` from 16:9 on, and in between on a shape between.
class AspectRatioPositionComponent : public AspectRatioDependentProperty {
public:
    static void Describe(Type<AspectRatioPositionComponent>& type);

    void SetProperty() override;

private:
    Vec3 m_narrowPosition{0};
    Vec3 m_widePosition{0};
};

/// Moves the rooms' home cameras along their line of sight and changes their field of view, so that every screen shape
/// shows a well-framed room. A shape between two rules gets a mix of them.
class AspectRatioCameraComponent : public AspectRatioDependentProperty {
public:
    struct CameraRule : Rule {
        static void Describe(Type<CameraRule>& type);
        static CameraRule GetLerpedRule(const CameraRule& a, const CameraRule& b, float progress);

        float CameraForwardVectorOffset = 0;
        float CameraFovOffset = 0;
        /// For the camera of a cat's profile.
        float CameraFovOffsetProfile = 0;
    };

    static void Describe(Type<AspectRatioCameraComponent>& type);
    /// The sanctuary's `ProfileFOV`.
    static float GetProfileFOV();

    /// The rules start from where `camera` is when it is first given. The others are kept equal to it.
    void SetupAspectRatio(Handle<VirtualCamera> camera, std::vector<Handle<VirtualCamera>> others = {});
    /// Puts the cameras where the rule has them, which undoes the player's panning.
    void SetProperty() override;
    void UpdateVirtualCamerasToMatch() const;

    Vec3 ActualCameraPos() const;
    float ActualCameraFOV() const;
    float ProfileFOV() const { return m_defaultCameraFOV + m_activeRule.CameraFovOffsetProfile; }

private:
    CameraRule IdentifyCurrentRule();

    std::vector<CameraRule> m_rules;

    Handle<VirtualCamera> m_defaultSanctuaryCamera;
    std::vector<Handle<VirtualCamera>> m_otherSanctuaryCameras;
    Vec3 m_defaultCameraPos{0};
    float m_defaultCameraFOV = 0;
    CameraRule m_activeRule;
};
