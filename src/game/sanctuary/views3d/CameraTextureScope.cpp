/*
 * Remembers the camera's target before swapping in the temporary one, renders within the
 * constructor, and restores the old target only if the camera still exists.
 */
#include "game/sanctuary/views3d/CameraTextureScope.h"

#include "engine/render/RenderTarget.h"
#include "engine/render/scene/Camera.h"

CameraTextureScope::CameraTextureScope(Handle<Camera> camera, PixelSize size)
    : m_camera(std::move(camera)),
      m_previousTargetTexture(m_camera->Target()),
      m_renderTexture(RenderTarget::Temporary(size)) {
    m_camera->SetTarget(m_renderTexture);
    m_camera->Render();
}

CameraTextureScope::~CameraTextureScope() {
    if (m_camera) m_camera->SetTarget(m_previousTargetTexture);
}
