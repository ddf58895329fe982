#pragma once

#include "engine/base/Enum.h"
#include "lib/core/pooling/Poolable.h"

namespace Ombrel::UI {

/// The base of a scroll grid's cells. A cell is reused for other indices as the grid scrolls, so it must be filled anew
/// in full each time. Its size is the `size` of its template.
class ScrollGridObject : public Core::GameObjectPool::Poolable {
public:
    enum class Anchor { AlignStart, AlignCenter, AlignEnd, ExpandSize };

    static void Describe(Type<ScrollGridObject>& type);

    Vec2 Size() const;

    /// 0 is the whole row.
    int ColumnSpan = 1;
    /// Across its columns, and along its row, whichever way the grid scrolls.
    Anchor HorizontalAnchor = Anchor::AlignCenter;
    Anchor VerticalAnchor = Anchor::AlignCenter;
};
VELMORA_ENUM(ScrollGridObject::Anchor, AlignStart, AlignCenter, AlignEnd, ExpandSize)

/// Says what a scroll grid shows. Implement it on a component, or on anything else that is `Tracked`.
class IScrollGridProvider {
public:
    virtual ~IScrollGridProvider() = default;

    virtual int ScrollGridObjectCount() = 0;
    /// The prefab, or inactive object, that the cell is a copy of.
    virtual Handle<ScrollGridObject> ScrollGridTemplate(int index) = 0;
    virtual void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int rowIndex) = 0;
    /// The cell has scrolled out of view, and was not needed for another index.
    virtual void ScrollGridObjectHidden(const Handle<ScrollGridObject>& /*cell*/) {}
};

}  // namespace Ombrel::UI

using Ombrel::UI::IScrollGridProvider;
using Ombrel::UI::ScrollGridObject;
