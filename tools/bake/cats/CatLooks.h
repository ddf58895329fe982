#pragma once

#include <memory>

#include "game/balancing/GeneType.h"
#include "game/model/cats/CatVisualsDatabase.h"
#include "game/model/cats/GeneVisualsDatabase.h"

namespace Bake {

/// Whether a gene has its entries, and every index in them is inside its list.
class CatLooks {
public:
    CatLooks(std::shared_ptr<const CatVisualsDatabase> cats, std::shared_ptr<const GeneVisualsDatabase> genes)
        : m_cats(std::move(cats)), m_genes(std::move(genes)) {}

    bool Has(GeneType type, int gene) const;

private:
    bool HasPattern(const CatPatternVisuals* pattern) const;
    bool HasEye(const CatEyeVisuals* eye) const;
    bool HasBody(const CatBodyVisuals* body) const;
    bool HasColour(const CatColourData* colour) const;

    std::shared_ptr<const CatVisualsDatabase> m_cats;
    std::shared_ptr<const GeneVisualsDatabase> m_genes;
};

}  // namespace Bake
