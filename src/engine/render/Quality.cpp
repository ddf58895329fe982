/*
 * Keeps one selected index into a fixed table, starting at its last entry; Current looks the level
 * up through that index without a check, so Select has to refuse any index outside the table.
 */
#include "engine/render/Quality.h"

#include <stdexcept>

#include "engine/base/Statics.h"

namespace Quality {
namespace {

constexpr Level AllLevels[] = {{"Low", 0.6f, 0.6f}, {"Medium", 0.8f, 1}, {"High", 1, 1.4f}};

struct Selection {
    int index = std::ssize(AllLevels) - 1;
};
Resettable<Selection> s_selection;

}  // namespace

std::span<const Level> Levels() {
    return AllLevels;
}

const Level& Current() {
    return AllLevels[CurrentIndex()];
}

int CurrentIndex() {
    return s_selection->index;
}

void Select(int index) {
    if (index < 0 || index >= std::ssize(AllLevels)) throw std::out_of_range("There is no such quality level");
    s_selection->index = index;
}

}  // namespace Quality
