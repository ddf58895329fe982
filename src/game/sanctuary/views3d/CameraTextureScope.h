#pragma once

#include "engine/base/Handle.h"
#include "engine/render/Pixels.h"

class Camera;
class RenderTarget;

/// Has a camera draw once into a pooled texture, and points it back at its own target at the end of the scope.
class CameraTextureScope {
public:
    CameraTextureScope(Handle<Camera> camera, PixelSize size);
    CameraTextureScope(const CameraTextureScope&) = delete;
    CameraTextureScope& operator=(const CameraTextureScope&) = delete;
    ~CameraTextureScope();

    RenderTarget& RenderTexture() const { return *m_renderTexture; }

private:
    Handle<Camera> m_camera;
    std::shared_ptr<RenderTarget> m_previousTargetTexture;
    std::shared_ptr<RenderTarget> m_renderTexture;
};
