#pragma once

#include <memory>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Maths.h"
#include "game/model/photos/PackedPhotoData.h"

class Animator;
class Camera;
class CatAgent;
class CatData;

/// Between a photo record and the live scene: the home packed into a record as the player takes a photo, and a cat's
/// pose written from its animator and put back on one.
namespace PhotoCapture {

/// From the live sanctuary: the camera, the props of the current room and the captured cats, in their order. Tags and
/// stickers are left for their owners. `heroCatData` may be null.
std::shared_ptr<PackedPhotoData> Pack(const Camera& camera, Vec4 maskSettings,
                                      const std::vector<Handle<CatAgent>>& capturedCats,
                                      const std::shared_ptr<const CatData>& heroCatData);

/// Keeps the idle, every layer's state and time, and every parameter. Appends to the cat's `ParameterData`.
void WritePose(PackedPhotoData::CatPhotoData& cat, const Animator& animator);
/// Puts the controller back that the idle needs, then the parameters and the layers' states. A layer the animator
/// lacks is skipped.
void RestorePose(const PackedPhotoData::CatPhotoData& cat, Animator& animator);

}  // namespace PhotoCapture
