/*
 * Lists the data fields that a template can set on its cells, and measures a cell by its
 * RectTransform.
 */
#include "lib/ui/widgets/grid/ScrollGridObject.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"

namespace Ombrel::UI {

VELMORA_TYPE(ScrollGridObject)

void ScrollGridObject::Describe(Type<ScrollGridObject>& type) {
    type.Base<Poolable>()
        .Needs<RectTransform>()
        .Optional("columnSpan", &ScrollGridObject::ColumnSpan)
        .Optional("horizontalAnchor", &ScrollGridObject::HorizontalAnchor)
        .Optional("verticalAnchor", &ScrollGridObject::VerticalAnchor);
}

Vec2 ScrollGridObject::Size() const {
    // Relies on the RectTransform that Describe names as needed.
    return RectTransform::Of(*this).Size();
}

}  // namespace Ombrel::UI
