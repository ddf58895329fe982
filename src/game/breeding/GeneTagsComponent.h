#pragma once

#include <optional>
#include <vector>

#include "game/balancing/GeneType.h"
#include "game/hud/items/TagsComponent.h"

class CatGenes;

/// The tag chips of one gene type of a cat, its visible or its hidden gene, with those of the types whose tags are
/// shown under it. A hidden gene's chips stay hidden until the cat's hidden genes are revealed. It draws again only
/// when the cat, that reveal or the active photo requirement changes.
class GeneTagsComponent : public TagsComponent {
public:
    static void Describe(Type<GeneTagsComponent>& type);

    void Show(const CatPtr& cat) override;
    using TagsComponent::Show;

    /// The gene's tags, then those of each type redirected to it in the gene-type table's order; each tag once.
    std::vector<int> GetTagIds(const CatGenes& genes) const;
    /// The tags of the cat's gene of that type; empty, and logged, for a value that is no gene type.
    static std::vector<int> GetTags(const CatGenes& genes, GeneType type, bool hidden);

    /// How many times the chips were drawn.
    int Draws() const { return m_draws; }

private:
    GeneType m_gene = GeneType::Pattern;
    bool m_hidden = false;
    bool m_showRedirectedGenes = true;

    int m_lastCat = -1;
    std::optional<bool> m_lastVisible;
    std::optional<int> m_lastRequirement;
    int m_draws = 0;
};
