#pragma once

#include <map>

#include "lib/ui/widgets/grid/ScrollGridObject.h"

/// Provides a scroll grid with copies of one cell, and remembers which index each was last filled for.
struct NumberedCells : Tracked, IScrollGridProvider {
    int ScrollGridObjectCount() override { return count; }
    Handle<ScrollGridObject> ScrollGridTemplate(int) override { return source; }
    void UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int) override {
        shown[cell->InstanceId()] = index;
    }

    int count = 0;
    Handle<ScrollGridObject> source;
    std::map<int, int> shown;
};
