/*
 * Connects 3D cameras with the UI images that show their pictures, matched by handle name. Each
 * name has a registry of cameras and images, and `UpdateActiveCameraHandle` picks the one camera
 * that draws for it whenever either list changes. In its late update that camera creates or
 * resizes its texture, gives it to the images, and decides whether to draw this frame. A camera
 * that loses its place clears the images and drops its texture.
 */
#include "game/sanctuary/views3d/UI3DCamera.h"

#include <map>

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Frame.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/core/collections/ListUtils.h"

namespace {

Resettable<std::map<std::string, UI3DCamera::CameraHandleRegistry>> s_handles;
/// Handed to each camera in turn, so that pictures redrawn at a lower rate take turns.
Resettable<int> s_nextTurn;

// An unknown name gets an empty registry. References stay valid while others are added, since a
// map does not move its elements.
UI3DCamera::CameraHandleRegistry& RegistryOf(const std::string& handleName) {
    return (*s_handles)[handleName];
}

void ShowInImages(const std::string& handleName, const std::shared_ptr<Texture>& texture) {
    for (const auto& image : RegistryOf(handleName).RegisteredImageHandle) {
        if (image) image->SetTexture(texture);
    }
}

}  // namespace

VELMORA_TYPE(ReferenceCountedObjectToggler)

void ReferenceCountedObjectToggler::IncrementReference() {
    // Cameras can share one root: it turns on when the count goes from 0 to 1, and off when the
    // last user leaves.
    if (++m_referenceCount == 1) Object().SetActive(true);
}

void ReferenceCountedObjectToggler::DecrementReference() {
    if (--m_referenceCount == 0) Object().SetActive(false);
}

VELMORA_TYPE(UI3DCamera)

void UI3DCamera::Describe(Type<UI3DCamera>& type) {
    type.Optional("handleName", &UI3DCamera::m_handleName)
        .Required("camera", &UI3DCamera::m_camera)
        .Optional("staticBackground", &UI3DCamera::m_staticBackground)
        .Optional("fullScreen", &UI3DCamera::m_fullScreen)
        .Optional("textureSize", &UI3DCamera::m_textureSize)
        .Optional("fitToImages", &UI3DCamera::m_fitToImages)
        .Optional("redrawsASecond", &UI3DCamera::m_redrawsASecond)
        .Optional("objectRoot", &UI3DCamera::m_3DObjectRoot);
}

void UI3DCamera::OnCreate() {
    // Without a texture it would draw over the window.
    m_camera->SetEnabled(false);
    m_turn = (*s_nextTurn)++;
}

void UI3DCamera::RegisterUI3DImage(const std::string& targetHandle, const Handle<UI3DImage>& image) {
    if (targetHandle.empty()) return;
    CameraHandleRegistry& registry = RegistryOf(targetHandle);
    ListUtils::AddIfNotExist(registry.RegisteredImageHandle, image);
    UpdateActiveCameraHandle(registry);
    // A camera already drawing hands out its texture only when that is replaced, so a late image
    // must get it here. A camera just picked has none yet and supplies it in its late update.
    if (const auto& camera = registry.LastActiveCameraHandle; camera && camera->m_renderTexture) {
        image->SetTexture(camera->m_renderTexture);
    }
}

void UI3DCamera::UnregisterUI3DImage(const std::string& targetHandle, const Handle<UI3DImage>& image) {
    CameraHandleRegistry& registry = RegistryOf(targetHandle);
    if (std::erase(registry.RegisteredImageHandle, image) == 0) return;
    UpdateActiveCameraHandle(registry);
    // The image has left the list by now, so a camera switched off just above could not clear it.
    image->SetTexture(nullptr);
}

std::vector<Handle<UI3DImage>> UI3DCamera::ImagesShowing(const Camera& camera) {
    std::vector<Handle<UI3DImage>> images;
    for (const auto& [name, registry] : *s_handles) {
        const auto& drawing = registry.LastActiveCameraHandle;
        // Cameras that wait behind the one drawing for their name do not count.
        if (!drawing || drawing->m_camera.Get() != &camera) continue;
        for (const auto& image : registry.RegisteredImageHandle) {
            if (image && image->IsActiveAndEnabled()) images.push_back(image);
        }
    }
    return images;
}

void UI3DCamera::SetHandleName(std::string newHandleName) {
    // Must run under the old name. `DisableCamera` finds the images by `m_handleName`, so renaming
    // first would leave the old ones with their texture.
    Deregister();
    m_handleName = std::move(newHandleName);
    if (IsActiveAndEnabled()) Register();
}

void UI3DCamera::Register() {
    if (m_handleName.empty()) return;
    CameraHandleRegistry& registry = RegistryOf(m_handleName);
    registry.UI3DCameraHandlers.push_back(this);
    UpdateActiveCameraHandle(registry);
}

