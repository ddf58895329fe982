#pragma once

#include "engine/render/Mesh.h"

/// Plain shapes, one unit across and centred on the origin.
namespace Primitives {

/// Upright, and seen when looking along +Z.
Mesh Quad();
Mesh Cube();
Mesh Sphere(int rings = 12);

}  // namespace Primitives
