/*
 * Tests touches against the object's rectangle, even for a `Mask` whose graphic has another shape,
 * and counts the masks above an object.
 */
#include "engine/canvas/Masks.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"

VELMORA_TYPE(RectMask)
VELMORA_TYPE(Mask)

void RectMask::Describe(Type<RectMask>& type) {
    type.Needs<RectTransform>();
}

bool RectMask::AcceptsRaycast(Vec2 screenPoint) const {
    return RectTransform::Of(*this).ContainsScreenPoint(screenPoint);
}

void Mask::Describe(Type<Mask>& type) {
    type.Needs<RectTransform>().Optional("showGraphic", &Mask::m_showGraphic);
}

int Mask::DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const RectTransform* rect = object.Peek<RectTransform>(); rect;) {
        // Tested before stepping up, so masks above a canvas with its own order are not counted.
        if (rect->roles.canvas && rect->roles.canvas->OverridesSorting()) break;
        rect = rect->ParentRect();
        depth += rect && rect->roles.mask && rect->roles.graphic;
    }
    return depth;
}

bool Mask::AcceptsRaycast(Vec2 screenPoint) const {
    return RectTransform::Of(*this).ContainsScreenPoint(screenPoint);
}
