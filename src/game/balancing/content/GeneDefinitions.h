#pragma once

#include "engine/assets/Assets.h"
#include "game/balancing/GeneType.h"
#include "game/balancing/content/GeneData.h"

/// The genes that this build of the game knows, by type. The bake makes the asset "config/GeneDefinitions" from the
/// gene table. What the lookups point to lives as long as the asset.
class GeneDefinitions : public Asset {
public:
    static void Describe(Type<GeneDefinitions>& type);

    /// These log a miss.
    const std::vector<GeneData>* GetAllGenes(GeneType geneType) const;
    const GeneData* GetGene(GeneType geneType, int geneID) const;

private:
    std::vector<GeneData> m_patternGenes;
    std::vector<GeneData> m_eyeGenes;
    std::vector<GeneData> m_bodyGenes;
    std::vector<GeneData> m_primaryColourGenes;
    std::vector<GeneData> m_secondaryColourGenes;
    std::vector<GeneData> m_personalityGenes;
};
