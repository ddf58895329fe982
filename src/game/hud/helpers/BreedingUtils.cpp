/*
 * Finds the breeding modifiers that are of no use to a pair of cats, and filters the characters of
 * a cat's name.
 */
#include "game/hud/helpers/BreedingUtils.h"

#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/BreedingTables.h"
#include "game/model/cats/CatData.h"

std::vector<int> Utils::GetInvalidBreedingModifiersForPair(const CatData& mother, const CatData& father) {
    std::vector<int> itemIDs;
    for (const auto& modifier : BalancingManager::Get<BreedingModifierBalancingData>().Data()) {
        if (modifier->Target == "parent_gene" && !CanUseParentGeneModifier(mother, father, *modifier)) {
            itemIDs.push_back(modifier->ItemID);
        }
    }
    return itemIDs;
}

bool Utils::CanUseParentGeneModifier(const CatData& mother, const CatData& father,
                                     const Balancing::BreedingModifierData& modifier) {
    // Data02 holds the gene type to compare. If both parents have gene ID 7 for it the result is
    // false; with 7 and 9 it is true.
    const auto type = static_cast<GeneType>(modifier.Data02);
    return mother.Genes().GetGeneID(type) != father.Genes().GetGeneID(type);
}

// The tilde is 0x7E, so an accented é (0xE9) and a tab (0x09) both give 0.
char32_t Utils::ValidateCatNameCharacter(char32_t addedChar) {
    // Letters, digits, the blank and all punctuation: the whole of printable ASCII.
    return addedChar >= U' ' && addedChar <= U'~' ? addedChar : 0;
}
