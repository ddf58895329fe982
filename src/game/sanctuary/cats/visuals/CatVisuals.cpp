/*
 * Derives a cat's look from its genes and packs looks into cache keys. UpdateFrom fills the
 * fields; the hash functions then place them side by side in one integer, with the gradient key
 * inside the base key. CatVisualsManager takes and returns textures by these keys, so a look must
 * not change in between.
 */
#include "game/model/cats/CatVisuals.h"

#include "game/model/cats/CatGenes.h"
#include "game/model/cats/CatVisualsDatabase.h"
#include "game/model/cats/GeneVisualsDatabase.h"
#include "game/model/cats/VisualsDatabase.h"

void CatVisuals::UpdateFrom(const CatGenes& genetics, const VisualsDatabase* vdb) {
    const VisualsDatabase& databases = vdb ? *vdb : *VisualsDatabase::Instance();
    const GeneVisualsDatabase& genes = databases.GetGeneVisualsDatabase();

    const CatPatternVisuals& pattern = genes.PatternVisualsOrFirst(genetics.GetGeneID(GeneType::Pattern));
    BaseColourMarking = pattern.Fur;
    PrimaryPatternMarking = pattern.PrimaryPattern;
    SecondaryPatternMarking = pattern.SecondaryPattern;
    MaskSecondaryPattern = pattern.MaskSecondaryPattern;
    ColourLogic = pattern.ColourLogic;
    SkinMarking = 0;
    DetailMarking = 0;

    BaseColour = genetics.PrimaryColour ? genetics.PrimaryColour->GradientID : 0;
    PrimaryPatternColour = genetics.SecondaryColour ? genetics.SecondaryColour->GradientID : 0;
    SkinColour = databases.GetCatVisualsDatabase().SkinColourGradientID();

    const CatColourData eye = genetics.EyeColour.value_or(CatColourData{});
    EyeTexture = genes.EyeVisualsOrFirst(genetics.GetGeneID(GeneType::Eyes)).EyeTexture;
    EyeColour = eye.GradientID;
    // A second gradient of 0 means that both eyes match: 5 and 0 give 5 and 5, while 5 and 7 stay
    // as they are.
    SecondEyeColour = eye.SecondGradientID != 0 ? eye.SecondGradientID : eye.GradientID;

    BodyType = genes.BodyVisualsOrFirst(genetics.GetGeneID(GeneType::Body)).BlendShape;
}

namespace CatVisualsUtils {

uint32_t GetGradientHash(ICatVisualsData& data) {
    // Nothing is masked, so a SkinColour of 4 would land on bit 18, where EyeColour starts; it has
    // to stay within 0 to 3.
    const auto at = [](uint32_t value, int shift) { return value << shift; };
    return at(data.BaseColour, 0) | at(data.PrimaryPatternColour, 8) | at(data.SkinColour, 16) |
           at(data.EyeColour, 18) | at(data.SecondEyeColour, 23);
}

uint64_t GetBaseHash(ICatVisualsData& data) {
    // Widening to 64 bits comes before the shift, or the fields above bit 31 would be lost.
    // BodyType isn't packed, so cats that differ only in it share a key.
    const auto at = [](uint64_t value, int shift) { return value << shift; };
    return at(data.BaseColourMarking, 0) | at(data.PrimaryPatternMarking, 6) | at(data.SecondaryPatternMarking, 12) |
           at(data.SkinMarking, 18) | at(data.DetailMarking, 22) | at(data.MaskSecondaryPattern, 26) |
           at(data.ColourLogic, 27) | at(GetGradientHash(data), 30) | at(data.EyeTexture, 59) | at(data.IsKitten, 63);
}

}  // namespace CatVisualsUtils
