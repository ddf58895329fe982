/*
 * Keeps a popup's window between the HUD's counters and the bottom of the safe area. Every late
 * update measures the room taken at the top, then scales this object and shifts the window inside
 * it, or restores the resting offset and full scale when nothing is reserved.
 */
#include "game/hud/layout/ClearOfFrame.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "game/app/GameContext.h"
#include "game/hud/frame/FrameScreen.h"

VELMORA_TYPE(ClearOfFrame)

void ClearOfFrame::Describe(Type<ClearOfFrame>& type) {
    type.Needs<RectTransform>()
        .Required("window", &ClearOfFrame::m_window)
        .Optional("overhang", &ClearOfFrame::m_overhang)
        .Optional("gap", &ClearOfFrame::m_gap);
}

float ClearOfFrame::ReservedAtTop() const {
    const auto& context = GameContext::Instance();
    const auto& frame = context ? context->Frame : nullptr;
    const auto bar = frame ? frame->Part(FramePart::TopBar) : nullptr;
    if (!bar || !bar->IsActiveInHierarchy() || frame->IsAway()) return 0;
    // Only the counters draw above a popup; the rest of the bar lies under its dimmer, and under its window too. The
    // bar keeps room below them, which the window may use.
    const auto counters = frame->Part(FramePart::AllCountersGroup);
    if (!counters || !counters->IsActiveInHierarchy()) return RectTransform::Of(*bar).Size().y;
    // The counters are measured in this object's own space, so its current scale is multiplied
    // back in to keep last frame's shrinking out of the result.
    const float scale = Object().LocalScale().y;
    const float lowest = RectTransform::Of(*counters).RectIn(Object()).y * scale;
    return std::max(0.0f, RectTransform::Of(*this).Size().y / 2 - lowest);
}

void ClearOfFrame::OnLateUpdate() {
    if (!m_window) return;
    // Read once, before the first shift, or a shifted place would be taken for the resting one.
    if (!std::exchange(m_hasRestingOffset, true)) m_restingOffset = m_window->AnchoredPosition().y;

    // In the safe area's own units, from its middle.
    const float height = RectTransform::Of(*this).Size().y;
    const float window = m_window->Size().y;
    if (height <= 0 || window <= 0) return;
    const float reserved = ReservedAtTop();
    const float top = height / 2 - (reserved > 0 ? reserved + m_gap : 0);
    const float bottom = -height / 2 + m_gap;
    // With height 1000, 80 reserved and a gap of 8, the room is 412 + 492 = 904; a window of 1070
    // with overhang 60 gets 0.8.
    const float scale = reserved > 0 ? std::clamp((top - bottom) / (window + m_overhang), 0.5f, 1.0f) : 1;

    float centre = m_restingOffset;
    if (reserved > 0) {
        centre = std::min(centre, top / scale - window / 2 - m_overhang);
        // Applied last, so the bottom edge wins when the scale stops at 0.5 and both limits cannot
        // hold.
        centre = std::max(centre, bottom / scale + window / 2);
    }
    if (Object().LocalScale().x != scale) Object().SetLocalScale(Vec3(scale, scale, 1));
    if (m_window->AnchoredPosition().y != centre)
        m_window->SetAnchoredPosition({m_window->AnchoredPosition().x, centre});
}
