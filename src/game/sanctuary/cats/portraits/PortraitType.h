#pragma once

#include "engine/assets/Assets.h"
#include "engine/base/Enum.h"

namespace VOSK::Portraits {

enum class PortraitTypes {
    SmallFull,
    Rehomed,
    CatFace,
    TransparentBG,
    Visitor1,
    Visitor2,
    Sitting = 7,
    Valentines,
    AdultTransparentBG,
    AdultCatFace,
    KittenCatFace,
};
VELMORA_ENUM(PortraitTypes, SmallFull, Rehomed, CatFace, TransparentBG, Visitor1, Visitor2, Sitting, Valentines,
             AdultTransparentBG, AdultCatFace, KittenCatFace)

/// The picture's edge in pixels.
enum class PortraitSizes { Size160 = 160, Size250 = 250, Size400 = 400, Size600 = 600 };
VELMORA_ENUM(PortraitSizes, Size160, Size250, Size400, Size600)

/// How one kind of portrait is shot. Places are relative to the stage.
struct PortraitType : Asset {
    static void Describe(Type<PortraitType>& type);

    PortraitTypes PortraitTypeID = PortraitTypes::SmallFull;
    bool Transparent = false;
    /// Otherwise a kitten is shown as the adult it will be.
    bool ShowKitten = true;
    bool UseKittenScale = true;
    std::string AnimationStateName;
    Vec3 CameraPos{0};
    Quat CameraRotation{1, 0, 0, 0};
    Vec3 CatPos{0};
    Quat CatRotation{1, 0, 0, 0};
};

}  // namespace VOSK::Portraits

using VOSK::Portraits::PortraitSizes;
using VOSK::Portraits::PortraitTypes;
