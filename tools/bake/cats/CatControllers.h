#pragma once

#include "bake/Bake.h"

namespace Bake {

class CatRig;

/// Makes the cats' clips and the animator controllers that play them: animation/cats/ gets one for each personality
/// and one for its nursery parents (the personality's name and "Breeding"), and Furniture, Dangle and Portrait. Stored
/// photos hold the names of the layers, states and parameters of the personalities' and Furniture's controllers.
JobFiles BuildCatControllers(const CatRig& rig, const DataNode& poses, const DataNode& animations);

}  // namespace Bake
