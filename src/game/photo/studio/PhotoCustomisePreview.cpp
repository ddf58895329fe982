/*
 * Renders the staged room with a second camera into a small target, reads the pixels back and
 * shows them as a cropped image. Init places that camera like the current node camera and asks for
 * a first still; after that, cat and prop events ask for more. All requests go through
 * RefreshPhoto, and m_capture keeps them to one Capture routine at a time.
 */
#include "game/photo/studio/PhotoCustomisePreview.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Rendering.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/photo/studio/camera/NodeCamera.h"

VELMORA_TYPE(PhotoCustomisePreview)

void PhotoCustomisePreview::Describe(Type<PhotoCustomisePreview>& type) {
    type.Optional("catManager", &PhotoCustomisePreview::m_catManager)
        .Optional("propManager", &PhotoCustomisePreview::m_propManager)
        .Required("image", &PhotoCustomisePreview::m_image)
        .Required("cameraToCaptureWith", &PhotoCustomisePreview::m_cameraToCaptureWith)
        .Optional("aperture", &PhotoCustomisePreview::m_aperture);
}

void PhotoCustomisePreview::OnFirstFrame() {
    if (const auto& screen = GameContext::Instance()->PhotoCustomiseScreen) {
        // Managers set in the data win over the screen's. Both are needed: without either one
        // nothing is subscribed.
        if (!m_catManager) m_catManager = screen->CatManager();
        if (!m_propManager) m_propManager = screen->PropManager();
    }
    if (!m_catManager || !m_propManager) return;
    m_catManager->OnCatEquipped.Subscribe(this, &PhotoCustomisePreview::RefreshPhoto);
    m_propManager->OnPropEquipped.Subscribe(this, &PhotoCustomisePreview::OnPropEquipped);
    m_subscribed = true;
    m_image->SetColour(Colour::White());
}

void PhotoCustomisePreview::OnDestroy() {
    if (m_subscribed) {
        if (m_catManager) m_catManager->OnCatEquipped.Unsubscribe(this);
        if (m_propManager) m_propManager->OnPropEquipped.Unsubscribe(this);
    }
    // The camera lets go of the target before the target is released.
    if (m_cameraToCaptureWith) m_cameraToCaptureWith->SetTarget(nullptr);
    if (m_renderTexture) m_renderTexture->Release();
    m_renderTexture = nullptr;
    m_cameraCaptureTexture = nullptr;
}

void PhotoCustomisePreview::Init() {
    SetupCamera();
    RefreshPhoto();
}

void PhotoCustomisePreview::SetupCamera() {
    // The start pose and field of view are copied once, so the capture camera does not follow
    // later changes of the node camera until this runs again.
    m_nodeCamera = NodeCameraManager::GetCurrentCamera();
    if (!m_nodeCamera || !m_cameraToCaptureWith) return;
    SceneObject& view = m_cameraToCaptureWith->Object();
    view.SetPosition(m_nodeCamera->StartPosition());
    view.SetRotation(m_nodeCamera->StartRotation());
    m_cameraToCaptureWith->SetFieldOfView(m_nodeCamera->FOV());
}

void PhotoCustomisePreview::RefreshPhoto() {
    if (m_capture || !m_cameraToCaptureWith || !Object().IsActiveInHierarchy()) return;
    m_capture = StartRoutine(Capture());
}

void PhotoCustomisePreview::OnPropEquipped(const Handle<SanctuaryPropSpace>&,
                                           const std::shared_ptr<const Balancing::ItemData>&) {
    RefreshPhoto();
}

Routine PhotoCustomisePreview::Capture() {
    // A quarter of the screen each way, made once and used for every still.
    const PixelSize screen = Rendering::ScreenSize();
    if (!m_renderTexture) m_renderTexture = RenderTarget::Temporary({screen.width / 4, screen.height / 4});
    // Lets the cats settle on their new seats first.
    co_await WaitSeconds(0.2f);

    const auto& studio = GameContext::Instance()->PhotoCustomiseScreen;
    // The outlines are hidden just for this one explicit render and drawn again straight after it,
    // so they stay out of the still.
    if (studio) studio->HideOutline();
    m_cameraToCaptureWith->SetEnabled(true);
    m_cameraToCaptureWith->SetTarget(m_renderTexture);
    m_cameraToCaptureWith->Render();
    if (studio) studio->DrawOutlines();
    co_await NextFrame();

    Image pixels = m_renderTexture->ReadPixels();
    if (m_cameraCaptureTexture) {
        m_cameraCaptureTexture->SetPixels(std::move(pixels));
    } else {
        m_cameraCaptureTexture = std::make_shared<Texture>(std::move(pixels));
    }
    m_cameraToCaptureWith->SetTarget(nullptr);
    // The camera is switched off again so that it does not go on rendering between captures.
    m_cameraToCaptureWith->SetEnabled(false);
    // Only the part of the view that the photo keeps.
    if (m_aperture) {
        // Screen pixels divided by the screen size give a range from 0 to 1, which fits the
        // quarter-size texture as well. On a 1000 by 2000 screen, a frame from (100, 500) to (900,
        // 1500) becomes (0.1, 0.25) to (0.9, 0.75).
        const Rect frame = m_aperture->ScreenRect();
        const Vec2 size = screen.ToVec2();
        m_image->SetUvRect(Rect::FromMinMax(frame.Min() / size, frame.Max() / size));
    }
    m_image->SetTexture(m_cameraCaptureTexture);
    // Must be cleared at the end of the routine: while it is set, RefreshPhoto turns every request
    // away.
    m_capture = nullptr;
}
