#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Maths.h"

/// Vectors as photo records write them: the components joined by ":", each with at most three decimals ("1.5:0:-2.25").
/// Rounding happens once, when the text is written.
namespace VectorExtensions {

std::string Pack(Vec2 value);
std::string Pack(Vec3 value);
std::string Pack(Vec4 value);

/// None when there are too few parts or a part is no number. Extra parts are logged and ignored.
std::optional<Vec2> UnpackVec2(std::string_view text);
std::optional<Vec3> UnpackVec3(std::string_view text);
std::optional<Vec4> UnpackVec4(std::string_view text);

}  // namespace VectorExtensions
