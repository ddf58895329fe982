/*
 * Works out what two parent cats produce: the genes, rating and tag quality of a kitten, how long
 * the breed lasts, and whether a modifier item may be used on the pair. Chances, weights and level
 * gates are read from the request's tables and settings, and the draws come from `call.random`.
 * `Kitten` is the centre: it takes a modifier that `ReadModifier` has already range-checked, then
 * settles the gene types one by one by modifier, mutation or inheritance. `FirstBreedKitten`
 * starts from such a kitten and overwrites parts of it. Nothing here is stored; bad data or an
 * unsuitable item ends the request with a `Refusal`.
 */
#include "server/game/rules/Breeding.h"

#include <cmath>

#include "server/game/rules/Player.h"

namespace Server::Breeding {

namespace {

// Each number is one more than the place of its key in `Cats::GeneKeys`, so the two must change
// together. Personality, the sixth key, needs no name here because it neither mutates nor counts
// in the score.
constexpr int PatternType = 1, EyesType = 2, BodyType = 3, PrimaryType = 4, SecondaryType = 5;
/// The gene types that can mutate, each with the setting that gives its chance.
constexpr std::pair<int, std::string_view> Mutable[] = {{PatternType, "mutation_occurring_chance_pattern"},
                                                        {EyesType, "mutation_occurring_chance_eyes"},
                                                        {BodyType, "mutation_occurring_chance_body"}};

// The index is not checked, so the type must lie from 1 to the number of keys: 4 gives
// "primary_colour". `ReadModifier` checks this for modifiers, and the loop in `Kitten` stays
// within it.
std::string_view KeyOf(int geneType) {
    return Cats::GeneKeys[geneType - 1];
}

std::string HiddenKey(std::string_view key) {
    return std::string(key) + "_hidden";
}

// Refuses instead of returning null, so callers can read a column of the result at once.
const Json& GeneRow(Call& call, const Json& geneId) {
    const Json* row = call.tables.Find("gene", {{"id", geneId}});
    if (!row) throw Refusal(GameError::BalancingDataError, "A cat has a gene that the tables lack");
    return *row;
}

// The reference points into the cat's own genes, so the cat must outlive it.
const Json& Visible(const Cat& cat, std::string_view key) {
    const Json& gene = cat.genes[key];
    if (gene.IsNull()) throw Refusal(GameError::BalancingDataError, "A parent lacks a gene");
    return gene;
}

/// A parent's hidden gene, or its visible one for a cat that was made without hidden genes.
const Json& Hidden(const Cat& cat, std::string_view key) {
    const Json& gene = cat.genes[HiddenKey(key)];
    return gene.IsNull() ? Visible(cat, key) : gene;
}

int Rarity(Call& call, const Json& geneId) {
    return GeneRow(call, geneId)["rarity"].AsInt();
}

bool TakesFromMother(Call& call, int motherRarity, int fatherRarity) {
    // Equal rarities skip the table, since "lower" and "higher" could not tell the parents apart.
    if (motherRarity == fatherRarity) return call.random.Value() < 0.5f;
    const int low = std::min(motherRarity, fatherRarity), high = std::max(motherRarity, fatherRarity);
    float takeLow = 0, takeHigh = 0;
    for (const Json& row : call.tables.Rows("gene_rarity_weights")) {
        // A pair is looked up by its lower and higher rarity, so 2 with 5 finds the same rows
        // whichever parent has which. Several rows for one outcome add up.
        if (row["min_parent_rarity"] != low || row["max_parent_rarity"] != high) continue;
        (row["take_min_parent_gene"].AsBool() ? takeLow : takeHigh) += row["weight"].AsFloat();
    }
    // A pair that the table leaves out passes either gene alike.
    const bool low_ =
        takeLow + takeHigh <= 0 ? call.random.Value() < 0.5f : call.random.Value() * (takeLow + takeHigh) < takeLow;
    // Turns "the lower rarity passes" back into a parent. Take mother 3, father 1 and weights of
    // 30 for low and 70 for high: a draw of 0.2 gives 20, below 30, so low passes, and as the
    // mother is not the low one the result is false, the father.
    return low_ == (motherRarity == low);
}

/// Genes that a kitten of this pair may mutate into: of the type, of a category that neither parent shows, open at the
/// player's level (an exclusive gene is open at any level), and not gated beyond the top level.
std::vector<const Json*> MutationCandidates(Call& call, int geneType, const Cat& mother, const Cat& father) {
    const std::string_view key = KeyOf(geneType);
    const Json& motherCategory = GeneRow(call, Visible(mother, key))["category"];
    const Json& fatherCategory = GeneRow(call, Visible(father, key))["category"];
    const int level = Player::Level(call);
    const auto& levels = call.tables.Rows("user_xp_required");
    // The last row is taken as the top level, which holds only while the table ascends. Without
    // rows the player's own level stands in, so no gene gated above it gets through, exclusive or
    // not.
    const int topLevel = levels.empty() ? level : levels.back()["user_level"].AsInt();
    std::vector<const Json*> candidates;
    for (const Json& gene : call.tables.Rows("gene")) {
        if (gene["type"] != geneType || gene["category"] == motherCategory || gene["category"] == fatherCategory) {
            continue;
        }
        const int gate = gene["min_user_level_for_mutation"].AsInt();
        // With the player at level 10 and a top level of 50, a gate of 20 lets through only
        // exclusive genes, and a gate of 99 lets through none.
        if (gate > topLevel || (gate > level && !gene["is_exclusive_gene"].AsBool())) continue;
        // A weight of 0 keeps a gene from ever being mutated into, and also from making a type
        // look open to `Kitten` when nothing could be drawn.
        if (gene["mutation_selection_weight"].AsInt() > 0) candidates.push_back(&gene);
    }
    return candidates;
}

// A weighted draw: the draw walks down the list until it falls below 0. With weights 10, 30 and 60
// and a random value of 0.35, 35 becomes 25 and then -5, so the second gene is taken.
const Json* DrawMutation(Call& call, const std::vector<const Json*>& candidates) {
    float total = 0;
    for (const Json* gene : candidates) total += (*gene)["mutation_selection_weight"].AsFloat();
    float draw = call.random.Value() * total;
    for (const Json* gene : candidates) {
        draw -= (*gene)["mutation_selection_weight"].AsFloat();
        if (draw < 0) return gene;
    }
    // Rounding can leave the draw at or just above 0 after the last weight, and the last gene then
    // takes it. No candidates gives nullptr, on which `Kitten` falls back to inheritance.
    return candidates.empty() ? nullptr : candidates.back();
}

/// The colour row of a colour gene, with its place on the colour wheel of its kind.
const Json* ColourOf(Call& call, const Json& geneId) {
    for (const Json& colour : call.tables.Rows("colours")) {
        if (colour["gene_id"] == geneId) return &colour;
    }
    return nullptr;
}

/// A colour moves a drawn number of steps from the passing parent's colour towards the other's, stopping at the other's
/// and at the first colour that the player's level has not opened.
Json StepColour(Call& call, const Json& from, const Json& towards) {
    const Json* start = ColourOf(call, from);
    const Json* end = ColourOf(call, towards);
    // A gene without a colour row has no place to step from or to, so it passes unchanged.
    if (!start || !end) return from;
    // Stays 0, and the colour unchanged, if no row of the step table catches the draw.
    int steps = 0;
    float total = 0;
    for (const Json& row : call.tables.Rows("colour_step_weights")) total += row["weight"].AsFloat();
    float draw = call.random.Value() * total;
    for (const Json& row : call.tables.Rows("colour_step_weights")) {
        draw -= row["weight"].AsFloat();
        if (draw < 0) {
            steps = row["step"].AsInt();
            break;
        }
    }
    const int startIndex = (*start)["index"].AsInt(), endIndex = (*end)["index"].AsInt();
    const int direction = endIndex > startIndex ? 1 : -1;
    // Indexes are only meaningful within one kind, so the passing colour's kind decides which rows
    // count as neighbours.
    const bool primary = (*start)["primary"].AsBool();
    Json gene = from;
    const int level = Player::Level(call);
    // Going from index 3 towards 7 with 2 steps ends at 5; from 7 towards 6 with 3 steps it ends
    // at 6. Equal indexes never enter the loop, so the direction chosen for them does not matter.
    // The walk does not wrap round.
    for (int index = startIndex; steps > 0 && index != endIndex; --steps) {
        index += direction;
        const Json* next = nullptr;
        for (const Json& colour : call.tables.Rows("colours")) {
            if (colour["index"] == index && colour["primary"].AsBool() == primary) {
                next = &colour;
                break;
            }
        }
        // Checked before `gene` is replaced, so the last open colour is kept. A locked or absent
        // colour also blocks those beyond it, and exclusive genes get no exemption here, unlike in
        // `MutationCandidates`.
        if (!next || GeneRow(call, (*next)["gene_id"])["min_user_level_for_mutation"].AsInt() > level) break;
        gene = (*next)["gene_id"];
    }
    return gene;
}

const Json& DrawDistribution(Call& call) {
    std::vector<const Json*> rows;
    for (const Json& row : call.tables.Rows("cat_tag_quality_distribution")) rows.push_back(&row);
    float total = 0;
    for (const Json* row : rows) total += (*row)["weight"].AsFloat();
    float draw = call.random.Value() * total;
    for (const Json* row : rows) {
        draw -= (*row)["weight"].AsFloat();
        if (draw < 0) return (*row)["id"];
    }
    if (rows.empty()) throw Refusal(GameError::BalancingDataError, "No tag quality distributions");
    // Reached when rounding leaves the draw unspent, as in `DrawMutation`; here an empty table is
    // refused, because a kitten must have a distribution.
    return rows.back()->At("id");
}

int DrawRating(Call& call, int motherRating, int fatherRating) {
    const Json* row =
        call.tables.Find("breeding_cat_rating", {{"lower_parent_rating", std::min(motherRating, fatherRating)},
                                                 {"higher_parent_rating", std::max(motherRating, fatherRating)}});
    // A pair of ratings that the table lacks gives the lower parent's rating.
    if (!row) return std::min(motherRating, fatherRating);
    const auto& chances = (*row)["child_rating_chances"].Elements();
    float draw = call.random.Value();
    // The first chance is that of rating 1. With chances 0.5, 0.3 and 0.2, a draw of 0.6 becomes
    // 0.1 and then -0.2, giving rating 2. The draw is not scaled to their sum, so whatever they
    // leave short of 1 falls to the lower parent's rating below.
    for (size_t rating = 0; rating < chances.size(); ++rating) {
        draw -= chances[rating].AsFloat();
        if (draw < 0) return static_cast<int>(rating) + 1;
    }
    return std::min(motherRating, fatherRating);
}

}  // namespace

Modifier ReadModifier(Call& call, int itemId) {
    const Json* row = call.tables.Find("breeding_modifier", {{"item_id", itemId}});
    if (!row) throw Refusal(GameError::InvalidBreedingModifier, "Not a breeding modifier");
    Modifier modifier{.itemId = itemId, .chance = (*row)["data_01"].AsInt()};
    if ((*row)["target"] == "parent_gene") {
        modifier.target = Modifier::Target::ParentGene;
        modifier.geneType = (*row)["data_02"].AsInt();
        modifier.fromMother = (*row)["data_03"] == 1;
        // `KeyOf` later indexes the key list with this number, so it must be in range before the
        // modifier leaves here. Personality is allowed.
        if (modifier.geneType < 1 || modifier.geneType > static_cast<int>(std::size(Cats::GeneKeys))) {
            throw Refusal(GameError::InvalidBreedingModifier, "This modifier names no gene type");
        }
    } else if ((*row)["target"] == "gene_mutation") {
        modifier.target = Modifier::Target::GeneMutation;
    } else {
        throw Refusal(GameError::InvalidBreedingModifier, "This modifier does nothing the breed knows");
    }
    return modifier;
}

void CheckModifierSuits(Call&, const Modifier& modifier, const Cat& mother, const Cat& father) {
    if (modifier.target != Modifier::Target::ParentGene) return;
    const std::string_view key = KeyOf(modifier.geneType);
    // Compares gene ids, not categories, and ignores hidden genes: two different genes of one
    // category still give the modifier something to decide.
    if (Visible(mother, key) == Visible(father, key)) {
        throw Refusal(GameError::InvalidBreedingModifier, "Both parents show this gene already");
    }
}

float Score(Call& call, const Cat& cat) {
    float score = 0;
    for (const int type : {PatternType, EyesType, BodyType, PrimaryType, SecondaryType}) {
        const Json* typeRow = call.tables.Find("gene_type", {{"id", type}});
        // A type without a row weighs nothing, yet the cat must still have that gene, since its
        // rarity is looked up regardless.
        const float weight = typeRow ? (*typeRow)["gene_weight_for_cat_score"].AsFloat() : 0;
        score += weight * static_cast<float>(Rarity(call, Visible(cat, KeyOf(type))));
    }
    return score;
}

int BreedingSeconds(Call& call, const Cat& mother, const Cat& father) {
    constexpr int Shortest = 5;
    // The mean of both scores, rounded down: 10 and 13 give row 11.
    const int rowId = static_cast<int>(std::floor((Score(call, mother) + Score(call, father)) / 2));
    const auto& rows = call.tables.Rows("cat_score");
    if (rows.empty()) throw Refusal(GameError::BalancingDataError, "No cat scores");
    // Scores outside the table take its nearest row.
    const Json* row = call.tables.Find("cat_score", {{"id", rowId}});
    // Relies on ids that ascend without gaps, since any missing id not below the first takes the
    // last row.
    if (!row) row = rowId < rows.front()["id"].AsInt() ? &rows.front() : &rows.back();
    const double scaled =
        call.tables.Setting("breeding_time_multiplier").AsFloat() * (*row)["breeding_timer_secs"].AsInt();
    // A scaled time of 150 gives 120 seconds; one of 45 rounds down to 0 and is raised to 5.
    return std::max(Shortest, static_cast<int>(std::floor(scaled / 60)) * 60);
}

// Judged from the genes alone, by the same category test as `MutationCandidates`, so a gene drawn
// there counts as a mutation here.
bool IsMutation(Call& call, const Cat& kitten, const Cat& mother, const Cat& father, std::string_view geneKey) {
    const Json& category = GeneRow(call, Visible(kitten, geneKey))["category"];
    return category != GeneRow(call, Visible(mother, geneKey))["category"] &&
           category != GeneRow(call, Visible(father, geneKey))["category"];
}

Cat Kitten(Call& call, const Cat& mother, const Cat& father, const std::optional<Modifier>& modifier) {
    Cat kitten;
    kitten.type = CatType::Litter;
    kitten.isMale = call.random.Value() < 0.5f;
    kitten.isKitten = true;
    kitten.motherId = mother.id;
    kitten.fatherId = father.id;

    // Which type, if any, must mutate this time.
    int forcedMutation = 0;
    if (modifier && modifier->target == Modifier::Target::GeneMutation &&
        call.random.Value() * 100 < static_cast<float>(modifier->chance)) {
        // Only types with a candidate are drawn from, so the forced mutation finds a gene. If none
        // is open, the kitten is made as if no modifier had been given.
        std::vector<int> open;
        for (const auto& [type, setting] : Mutable) {
            if (!MutationCandidates(call, type, mother, father).empty()) open.push_back(type);
        }
        if (!open.empty()) forcedMutation = open[call.random.Range(0, static_cast<int>(open.size()))];
    }

    for (int type = 1; type <= static_cast<int>(std::size(Cats::GeneKeys)); ++type) {
        const std::string_view key = KeyOf(type);
        const Json& motherGene = Visible(mother, key);
        const Json& fatherGene = Visible(father, key);
        // The hidden line runs apart from the visible one: one of the parents' hidden genes, alike.
        kitten.genes[HiddenKey(key)] = call.random.Value() < 0.5f ? Hidden(mother, key) : Hidden(father, key);

        // Comes before mutation and inheritance, so a modifier that succeeds rules both out for
        // its type, and a colour passes without stepping. When its chance fails, the type is
        // settled in the ordinary way.
        if (modifier && modifier->target == Modifier::Target::ParentGene && modifier->geneType == type &&
            call.random.Value() * 100 < static_cast<float>(modifier->chance)) {
            kitten.genes[key] = modifier->fromMother ? motherGene : fatherGene;
            continue;
        }
        const auto mutable_ = std::ranges::find(Mutable, type, &std::pair<int, std::string_view>::first);
        if (mutable_ != std::end(Mutable)) {
            // A forced mutation silences the other types' own chances, so it is the only one.
            // Otherwise each mutable type rolls for itself, and several may mutate.
            const bool mutates =
                type == forcedMutation ||
                (forcedMutation == 0 && call.random.Value() < call.tables.Setting(mutable_->second).AsFloat());
            if (mutates) {
                if (const Json* gene = DrawMutation(call, MutationCandidates(call, type, mother, father))) {
                    kitten.genes[key] = (*gene)["id"];
                    continue;
                }
            }
        }
        const bool fromMother = TakesFromMother(call, Rarity(call, motherGene), Rarity(call, fatherGene));
        const Json& passed = fromMother ? motherGene : fatherGene;
        const Json& other = fromMother ? fatherGene : motherGene;
        // Only the two colours blend towards the other parent; other types pass unchanged.
        kitten.genes[key] = type == PrimaryType || type == SecondaryType ? StepColour(call, passed, other) : passed;
    }

    kitten.rating = DrawRating(call, mother.rating, father.rating);
    kitten.distribution = DrawDistribution(call).AsString();
    // Must follow the loop, which sets the personality that the skills are drawn from.
    Cats::DrawSkills(call, kitten);
    return kitten;
}

Cat FirstBreedKitten(Call& call, const Cat& mother, const Cat& father) {
    const auto setting = [&](std::string_view name) -> const Json& {
        return call.tables.Setting(fmt::format("first_breed_{}", name));
    };
    // Made in full first, so that parents, hidden genes and any visible gene without a setting are
    // already in place.
    Cat kitten = Kitten(call, mother, father, std::nullopt);
    kitten.isMale = setting("sex") == "male";
    // What its tags are worth is known too, so that the task it is for can be ranged: the lower parent's rating, and
    // its quality shared as the table's first row shares it.
    kitten.rating = std::min(mother.rating, father.rating);
    const auto& distributions = call.tables.Rows("cat_tag_quality_distribution");
    if (!distributions.empty()) kitten.distribution = distributions.front()["id"].AsString();
    for (const std::string_view key : Cats::GeneKeys) {
        // The settings say "eye" where the gene key says "eyes"; the others follow their key, as
        // in "first_breed_pattern_id".
        const Json& id = setting(key == "eyes" ? "eye_id" : fmt::format("{}_id", key));
        if (id.AsInt() < 0) continue;
        kitten.genes[key] = Cats::SettingGeneId(call, key, id);
    }
    // Drawn again, as the settings may have replaced the personality that `Kitten` drew them for.
    Cats::DrawSkills(call, kitten);
    return kitten;
}

}  // namespace Server::Breeding
