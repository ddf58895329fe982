#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Maths.h"

class Camera;
class CatAgent;

/// How the edit screen starts a photo: the staged cats awake and facing the camera, and the camera on them.
namespace PhotoEditFraming {

/// The share of the way from the photo's middle to its edges that the cats reach once framed.
inline constexpr float Fill = 0.9f;

/// Wakes a cat whose idle sleeps, and sits up a cat on the floor where its seat allows, else stands or loafs it; a cat
/// on the floor then turns to face the camera, and a kitten on the floor beside grown cats comes a little towards it.
/// A cat on furniture keeps its place, turned as the furniture has it.
void PoseForCamera(std::span<const Handle<CatAgent>> cats, Vec3 camera);
/// The corners of what the cats draw, and their seats.
std::vector<Vec3> Outline(std::span<const Handle<CatAgent>> cats);

/// The band of the photo beside, above or below `cover` that shows the biggest what is `shape` times as wide as tall;
/// the photo when it covers none of it.
Rect Uncovered(Rect photo, Rect cover, float shape);

/// How a staged cat shows in the photo.
struct CatInPhoto {
    std::string Name;
    /// What the cat draws, in shares of the photo from its bottom left; beyond 0 to 1 where the frame cuts it.
    Rect Box;
    /// Between the way the cat faces and the way to the camera, on the floor's plane, in degrees.
    float Facing = 0;
    /// From the camera to the cat's seat.
    float Distance = 0;
    bool Awake = true;
};
/// The cats as `camera` sees them, in the part of its view that `photo` gives in shares of it.
std::vector<CatInPhoto> Measure(std::span<const Handle<CatAgent>> cats, const Camera& camera, Rect photo);

}  // namespace PhotoEditFraming
