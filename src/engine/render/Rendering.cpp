#include "engine/render/Rendering.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Renderer.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

namespace {

Resettable<Event<>> s_onOverlay;

std::vector<Handle<Camera>> CamerasByDepth() {
    auto cameras = Roster<Camera>::Snapshot();
    std::ranges::stable_sort(cameras, {}, [](const Handle<Camera>& camera) { return camera->Depth(); });
    return cameras;
}

void RenderSafely(const Handle<Camera>& camera, void (Camera::*render)()) {
    try {
        if (camera && camera->IsActiveAndEnabled()) (*camera.*render)();
    } catch (...) {
        Console::Exception(camera ? camera->Object().Path() : "a camera");
    }
}

void DrawWindow(Window& window) {
    auto cameras = CamerasByDepth();
    std::erase_if(cameras, [](const Handle<Camera>& camera) { return camera->Target() != nullptr; });
    // A camera that clears the colour hides every camera before it.
    const auto clears = [](const Handle<Camera>& camera) { return camera->Clears() == CameraClear::Colour; };
    const auto lastToClear = std::ranges::find_if(cameras.rbegin(), cameras.rend(), clears);
    if (lastToClear != cameras.rend()) {
        cameras.erase(cameras.begin(), std::prev(lastToClear.base()));
    } else {
        Graphics::SetTarget(window.Backbuffer());
        Graphics::Clear(Colour::Black());
    }
    for (const auto& camera : cameras) RenderSafely(camera, &Camera::Render);

    Graphics::SetTarget(window.Backbuffer());
    s_onOverlay->Raise();
}

void RenderFrame() {
    Renderer::RaiseVisibilityChanges();
    Window* window = Window::Current();
    if (!window) return;
    for (const auto& camera : CamerasByDepth()) {
        if (camera && camera->Target()) {
            RenderSafely(camera, Frame::IsDrawing() ? &Camera::Render : &Camera::RenderWhenNeeded);
        }
    }
    if (Frame::IsDrawing()) DrawWindow(*window);
}

const FrameHook s_hook(FramePhase::Render, RenderFrame);

}  // namespace

PixelSize Rendering::ScreenSize() {
    return Window::Current() ? Window::Current()->RenderSize() : WindowOptions().size;
}

Event<>& Rendering::OnOverlay() {
    return *s_onOverlay;
}
