/*
 * Captures one picture from a camera and shows it on a canvas until it is unlocked. The lock is
 * taken by the first freeze, and later ones do nothing until Unlock releases it.
 */
#include "game/sanctuary/RenderTextureScreen.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/ambience/StairsManager.h"
#include "game/sanctuary/views3d/CameraTextureScope.h"

VELMORA_TYPE(RenderTextureScreen)

void RenderTextureScreen::Describe(Type<RenderTextureScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("canvas", &RenderTextureScreen::m_canvas)
        .Required("rawImage", &RenderTextureScreen::m_rawImage);
}

bool RenderTextureScreen::HasStill() const {
    return m_rawImage->GetTexture() != nullptr;
}

// Waits for the sanctuary's set-up and the stairs, then one more frame. Clear comes before the new
// freeze so that an earlier still does not stand in its way.
Routine RenderTextureScreen::FreezeBackgroundWhenReady(Handle<Camera> camera) {
    co_await WaitUntil([] {
        const auto& home = GameContext::Instance()->Sanctuary3DScreen;
        return home && home->SanctuaryReady() && StairsManager::StairsEnabled();
    });
    co_await NextFrame();
    camera->SetEnabled(false);
    Clear();
    FreezeBackground(camera);
}

void RenderTextureScreen::Freeze(const Handle<Camera>& camera) {
    if (std::exchange(m_locked, true)) return;

    // Tests the object and not the camera's enabled flag, so a camera just disabled by
    // FreezeBackgroundWhenReady can still be captured.
    if (camera && camera->Object().IsActiveInHierarchy()) {
        const CameraTextureScope still(camera, Rendering::ScreenSize());
        const Image pixels = still.RenderTexture().ReadPixels().Converted(PixelFormat::Rgb8);
        m_rawImage->SetTexture(std::make_shared<Texture>(pixels));
    }
    m_canvas->SetEnabled(HasRender());
}

// Hides the canvas but leaves the texture on the image, so HasStill stays true.
void RenderTextureScreen::Unlock() {
    m_locked = false;
    m_canvas->SetEnabled(false);
}

void RenderTextureScreen::OnEnable() {
    VOSKUIScreen::OnEnable();
    GameContext::Instance()->RenderTextureScreen = this;
    m_canvas->SetEnabled(false);
}
