/*
 * Turns one gene of a cat into the list of tags that the base component draws. Show works out
 * whether the tags may be seen and skips the draw when nothing it tracks has changed. Otherwise it
 * gathers the gene's own tag IDs, adds those of gene types redirected to it, drops repeats and
 * hands the list to the base class.
 */
#include "game/breeding/GeneTagsComponent.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/GeneTables.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/cats/CatData.h"

VELMORA_TYPE(GeneTagsComponent)

void GeneTagsComponent::Describe(Type<GeneTagsComponent>& type) {
    type.Base<TagsComponent>()
        .Optional("gene", &GeneTagsComponent::m_gene)
        .Optional("hidden", &GeneTagsComponent::m_hidden)
        .Optional("showRedirectedGenes", &GeneTagsComponent::m_showRedirectedGenes);
}

void GeneTagsComponent::Show(const CatPtr& cat) {
    if (!cat || !CanShow(cat)) return;
    const bool unlocked = cat->Genes().HasUnlockedHiddenGenes;
    const bool visible = !m_hidden || unlocked;
    m_defaultTagState = m_hidden && !unlocked ? TagObject::TagState::ThemeHidden : TagObject::TagState::ThemeVisible;

    const auto requirement = IPhotoRequirements::Active();
    const std::optional<int> requirementID = requirement ? std::optional(requirement->ID) : std::nullopt;
    // An ID of -1 never matches, so such a cat is drawn again on every call. For others the active
    // photo requirement counts too: a change of requirement redraws the same cat.
    if (cat->ID() != -1 && cat->ID() == m_lastCat && m_lastVisible == visible && m_lastRequirement == requirementID) {
        return;
    }
    m_lastCat = cat->ID();
    m_lastVisible = visible;
    m_lastRequirement = requirementID;
    ++m_draws;
    TagsComponent::Show(GetTagIds(cat->Genes()), visible);
}

std::vector<int> GeneTagsComponent::GetTagIds(const CatGenes& genes) const {
    std::vector<int> tags = GetTags(genes, m_gene, m_hidden);
    if (m_showRedirectedGenes) {
        for (const auto& row : BalancingManager::Get<GeneTypeBalancingData>().Data()) {
            // Redirects go one step only: GetTags reads the redirected type's own tags and doesn't
            // look for types that redirect to it in turn.
            if (row->TagRedirectToGene != EnumValue(m_gene)) continue;
            const auto redirected = GetTags(genes, static_cast<GeneType>(row->ID), m_hidden);
            tags.insert(tags.end(), redirected.begin(), redirected.end());
        }
    }
    // The first occurrence keeps its place, so the gene's own tags stay ahead of redirected ones:
    // 4, 7, 4 becomes 4, 7.
    std::vector<int> unique;
    for (const int tag : tags) {
        if (std::ranges::find(unique, tag) == unique.end()) unique.push_back(tag);
    }
    return unique;
}

std::vector<int> GeneTagsComponent::GetTags(const CatGenes& genes, GeneType type, bool hidden) {
    switch (type) {
        case GeneType::Pattern:
        case GeneType::Eyes:
        case GeneType::Body:
        case GeneType::PrimaryColour:
        case GeneType::SecondaryColour:
        case GeneType::Personality: break;
        default: Log::Error(LogID::UI, "Invalid Gene ID {0}", EnumValue(type)); return {};
    }
    const int geneID = genes.GetGeneID(type, hidden);
    const auto row = BalancingManager::Get<GeneBalancingData>().GetByID(geneID);
    // A gene ID without a balancing row yields no tags, and Show still passes the empty list on.
    return row ? row->GeneTags : std::vector<int>{};
}
