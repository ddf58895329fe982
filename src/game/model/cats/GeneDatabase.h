#pragma once

#include "engine/scene/Component.h"
#include "game/model/cats/GeneData.h"
#include "game/model/cats/GeneType.h"

class GeneDefinitions;

using GenePtr = std::shared_ptr<const GeneData>;

/// Hands out the genes that cats carry. It is `GameContext`'s `GeneDatabase`.
// TODO(model): the sprite and text keys of each gene type, from GeneUISettings.
class GeneDatabase : public Component {
public:
    static void Describe(Type<GeneDatabase>& type);

    /// Null, and logged, for an unknown gene.
    GenePtr GetGene(GeneType geneType, int geneID) const;
    const std::vector<GeneData>* GetAllGenes(GeneType geneType) const;

protected:
    void OnCreate() override;

private:
    std::shared_ptr<GeneDefinitions> m_geneDefinitions;
};
