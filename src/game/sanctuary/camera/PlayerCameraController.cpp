#include "game/sanctuary/camera/PlayerCameraController.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/TutorialGate.h"
#include "game/app/input/InputManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/SanctuaryScreen.h"
#include "game/sanctuary/camera/AspectRatioRules.h"
#include "game/sanctuary/cats/touch/VFXOnClick.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

/// A view that is wider than its bounds stays in the middle of them.
float Confine(float value, float low, float high) {
    return low <= high ? std::clamp(value, low, high) : (low + high) / 2;
}

}  // namespace

VELMORA_TYPE(PlayerCameraController)

void PlayerCameraController::Describe(Type<PlayerCameraController>& type) {
    type.Required("camera", &PlayerCameraController::m_camera)
        .Required("aspectRatio", &PlayerCameraController::m_aspectRatio)
        .Optional("cameraMovePerScreen", &PlayerCameraController::m_cameraMovePerScreen)
        .Optional("maxZPos", &PlayerCameraController::m_maxZPos);
}

void PlayerCameraController::OnFirstFrame() {
    FlowManager::Instance()->OnViewEnterEvent.Subscribe(this, &PlayerCameraController::RefreshEnabled);
    FlowManager::Instance()->OnFocusRegainedEvent.Subscribe(this, &PlayerCameraController::RefreshEnabled);
    RefreshEnabled();
}

void PlayerCameraController::RefreshEnabled() {
    // Not the view that the event names: the loading screen announces its entry, but never that it has gone.
    SetEnabled(FlowManager::Instance()->CurrentViewName() == SanctuaryScreen::ScreenName);
}

void PlayerCameraController::OnUpdate() {
    // A transition, a request or the tutorial that holds the touches holds the view as well.
    if (InputManager::Exists() && !InputManager::Instance()->InputEnabled()) return;
    if (TutorialGate::IsFocusingTouches()) return;
    const auto touches = Input::Touches();
    if (touches.size() > 2 || std::ranges::count(touches, TouchPhase::Moved, &Touch::phase) == 0) return;
    // A finger that strokes a cat leaves the room where it is.
    if (touches.size() == 1 && VFXOnClick::IsAnyCatHeld()) return;
    const GameContext& context = *GameContext::Instance();
    const auto room = context.RoomManager->CurrentRoom();
    if (!room || !context.Sanctuary3DScreen->SanctuaryReady()) return;

    SceneObject& view = room->SanctuaryDefaultVCam()->Object();
    const Vec3 move = touches.size() == 1 ? Pan(touches[0]) : Pinch(touches[0], touches[1]);
    view.SetPosition(Clamp(view.Position() + move, *room));
}

Vec3 PlayerCameraController::Pan(const Touch& touch) const {
    return {-m_cameraMovePerScreen * touch.delta / Rendering::ScreenSize().ToVec2(), 0};
}

Vec3 PlayerCameraController::Pinch(const Touch& first, const Touch& second) const {
    const float before = glm::distance(first.position - first.delta, second.position - second.delta);
    const float spread = glm::distance(first.position, second.position) - before;
    return {0, 0, m_cameraMovePerScreen * spread / Rendering::ScreenSize().ToVec2().x};
}

Vec3 PlayerCameraController::Clamp(Vec3 position, const SanctuaryRoomScreen& room) const {
    const float z = Confine(position.z, m_aspectRatio->ActualCameraPos().z, m_maxZPos);

    // Half of what the view takes in, for each unit of distance.
    const float halfHeight = std::tan(glm::radians(room.SanctuaryDefaultVCam()->FieldOfView()) / 2);
    const Vec2 halfView(halfHeight * m_camera->Aspect(), halfHeight);
    const Vec2 low = Vec2(room.MinViewBounds()) + halfView * (room.MinViewBounds().z - z);
    const Vec2 high = Vec2(room.MaxViewBounds()) - halfView * (room.MaxViewBounds().z - z);
    return {Confine(position.x, low.x, high.x), Confine(position.y, low.y, high.y), z};
}
