#pragma once

#include <vector>

class CatData;
namespace Balancing {
struct BreedingModifierData;
}

namespace Utils {

/// The item ids of the modifiers that would change nothing for this pair, in the table's order.
std::vector<int> GetInvalidBreedingModifiersForPair(const CatData& mother, const CatData& father);
/// Passing on one parent's gene makes sense only where the two differ.
bool CanUseParentGeneModifier(const CatData& mother, const CatData& father,
                              const Balancing::BreedingModifierData& modifier);

/// The character itself if a cat's name may hold it, and otherwise 0.
char32_t ValidateCatNameCharacter(char32_t addedChar);

}  // namespace Utils
