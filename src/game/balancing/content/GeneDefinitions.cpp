/*
 * Loads the known genes as six lists, one per gene type, and looks them up by type and then by id.
 * GetGene takes its list from GetAllGenes, and both give null after logging a miss.
 */
#include "game/balancing/content/GeneDefinitions.h"

#include "engine/assets/Type.h"
#include "game/app/LogID.h"

VELMORA_TYPE(GeneDefinitions)

void GeneDefinitions::Describe(Type<GeneDefinitions>& type) {
    type.Required("pattern", &GeneDefinitions::m_patternGenes)
        .Required("eyes", &GeneDefinitions::m_eyeGenes)
        .Required("body", &GeneDefinitions::m_bodyGenes)
        .Required("primary_colour", &GeneDefinitions::m_primaryColourGenes)
        .Required("secondary_colour", &GeneDefinitions::m_secondaryColourGenes)
        .Required("personality", &GeneDefinitions::m_personalityGenes);
}

const std::vector<GeneData>* GeneDefinitions::GetAllGenes(GeneType geneType) const {
    switch (geneType) {
        case GeneType::Pattern: return &m_patternGenes;
        case GeneType::Eyes: return &m_eyeGenes;
        case GeneType::Body: return &m_bodyGenes;
        case GeneType::PrimaryColour: return &m_primaryColourGenes;
        case GeneType::SecondaryColour: return &m_secondaryColourGenes;
        case GeneType::Personality: return &m_personalityGenes;
    }
    // Reached only by a value with no case above, such as a gene type added to the enum later.
    Log::Error(LogID::CORE, "GeneDatabase unsupported gene type: {0}", EnumName(geneType));
    return nullptr;
}

const GeneData* GeneDefinitions::GetGene(GeneType geneType, int geneID) const {
    const auto* genes = GetAllGenes(geneType);
    // GetAllGenes has logged this already.
    if (!genes) return nullptr;
    // Searches one type's list only, so an id listed just under another type is a miss.
    const auto gene = std::ranges::find(*genes, geneID, &GeneData::ID);
    if (gene == genes->end()) {
        Log::Error(LogID::CORE, "Couldn't find {0} gene with ID: {1}", EnumName(geneType), geneID);
        return nullptr;
    }
    return &*gene;
}
