/*
 * Packs the choices that make up a cat's look into integer keys, each in its own range of bits.
 */
#include "game/sanctuary/cats/visuals/CatVisuals.h"

namespace CatVisualsUtils {

// Nothing is masked, so each value must fit below the next shift: a `SkinColour` of 4 would set
// bit 18 and read as an `EyeColour` of 1.
uint32_t GetGradientHash(ICatVisualsData& data) {
    const auto at = [](uint32_t value, int shift) { return value << shift; };
    return at(data.BaseColour, 0) | at(data.PrimaryPatternColour, 8) | at(data.SkinColour, 16) |
           at(data.EyeColour, 18) | at(data.SecondEyeColour, 23);
}

// Values are widened to 64 bits first, since the shifts go up to 63.
uint64_t GetBaseHash(ICatVisualsData& data) {
    const auto at = [](uint64_t value, int shift) { return value << shift; };
    return at(data.BaseColourMarking, 0) | at(data.PrimaryPatternMarking, 6) | at(data.SecondaryPatternMarking, 12) |
           at(data.SkinMarking, 18) | at(data.DetailMarking, 22) | at(data.MaskSecondaryPattern, 26) |
           at(data.ColourLogic, 27) | at(GetGradientHash(data), 30) | at(data.EyeTexture, 59) | at(data.IsKitten, 63);
}

}  // namespace CatVisualsUtils
