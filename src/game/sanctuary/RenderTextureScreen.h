#pragma once

#include "game/app/views/VOSKUIScreen.h"

class Canvas;
class RawImage;

/// Shows a still picture of a 3D scene behind the interface, so that the scene itself can be switched off.
class RenderTextureScreen : public VOSKUIScreen {
public:
    static void Describe(Type<RenderTextureScreen>& type);

    /// Whether a still is up, which may not be replaced before `Clear`.
    static bool Locked();
    /// Whether a still has ever been made.
    static bool HasRender();

    /// Shows what the camera sees; with an inactive camera, the last still.
    static void FreezeBackground(const Handle<Camera>& camera);
    /// Once the home is ready, shows what the camera sees and switches the camera off. For a screen to host.
    static Routine FreezeBackgroundWhenReady(Handle<Camera> camera);
    static void Clear();

protected:
    void OnEnable() override;

private:
    Handle<Canvas> m_canvas;
    Handle<RawImage> m_rawImage;
    bool m_locked = false;
};
