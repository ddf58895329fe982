#pragma once

#include <optional>

#include "server/game/rules/Cats.h"

/// How two cats' kittens come to be: the genes they inherit, their mutations, their rating, and what a breed costs in
/// time. docs/breeding.md gives the rule in words.
namespace Server::Breeding {

/// A breeding modifier's row, as the kitten rule reads it.
struct Modifier {
    enum class Target { ParentGene, GeneMutation };
    int itemId = -1;
    Target target = Target::ParentGene;
    /// For a parent gene, the chance in 100 that it passes; for a mutation, the chance in 100 that one happens.
    int chance = 0;
    /// For a parent gene: which gene type it passes, and from the mother (1) or the father (anything else).
    int geneType = 0;
    bool fromMother = false;
};

/// The modifier of that item, or a refusal when the item is no breeding modifier.
Modifier ReadModifier(Call& call, int itemId);
/// Refuses a modifier that can do nothing for this pair: a parent gene that both parents show.
void CheckModifierSuits(Call& call, const Modifier& modifier, const Cat& mother, const Cat& father);

/// Sum of the gene type's weight times the rarity of the visible gene, over pattern, eyes, body and both colours.
float Score(Call& call, const Cat& cat);
/// Seconds: the scaled time of the pair's score row, in whole minutes, but at least five seconds.
int BreedingSeconds(Call& call, const Cat& mother, const Cat& father);

/// Whether the visible gene of that type belongs to a category that neither parent shows.
bool IsMutation(Call& call, const Cat& kitten, const Cat& mother, const Cat& father, std::string_view geneKey);

/// One kitten of the pair, not added yet: a litter cat with genes, rating, distribution, skills and parents.
Cat Kitten(Call& call, const Cat& mother, const Cat& father, const std::optional<Modifier>& modifier);
/// The kitten that a player's first breed brings first, whoever its parents: the sex and the visible genes that the
/// "first_breed_" settings give (one below 0 leaves that gene as the pair would pass it), so that the tutorial's third
/// task can be shown. Its rating is the lower parent's and its tag quality shared as the first distribution row
/// shares it, so that what it brings to that task is known; its hidden genes are the pair's, its skills its
/// personality's.
Cat FirstBreedKitten(Call& call, const Cat& mother, const Cat& father);

}  // namespace Server::Breeding
