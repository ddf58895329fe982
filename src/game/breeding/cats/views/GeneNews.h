#pragma once

#include <algorithm>

#include "game/model/VOSKUser.h"

namespace GeneNews {

/// Whether no cat that the player owns or has rehomed carries the gene. Views mark such a gene as new.
inline bool IsNewGene(int geneID) {
    const VOSKUser* user = VOSKUser::Current();
    return user && std::ranges::find(user->OwnedGenes(), geneID) == user->OwnedGenes().end();
}

}  // namespace GeneNews
