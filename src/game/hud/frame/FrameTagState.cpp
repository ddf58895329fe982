/*
 * Shows or hides one look of a tag chip, sets its label and plays a clip when it comes on again
 * after being off.
 */
#include "game/hud/frame/FrameTagState.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/canvas/layout/Layout.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(FrameTagState)

void FrameTagState::Describe(Type<FrameTagState>& type) {
    type.Optional("text", &FrameTagState::m_text)
        .Optional("animation", &FrameTagState::m_animation)
        .Optional("changeStateAnimation", &FrameTagState::m_changeStateAnimation);
}

void FrameTagState::SetActive(bool active, const std::string& key) {
    // m_lastActive starts empty, and an empty optional does not equal false, so a first
    // SetActive(true) gives wasOff false; SetActive(false) and then SetActive(true) gives true.
    const bool wasOff = std::exchange(m_lastActive, active) == false;
    Object().SetActive(active);
    if (!active) return;

    if (m_text && !key.empty()) m_text->SetKey(key);
    Layout::MarkDirty(Object());
    if (wasOff && m_animation && !m_changeStateAnimation.empty()) m_animation->Play(m_changeStateAnimation);
}

void FrameTagState::SetAnimationEnabledState(bool enabled) {
    if (m_animation) m_animation->SetEnabled(enabled);
}
