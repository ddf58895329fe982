#pragma once

#include <cstdint>

class CatGenes;
class VisualsDatabase;

/// Everything that decides how a cat looks, as indexes into the `CatVisualsDatabase`. It is derived from the genes and
/// never stored.
struct CatVisuals {
    /// Leaves `IsKitten` as it is. Without a database it uses the scene's.
    void UpdateFrom(const CatGenes& genetics, const VisualsDatabase* vdb = nullptr);
    void UpdateFrom(const CatVisuals& source) { *this = source; }
    void UpdateKitten(bool isKitten) { IsKitten = isKitten; }

    bool operator==(const CatVisuals&) const = default;

    bool IsKitten = false;
    uint8_t BaseColour = 0;
    uint8_t BaseColourMarking = 0;
    uint8_t PrimaryPatternColour = 0;
    uint8_t PrimaryPatternMarking = 0;
    uint8_t SecondaryPatternMarking = 0;
    bool MaskSecondaryPattern = false;
    uint8_t SkinMarking = 0;
    uint8_t SkinColour = 0;
    uint8_t DetailMarking = 0;
    /// An index into `CatVisualsDatabase::ColourLogics`.
    uint8_t ColourLogic = 0;
    uint8_t EyeColour = 0;
    uint8_t SecondEyeColour = 0;
    uint8_t EyeTexture = 0;
    uint8_t BodyType = 0;
};

/// The read-only view of a description.
using ICatVisualsData = const CatVisuals;

/// The keys of the texture caches. Their fields overlap where a value is wider than its gap, so the bake keeps the
/// database's indexes small enough. The body type is in neither: it is a mesh, not a texture.
namespace CatVisualsUtils {

inline bool Compare(ICatVisualsData& a, ICatVisualsData& other) {
    return a == other;
}

/// Of everything made from the colour gradients.
uint32_t GetGradientHash(ICatVisualsData& data);
/// Of baked coats and portraits.
uint64_t GetBaseHash(ICatVisualsData& data);

}  // namespace CatVisualsUtils
