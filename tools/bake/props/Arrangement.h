#pragma once

#include "bake/props/Patch.h"

class DataNode;

namespace Bake {

/// Builds a recipe's list of shapes: colours, paints, places, mirrors and repeats each, at any depth of groups.
/// `colours` maps the names that the recipe may use to their values.
std::vector<Patch> Arrange(const DataNode& shapes, const DataNode& colours);

}  // namespace Bake