void UI3DCamera::Deregister() {
    CameraHandleRegistry& registry = RegistryOf(m_handleName);
    std::erase(registry.UI3DCameraHandlers, Handle(this));
    UpdateActiveCameraHandle(registry);
}

// The camera registered last wins, provided that some image wants the name. If A registers and
// then B, B draws; once B leaves, A takes over. With no images left, no camera draws.
void UI3DCamera::UpdateActiveCameraHandle(CameraHandleRegistry& registry) {
    const auto candidate =
        registry.RegisteredImageHandle.empty() ? nullptr : ListUtils::Last(registry.UI3DCameraHandlers);
    const auto previous = std::exchange(registry.LastActiveCameraHandle, candidate);
    // Without this, each image that joins would restart the camera and raise its root's reference
    // count again.
    if (candidate == previous) return;
    if (previous) previous->DisableCamera();
    if (candidate) candidate->EnableCamera();
}

void UI3DCamera::EnableCamera() const {
    if (m_3DObjectRoot) m_3DObjectRoot->IncrementReference();
}

void UI3DCamera::DisableCamera() {
    if (m_3DObjectRoot) m_3DObjectRoot->DecrementReference();
    ShowInImages(m_handleName, nullptr);
    m_renderTexture = nullptr;
    if (!m_camera) return;
    m_camera->SetEnabled(false);
    m_camera->SetTarget(nullptr);
}

void UI3DCamera::OnLateUpdate() {
    if (RegistryOf(m_handleName).LastActiveCameraHandle.Get() != this) return;
    // A static background renders once for each new texture and its camera stays disabled. Any
    // other camera is enabled, and with no redraw rate set it then draws every frame.
    if (InitRenderTexture()) {
        if (m_staticBackground) {
            m_camera->Render();
        } else {
            m_camera->SetEnabled(true);
        }
    } else if (!m_staticBackground && m_redrawsASecond > 0) {
        m_camera->SetEnabled(RedrawsThisFrame());
    }
    // Records the last shown frame, even one in which this camera skipped its turn. After a hidden
    // frame, -1 makes the next check see a gap.
    m_lastFrameDrawn = Frame::IsDrawing() ? Clock::FrameCount() : -1;
}

bool UI3DCamera::RedrawsThisFrame() const {
    const int frame = Clock::FrameCount();
    // A frame that is not shown draws only if someone reads the picture, and the first shown after such frames, whose
    // picture may be owed, draws anyway.
    if (!Frame::IsDrawing() || m_lastFrameDrawn != frame - 1) return true;
    // Counted in the frames that the game aims at, whatever pace the machine keeps.
    const float aimed = static_cast<float>(Frame::TargetFrameRate().value_or(60));
    // Aiming at 60 frames with 20 redraws a second gives every third frame. The lower bound
    // matters for high rates: 60 / 150 rounds to 0, which the remainder below cannot divide by.
    const int every = std::max(1, static_cast<int>(std::lround(aimed / m_redrawsASecond)));
    // With a step of 3, turn 0 draws in frames 3 and 6, and turn 1 in frames 2 and 5.
    return (frame + m_turn) % every == 0;
}

PixelSize UI3DCamera::FittedSize() const {
    // The pixels that the largest image shows it in, at its laid-out size: its entrance's scaling does not count.
    Vec2 shown(0);
    for (const auto& image : RegistryOf(m_handleName).RegisteredImageHandle) {
        const Canvas* canvas = image ? Canvas::RootOf(image->Object()) : nullptr;
        // Taken for each axis separately, so the width and the height may come from different
        // images.
        if (canvas) shown = glm::max(shown, RectTransform::Of(*image).Size() * canvas->ScaleFactor());
    }
    const Vec2 full(m_textureSize);
    // The larger ratio keeps the texture's proportions and covers both axes. A 512 by 256 texture
    // shown at 256 by 64 gives 0.5 and 0.25, so it shrinks to 256 by 128.
    const float scale = std::max(shown.x / full.x, shown.y / full.y);
    // Zero means that no image has a measurable size yet, and 1 or more that the full texture is
    // needed. Both use the configured size, which is also the upper limit.
    if (scale <= 0 || scale >= 1) return {m_textureSize.x, m_textureSize.y};
    const IVec2 fitted = glm::ceil(full * scale);
    return {fitted.x, fitted.y};
}

bool UI3DCamera::InitRenderTexture() {
    const PixelSize size = m_fullScreen    ? Rendering::ScreenSize()
                           : m_fitToImages ? FittedSize()
                                           : PixelSize{m_textureSize.x, m_textureSize.y};
    // Checked in each late update, so a resized window or image leads to a new texture. True tells
    // the caller that the new one still has to be drawn.
    if (m_renderTexture && m_renderTexture->Size() == size) return false;
    m_renderTexture = RenderTarget::Temporary(size);
    m_camera->SetTarget(m_renderTexture);
    ShowInImages(m_handleName, m_renderTexture);
    return true;
}
