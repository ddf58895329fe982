#pragma once

#include "engine/scene/Component.h"
#include "game/balancing/GeneType.h"
#include "game/balancing/content/GeneData.h"
#include "lib/content/bundles/BundleResourceField.h"

class GeneDefinitions;
class GeneUISettings;

using GenePtr = std::shared_ptr<const GeneData>;

/// Hands out the genes that cats carry. It is `GameContext`'s `GeneDatabase`.
class GeneDatabase : public Component {
public:
    static void Describe(Type<GeneDatabase>& type);

    /// Null, and logged, for an unknown gene.
    GenePtr GetGene(GeneType geneType, int geneID) const;
    const std::vector<GeneData>* GetAllGenes(GeneType geneType) const;

    /// These three are empty for a type that the settings lack.
    const SpriteResourceField& GetUISprite(GeneType geneType) const;
    const std::string& GetTypeKey(GeneType geneType) const;
    /// The keys of the header and of the description.
    std::pair<std::string, std::string> GetTypeToolTipKeys(GeneType geneType) const;

protected:
    void OnCreate() override;

private:
    std::shared_ptr<GeneDefinitions> m_geneDefinitions;
    std::shared_ptr<GeneUISettings> m_geneUISettings;
};
