/*
 * Binds the asset keys of a colour entry to its fields. Only the two ids marked as required must
 * be present; the others keep their defaults.
 */
#include "game/model/cats/CatColourData.h"

#include "engine/assets/Type.h"

void CatColourData::Describe(Type<CatColourData>& type) {
    type.Required("colourId", &CatColourData::ColourID)
        .Required("gradientId", &CatColourData::GradientID)
        .Optional("debugName", &CatColourData::DebugName)
        .Optional("uiColour", &CatColourData::UIColour)
        .Optional("isHeterochromatic", &CatColourData::IsHeterochromatic)
        .Optional("secondGradientId", &CatColourData::SecondGradientID);
}
