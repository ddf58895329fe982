/*
 * Combines the groups from an object upwards: alphas multiply, so 0.5 within 0.8 gives 0.4, while
 * a single group that refuses touches is enough to refuse them.
 */
#include "engine/canvas/CanvasGroup.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(CanvasGroup)

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    type.Needs<RectTransform>()
        .Optional("alpha", &CanvasGroup::m_alpha)
        .Inline()
        .Optional("interactable", &CanvasGroup::m_interactable)
        .Optional("blocksRaycasts", &CanvasGroup::m_blocksRaycasts)
        .Optional("ignoreParentGroups", &CanvasGroup::m_ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(const SceneObject* object) {
    Effect effect;
    for (; object; object = object->Parent()) {
        const auto* rect = object->Peek<RectTransform>();
        const CanvasGroup* group = rect ? rect->roles.group : nullptr;
        if (!group) continue;
        effect.alpha *= group->m_alpha;
        effect.interactable &= group->m_interactable;
        effect.blocksRaycasts &= group->m_blocksRaycasts;
        // Tested after the group's own values are taken in, so only the groups above it are left
        // out.
        if (group->m_ignoreParentGroups) break;
    }
    return effect;
}
