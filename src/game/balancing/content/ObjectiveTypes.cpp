/*
 * Turns the names in an objective row into enumeration values by comparing them with the
 * enumeration's own name list, so a value added to that list is recognised here without further
 * work.
 */
#include "game/balancing/content/ObjectiveTypes.h"

#include "game/app/LogID.h"

namespace {

template <class E>
E FromString(std::string_view name, std::string_view kind) {
    for (const E value : EnumValues<E>()) {
        // The text "NONE" counts as a mistake too, so it is logged like an unknown name.
        if (value != E::NONE && EnumName(value) == name) {
            return value;
        }
    }
    Log::Error(LogID::BALANCING, "{0} not a valid Objective {1}, talk to Tech if you need one added", name, kind);
    return E::NONE;
}

}  // namespace

ObjectiveType ObjectiveTypesUtils::TypeFromString(std::string_view name) {
    return name == "event" ? ObjectiveType::events : FromString<ObjectiveType>(name, "Type");
}

ObjectiveSubtype ObjectiveTypesUtils::SubtypeFromString(std::string_view name) {
    return FromString<ObjectiveSubtype>(name, "Subtype");
}
