/*
 * Answers questions about genes by passing each one on to the gene definitions or to the settings
 * with their icons and texts, and makes itself known to the `GameContext` when created.
 */
#include "game/model/cats/GeneDatabase.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/GeneDefinitions.h"
#include "game/model/cats/GeneUISettings.h"

VELMORA_TYPE(GeneDatabase)

void GeneDatabase::Describe(Type<GeneDatabase>& type) {
    type.Required("geneDefinitions", &GeneDatabase::m_geneDefinitions)
        .Required("geneUISettings", &GeneDatabase::m_geneUISettings);
}

// The context has to exist by now, since it is used without a check. A database created later
// takes the place of this one.
void GeneDatabase::OnCreate() {
    GameContext::Instance()->GeneDatabase = this;
}

// The two-argument `GenePtr` points at one gene but shares ownership of the whole definitions
// asset, so the gene is not copied.
GenePtr GeneDatabase::GetGene(GeneType geneType, int geneID) const {
    const GeneData* gene = m_geneDefinitions->GetGene(geneType, geneID);
    // The gene keeps its asset alive, since a cat may outlive this scene.
    return gene ? GenePtr(m_geneDefinitions, gene) : nullptr;
}

const std::vector<GeneData>* GeneDatabase::GetAllGenes(GeneType geneType) const {
    return m_geneDefinitions->GetAllGenes(geneType);
}

const SpriteResourceField& GeneDatabase::GetUISprite(GeneType geneType) const {
    return m_geneUISettings->Get(geneType).UISprite;
}

const std::string& GeneDatabase::GetTypeKey(GeneType geneType) const {
    return m_geneUISettings->Get(geneType).LocalisedTextKey;
}

std::pair<std::string, std::string> GeneDatabase::GetTypeToolTipKeys(GeneType geneType) const {
    const auto& data = m_geneUISettings->Get(geneType);
    return {data.LocalisedToolTipHeaderKey, data.LocalisedToolTipDescriptionKey};
}
