/*
 * Lets authored data set an option's weight, which otherwise stays 1.
 */
#include "game/hud/helpers/WeightedOption.h"

#include "engine/assets/Type.h"

void WeightedOption::Describe(Type<WeightedOption>& type) {
    type.Optional("selectionWeight", &WeightedOption::SelectionWeight);
}
