/*
 * Applies stored anchors and an anchored position to a rect, either at once or blended over time.
 */
#include "game/hud/layout/StoredPlacements.h"

#include "engine/assets/Type.h"

void RectSettings::Describe(Type<RectSettings>& type) {
    type.Optional("anchorMin", &RectSettings::m_anchorMin)
        .Optional("anchorMax", &RectSettings::m_anchorMax)
        .Optional("localPos", &RectSettings::m_localPos);
}

void RectSettings::ApplySettings(RectTransform& rect) const {
    // Anchors go first, since the anchored position is measured from them.
    rect.SetAnchors(m_anchorMin, m_anchorMax);
    rect.SetAnchoredPosition(m_localPos);
}

Tween RectSettings::AnimateToPosition(RectTransform& rect, float time) const {
    // Shared so that the last callback can fill in the starting placement and the blend then reads
    // it. The target is copied, so these settings need not outlive the tween, but rect is held by
    // reference.
    const auto from = std::make_shared<RectSettings>();
    const auto apply = [&rect, from, to = *this](float t) {
        RectSettings{glm::mix(from->m_anchorMin, to.m_anchorMin, t), glm::mix(from->m_anchorMax, to.m_anchorMax, t),
                     glm::mix(from->m_localPos, to.m_localPos, t)}
            .ApplySettings(rect);
    };
    return Tween::Run(&rect, time, apply,
                      [&rect, from] { *from = {rect.AnchorMin(), rect.AnchorMax(), rect.AnchoredPosition()}; });
}

void SerializedTransform::Describe(Type<SerializedTransform>& type) {
    type.Optional("position", &SerializedTransform::position).Optional("rotation", &SerializedTransform::rotation);
}
