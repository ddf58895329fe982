#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/base/Enum.h"
#include "engine/base/Maths.h"

/// How one colour gene or eye gene is drawn: an entry of the `CatVisualsDatabase`.
struct CatColourData {
    enum class ColourTypes { Primary, Secondary, Eye };

    static void Describe(Type<CatColourData>& type);

    /// The gene's id.
    int ColourID = -1;
    uint8_t GradientID = 0;
    std::string DebugName;
    Colour UIColour;
    bool IsHeterochromatic = false;
    /// The second eye's gradient; 0 when both eyes are alike.
    uint8_t SecondGradientID = 0;
};
VELMORA_ENUM(CatColourData::ColourTypes, Primary, Secondary, Eye)
