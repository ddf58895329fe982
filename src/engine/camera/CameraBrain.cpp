#include "engine/camera/CameraBrain.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/render/Rendering.h"
#include "engine/render/effects/PostProcessLayer.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"

VELMORA_TYPE(CameraBrain)

namespace {

const FrameHook s_hook(FramePhase::Cameras, CameraBrain::UpdateAll);

/// Whether a cover over the window keeps what the cameras show around it as a still.
bool WorldHeldStill() {
    const PixelSize window = Rendering::ScreenSize();
    return std::ranges::any_of(Roster<IScreenCover>::All(), [&](const IScreenCover* cover) {
        if (!cover->HoldsTheWorldStill()) return false;
        const auto pixels = cover->CoveredPixels(window);
        return pixels && !pixels->IsEmpty();
    });
}

}  // namespace

void CameraBrain::Describe(Type<CameraBrain>& type) {
    type.Needs<Camera>()
        .Optional("blendTime", &CameraBrain::m_blendTime)
        .Optional("ease", &CameraBrain::m_ease)
        .Optional("cameraMask", &CameraBrain::m_cameraMask);
}

bool CameraBrain::IsBlending() const {
    const VirtualCamera* next = IsActiveAndEnabled() ? Choose() : nullptr;
    if (!next) return false;
    return next == m_live.Get() ? m_blendElapsed < m_blendDuration : BlendTimeTo(*next) > 0;
}

void CameraBrain::UpdateAll() {
    for (CameraBrain* brain : Roster<CameraBrain>::All()) brain->Update(Clock::DeltaTime());
}

void CameraBrain::OnEnable() {
    Roster<CameraBrain>::Join(this);
}

void CameraBrain::OnDisable() {
    Roster<CameraBrain>::Leave(this);
    m_live = nullptr;
    m_shown.reset();
    ApplyFocus(std::nullopt);
}

VirtualCamera* CameraBrain::Choose() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : Roster<VirtualCamera>::All()) {
        if (m_cameraMask.Contains(camera->Object().Layer()) && (!best || camera->Priority() >= best->Priority())) {
            best = camera;
        }
    }
    return best;
}

float CameraBrain::BlendTimeTo(const VirtualCamera& camera) const {
    return m_shown ? camera.BlendTime().value_or(m_blendTime) : 0;
}

void CameraBrain::Update(float seconds) {
    VirtualCamera* chosen = Choose();
    const bool isNew = chosen != m_live.Get();
    // Behind a window that keeps the world as a still, a shot that has settled holds, or a camera that follows a
    // breathing cat would have the still drawn anew every frame. A new shot still blends in, and then holds.
    const bool settled = chosen && !isNew && m_shown && m_blendElapsed >= m_blendDuration;
    if (settled && !GetComponent<Camera>()->Target() && WorldHeldStill()) return;
    m_live = chosen;
    if (!chosen) {
        m_shown.reset();
        return ApplyFocus(std::nullopt);
    }
    if (isNew) {
        // From what is on screen, so that a blend can take over from another without a jump.
        m_blendStart = m_shown.value_or(CameraPose());
        m_blendDuration = BlendTimeTo(*chosen);
        m_blendElapsed = 0;
    }
    m_blendElapsed += seconds;
    m_shown = chosen->Track(isNew ? std::nullopt : std::optional(seconds));
    if (m_blendElapsed < m_blendDuration) {
        m_shown = CameraPose::Blend(m_blendStart, *m_shown, Evaluate(m_ease, m_blendElapsed / m_blendDuration));
    }

    Object().SetPosition(m_shown->position);
    Object().SetRotation(m_shown->rotation);
    GetComponent<Camera>()->SetFieldOfView(m_shown->fieldOfView);
    ApplyFocus(m_shown->focus);
}

void CameraBrain::ApplyFocus(const std::optional<DepthOfField>& focus) const {
    if (auto* effects = Object().Peek<PostProcessLayer>()) effects->SetCameraFocus(focus);
}
