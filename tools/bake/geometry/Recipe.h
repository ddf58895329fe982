#pragma once

#include "engine/assets/DataNode.h"

/// Reading the optional parts of a recipe.
namespace Bake {

inline float Or(const DataNode& value, float fallback) {
    return value.IsNull() ? fallback : value.AsFloat();
}

inline bool Or(const DataNode& value, bool fallback) {
    return value.IsNull() ? fallback : value.AsBool();
}

inline Vec2 Or(const DataNode& value, Vec2 fallback) {
    return value.IsNull() ? fallback : value.AsVec2();
}

inline Vec3 Or(const DataNode& value, Vec3 fallback) {
    return value.IsNull() ? fallback : value.AsVec3();
}

/// A list's items, or a lone value as a list of one.
inline std::span<const DataNode> OneOrMany(const DataNode& value) {
    return value.IsScalar() ? std::span(&value, 1) : value.Items();
}

}  // namespace Bake
