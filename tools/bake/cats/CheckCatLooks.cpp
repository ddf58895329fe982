/*
 * Reports genes in the balancing tables that the visuals databases cannot draw. The check walks
 * the gene table and then the colour table, and asks CatLooks about each entry. A look is complete
 * when its row exists and the indices tested here fall inside the lists they point into.
 */
#include "bake/cats/CatLooks.h"

#include <fmt/format.h>

#include "bake/balancing/BalancingStep.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/ColourTables.h"
#include "game/balancing/content/GeneTables.h"

namespace Bake {

bool CatLooks::Has(GeneType type, int gene) const {
    switch (type) {
        case GeneType::Pattern: return HasPattern(m_genes->GetPatternVisuals(gene));
        // Eyes need two entries under the same gene: the texture from the gene visuals and the
        // colour from the cat visuals.
        case GeneType::Eyes: return HasEye(m_genes->GetEyeVisuals(gene)) && HasColour(m_cats->GetEyeColourData(gene));
        case GeneType::Body: return HasBody(m_genes->GetBodyVisuals(gene));
        case GeneType::Personality: return m_cats->GetAnimController(gene) != nullptr;
        default: return HasColour(m_cats->GetColourData(gene));
    }
}

bool CatLooks::HasPattern(const CatPatternVisuals* pattern) const {
    // The null test must come first, as the rest reads through the pointer. Indices count from
    // zero, so one equal to the count is already out of range.
    return pattern && pattern->Fur < m_cats->GetFurMapCount() &&
           pattern->PrimaryPattern < m_cats->GetPrimaryPatternNames().size() &&
           pattern->SecondaryPattern < m_cats->GetSecondaryPatternNames().size() &&
           pattern->ColourLogic < CatVisualsDatabase::ColourLogics.size();
}

bool CatLooks::HasEye(const CatEyeVisuals* eye) const {
    return eye && eye->EyeTexture < m_cats->GetEyeTextureNames().size();
}

bool CatLooks::HasBody(const CatBodyVisuals* body) const {
    return body && body->BlendShape < m_cats->GetBodyBlendShapeNames().size();
}

bool CatLooks::HasColour(const CatColourData* colour) const {
    // Testing the larger index covers both: with 10 gradients, 3 and 10 fail because 10 is not
    // below 10.
    return colour && std::max(colour->GradientID, colour->SecondGradientID) < m_cats->GetGradientNames().size();
}

namespace {

void CheckCatLooks(Context& context) {
    if (!context.HasSource("assets/config/cats/CatVisuals.yaml")) return;
    const auto tables = ReadBalancing(context);
    const CatLooks looks(Assets::Load<CatVisualsDatabase>("config/cats/CatVisuals"),
                         Assets::Load<GeneVisualsDatabase>("config/cats/GeneVisuals"));
    const auto check = [&](GeneType type, int gene) {
        if (looks.Has(type, gene)) return;
        context.Error(fmt::format(
            "assets/config/cats/CatVisuals.yaml:1: the {} gene {} has no complete look here and in GeneVisuals.yaml",
            GeneKey(type), gene));
    };
    for (const auto& gene : tables->Get<GeneBalancingData>().Data()) check(static_cast<GeneType>(gene->Type), gene->ID);
    for (const auto& colour : tables->Get<ColourBalancingData>().Data()) {
        // Both types reach the default case of Has, so this choice only affects the name in the
        // message.
        check(colour->Primary ? GeneType::PrimaryColour : GeneType::SecondaryColour, colour->GeneID);
    }
}

const Step step(Phase::Check, "cat looks", CheckCatLooks);

}  // namespace
}  // namespace Bake
