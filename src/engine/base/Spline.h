#pragma once

#include <span>

#include "engine/base/Maths.h"

/// A point on the smooth curve through all the points, which takes an equal share of 0 to 1 between each two.
Vec3 PointOnSpline(std::span<const Vec3> points, float position);
