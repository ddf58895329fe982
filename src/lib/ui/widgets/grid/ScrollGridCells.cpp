/*
 * Keeps a grid's cell objects moving between the live map and idle stacks kept per template, so a
 * cell is reused only for the template it was spawned from.
 */
#include "lib/ui/widgets/grid/ScrollGridCells.h"

#include "lib/ui/widgets/Pooled.h"

namespace Ombrel::UI {

Handle<ScrollGridObject> ScrollGridCells::Take(int index, int row, const Handle<ScrollGridObject>& source,
                                               SceneObject& parent) {
    auto& idle = m_idleByTemplate[source->InstanceId()];
    Handle<ScrollGridObject> cell;
    // The pop also runs after a successful pick, so the cell taken leaves the stack; handles that
    // have turned false are dropped on the way.
    for (; !cell && !idle.empty(); idle.pop_back()) cell = idle.back();
    if (!cell) cell = Pooled::Spawn(source, &parent);
    if (cell) m_live[index] = {cell, source->InstanceId(), row};
    return cell;
}

std::vector<Handle<ScrollGridObject>> ScrollGridCells::ReleaseOutside(int firstRow, int lastRow) {
    std::vector<Handle<ScrollGridObject>> released;
    std::erase_if(m_live, [&](const auto& entry) {
        const auto& [cell, templateId, row] = entry.second;
        // An empty range such as 0 to -1 releases every row. False handles are erased but not
        // returned.
        if (cell && row >= firstRow && row <= lastRow) return false;
        if (cell) m_idleByTemplate[templateId].push_back(released.emplace_back(cell));
        return true;
    });
    return released;
}

void ScrollGridCells::DespawnAll() {
    ReleaseAll();
    for (const auto& [templateId, cells] : std::exchange(m_idleByTemplate, {})) {
        for (const auto& cell : cells) Pooled::Despawn(cell);
    }
}

}  // namespace Ombrel::UI
