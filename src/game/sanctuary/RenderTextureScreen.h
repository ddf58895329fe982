#pragma once

#include "game/app/views/IBackdrop.h"
#include "game/app/views/VOSKUIScreen.h"

class Canvas;
class RawImage;

/// Shows a still picture of a 3D scene behind the interface, so that the scene itself can be switched off.
class RenderTextureScreen : public VOSKUIScreen, public IStillBackdrop {
public:
    static void Describe(Type<RenderTextureScreen>& type);

    using IStillBackdrop::Clear;
    using IStillBackdrop::FreezeBackground;
    using IStillBackdrop::HasRender;
    using IStillBackdrop::Locked;

    /// Once the home is ready, shows what the camera sees and switches the camera off. For a screen to host.
    static Routine FreezeBackgroundWhenReady(Handle<Camera> camera);

protected:
    void OnEnable() override;

    bool IsLocked() const override { return m_locked; }
    bool HasStill() const override;
    void Freeze(const Handle<Camera>& camera) override;
    void Unlock() override;

private:
    Handle<Canvas> m_canvas;
    Handle<RawImage> m_rawImage;
    bool m_locked = false;
};
