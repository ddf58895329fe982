#pragma once

#include <span>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Maths.h"

class CatAgent;

/// How the edit screen starts a photo: the staged cats awake and facing the camera, and the camera on them.
namespace PhotoEditFraming {

/// The share of the way from the photo's middle to its edges that the cats reach once framed.
inline constexpr float Fill = 0.9f;

/// Wakes a cat whose idle sleeps, and sits up a cat on the floor where its seat allows, else stands or loafs it; a cat
/// on the floor then turns to face the camera. A cat on furniture keeps its place, turned as the furniture has it.
void PoseForCamera(std::span<const Handle<CatAgent>> cats, Vec3 camera);
/// The corners of what the cats draw, and their seats.
std::vector<Vec3> Outline(std::span<const Handle<CatAgent>> cats);

}  // namespace PhotoEditFraming
