#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/model/cats/CatVisualsDatabase.h"
#include "game/sanctuary/cats/visuals/CatBlendShapeRetargetDatabase.h"

namespace Bake {

/// What the cat prefab needs of a body's models, whether generated or made by hand: the body, first eye and second
/// eye slots on the close and the far mesh, every blend shape that `shapes` animates there, the kitten's on the
/// whiskers too, and only bones of the rig. Each mistake names the body.
std::vector<std::string> CatModelMistakes(const CatVisualsDatabase::BodyTypeDatabase& body,
                                          const VOSK::BlendShape::CatBlendShapeRetargetDatabase& shapes,
                                          const std::set<std::string>& rigBones);

}  // namespace Bake
