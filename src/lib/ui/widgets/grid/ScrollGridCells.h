#pragma once

#include <map>
#include <vector>

#include "lib/ui/widgets/grid/ScrollGridObject.h"

namespace Ombrel::UI {

/// A scroll grid's cell objects: the live ones by index, and the idle ones waiting, by template, to be used again.
class ScrollGridCells {
public:
    struct LiveCell {
        Handle<ScrollGridObject> Cell;
        int TemplateId;
        int Row;
    };

    /// In the order of their indices.
    const std::map<int, LiveCell>& Live() const { return m_live; }

    /// Makes the cell that went idle last, or else a new one, live. False when the pool cannot spawn it.
    Handle<ScrollGridObject> Take(int index, int row, const Handle<ScrollGridObject>& source, SceneObject& parent);
    /// Makes the cells outside the rows idle, and returns them.
    std::vector<Handle<ScrollGridObject>> ReleaseOutside(int firstRow, int lastRow);
    std::vector<Handle<ScrollGridObject>> ReleaseAll() { return ReleaseOutside(0, -1); }
    void DespawnAll();

private:
    std::map<int, LiveCell> m_live;
    std::map<int, std::vector<Handle<ScrollGridObject>>> m_idleByTemplate;
};

}  // namespace Ombrel::UI
