#include "game/model/cats/GeneDatabase.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/GeneDefinitions.h"

VELMORA_TYPE(GeneDatabase)

void GeneDatabase::Describe(Type<GeneDatabase>& type) {
    type.Required("geneDefinitions", &GeneDatabase::m_geneDefinitions);
}

void GeneDatabase::OnCreate() {
    GameContext::Instance()->GeneDatabase = this;
}

GenePtr GeneDatabase::GetGene(GeneType geneType, int geneID) const {
    const GeneData* gene = m_geneDefinitions->GetGene(geneType, geneID);
    // The gene keeps its asset alive, since a cat may outlive this scene.
    return gene ? GenePtr(m_geneDefinitions, gene) : nullptr;
}

const std::vector<GeneData>* GeneDatabase::GetAllGenes(GeneType geneType) const {
    return m_geneDefinitions->GetAllGenes(geneType);
}
