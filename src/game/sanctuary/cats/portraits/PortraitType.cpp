/*
 * Binds the fields of a portrait preset to the keys of its asset, so that a kind's framing is set
 * in data.
 */
#include "game/sanctuary/cats/portraits/PortraitType.h"

#include "engine/assets/Type.h"

namespace VOSK::Portraits {

VELMORA_TYPE(PortraitType)

void PortraitType::Describe(Type<PortraitType>& type) {
    // Keys left out keep the defaults: an opaque backdrop, kittens shown at their own scale and no
    // animation state.
    type.Required("portraitType", &PortraitType::PortraitTypeID)
        .Optional("transparent", &PortraitType::Transparent)
        .Optional("showKitten", &PortraitType::ShowKitten)
        .Optional("useKittenScale", &PortraitType::UseKittenScale)
        .Optional("animationStateName", &PortraitType::AnimationStateName)
        .Optional("cameraPos", &PortraitType::CameraPos)
        .Optional("cameraRotation", &PortraitType::CameraRotation)
        .Optional("catPos", &PortraitType::CatPos)
        .Optional("catRotation", &PortraitType::CatRotation);
}

}  // namespace VOSK::Portraits
