#pragma once

#include "engine/base/Enum.h"

/// The studio's steps: furnishing the spot, placing the cats, and handing the photo on.
enum class PhotoCustomiseMode {
    FurnitureMode = 0,
    FurnitureCarouselMode = 1,
    CatMode = 2,
    CatCarouselMode = 3,
    PhotoTakeMode = 4
};
VELMORA_ENUM(PhotoCustomiseMode, FurnitureMode, FurnitureCarouselMode, CatMode, CatCarouselMode, PhotoTakeMode)
