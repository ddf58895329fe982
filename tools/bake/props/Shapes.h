#pragma once

#include <string_view>

#include "bake/props/Patch.h"

class DataNode;

/// The solids that rooms and furniture are made of, each about its own origin. docs/furniture.md lists their keys.
namespace Bake::Shapes {

/// Whether a key of a recipe names a shape or one of a shape's measures.
bool IsKey(std::string_view key);

/// Fails unless the recipe names a shape.
std::vector<Patch> Build(const DataNode& recipe);

}  // namespace Bake::Shapes
