#pragma once

#include <vector>

#include "engine/assets/Assets.h"

struct CatPatternVisuals {
    static void Describe(Type<CatPatternVisuals>& type);

    int PatternGeneID = -1;
    uint8_t Fur = 0;
    uint8_t PrimaryPattern = 0;
    uint8_t SecondaryPattern = 0;
    bool MaskSecondaryPattern = false;
    uint8_t ColourLogic = 0;
};

struct CatEyeVisuals {
    static void Describe(Type<CatEyeVisuals>& type);

    int EyeGeneId = -1;
    uint8_t EyeTexture = 0;
};

struct CatBodyVisuals {
    static void Describe(Type<CatBodyVisuals>& type);

    int BodyGeneId = -1;
    /// The index of the body type.
    uint8_t BlendShape = 0;
};

/// Which entries of the `CatVisualsDatabase` each pattern, eye and body gene stands for.
class GeneVisualsDatabase : public Asset {
public:
    static void Describe(Type<GeneVisualsDatabase>& type);

    /// Null for a gene without an entry.
    const CatPatternVisuals* GetPatternVisuals(int geneID) const;
    const CatEyeVisuals* GetEyeVisuals(int geneID) const;
    const CatBodyVisuals* GetBodyVisuals(int geneID) const;

    /// A gene without an entry gets a warning and the first entry.
    const CatPatternVisuals& PatternVisualsOrFirst(int geneID) const;
    const CatEyeVisuals& EyeVisualsOrFirst(int geneID) const;
    const CatBodyVisuals& BodyVisualsOrFirst(int geneID) const;

private:
    std::vector<CatPatternVisuals> m_patternGeneVisuals;
    std::vector<CatEyeVisuals> m_eyeGeneVisuals;
    std::vector<CatBodyVisuals> m_bodyGeneVisuals;
};
