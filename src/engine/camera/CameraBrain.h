#pragma once

#include "engine/async/Ease.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Layers.h"

/// Moves the camera on its object to the shot of the live virtual camera, after every late update, and blends when
/// another becomes live. The first shot after it is enabled is a cut. With no virtual camera it leaves the camera
/// alone. While a cover over the window holds the world still (`IScreenCover::HoldsTheWorldStill`), a brain whose
/// camera draws into the window keeps a shot that has settled where it is, until the cover goes or another shot
/// becomes live.
class CameraBrain : public Component {
public:
    static void Describe(Type<CameraBrain>& type);

    /// As of the last frame.
    const Handle<VirtualCamera>& LiveCamera() const { return m_live; }
    /// Also between enabling a camera and the frame that starts the blend to it.
    bool IsBlending() const;

    float BlendTime() const { return m_blendTime; }
    void SetBlendTime(float seconds) { m_blendTime = seconds; }

    /// For the frame.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    VirtualCamera* Choose() const;
    float BlendTimeTo(const VirtualCamera& camera) const;
    void Update(float seconds);
    void ApplyFocus(const std::optional<DepthOfField>& focus) const;

    float m_blendTime = 1;
    Ease m_ease = Ease::InOutSine;
    /// The layers of the virtual cameras that count, for when there are two brains.
    LayerMask m_cameraMask;

    Handle<VirtualCamera> m_live;
    std::optional<CameraPose> m_shown;
    CameraPose m_blendStart;
    float m_blendElapsed = 0;
    float m_blendDuration = 0;
};
