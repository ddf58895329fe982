/*
 * Marks are kept in one map from a type's run-time identity to its set of attributes. The marking
 * macro fills it through Mark and Add during static initialisation, and Of looks a type up.
 */
#include "game/tutorial/engine/TutorialAttributes.h"

#include <map>
#include <typeindex>

namespace Ombrel::Tutorial {

namespace {

/// Filled while statics start, and never changed after.
std::map<std::type_index, TutorialTypeAttributes>& Marks() {
    // Being local to the function, the map is built on first use, whichever source file's marks
    // are initialised first.
    static std::map<std::type_index, TutorialTypeAttributes> marks;
    return marks;
}

}  // namespace

TutorialRowElementColourAttribute TutorialRowElementColourAttribute::FromBytes(std::uint8_t r, std::uint8_t g,
                                                                               std::uint8_t b, float a) {
    // Alpha is already a fraction and is passed on unscaled: 120, 190, 120, 1 gives about 0.47,
    // 0.75, 0.47, 1.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

const TutorialTypeAttributes* TutorialTypeAttributes::Of(const std::type_info& type) {
    const auto found = Marks().find(type);
    return found == Marks().end() ? nullptr : &found->second;
}

bool TutorialTypeAttributes::Add(const std::type_info& type, TutorialTypeAttributes attributes) {
    // Marking a type again replaces its whole set and merges nothing.
    Marks().insert_or_assign(type, std::move(attributes));
    return true;
}

}  // namespace Ombrel::Tutorial
