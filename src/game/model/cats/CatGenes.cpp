/*
 * Fills a cat's genes from server text, photo records, starting values or a preview, and answers
 * questions about their tags, rarity, mutations and score. One table, `Slots`, ties each gene type
 * to its members, so loading, saving and id lookups walk it instead of naming the members. Stored
 * numbers pass through `SetStoredGene`, which turns colour numbers into gene ids, and on to
 * `SetGene`; `StoredID` goes the opposite way for saving. Rarity, tags and category are not kept
 * with the cat but read from the balancing tables in use at each call.
 */
#include "game/model/cats/CatGenes.h"

#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/ColourTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatVisualsDatabase.h"
#include "game/model/cats/GeneDatabase.h"
#include "game/model/cats/VisualsDatabase.h"
#include "lib/backend/core/Helpers.h"
#include "lib/core/collections/ListUtils.h"

namespace Helpers = Ombrel::Solvane::Helpers;

namespace {

using enum GeneType;

/// Where the genes of one type are kept. The arrays hold the visible member and then the hidden one.
struct Slot {
    GeneType Type;
    const char* PhotoKey;
    // Pointers to members, indexed by the `hidden` flag: false picks entry 0, true entry 1.
    std::array<GenePtr CatGenes::*, 2> Genes;
    // Null for a type that has no colour, which is how `SetGene` knows to stop after the gene.
    std::array<CatGenes::ColourEntry CatGenes::*, 2> Colours{};
    /// Older records name a colour by its number in the colour table, which is never above this.
    std::optional<int> LastColourNumber{};
};

// The order of the rows is the order of the ids from `GetAllGeneIDs`, whose array has room for
// exactly these six.
const Slot Slots[] = {
    {Pattern, "p", {&CatGenes::Pattern, &CatGenes::HiddenPattern}},
    {Eyes, "e", {&CatGenes::Eye, &CatGenes::HiddenEye}, {&CatGenes::EyeColour, &CatGenes::HiddenEyeColour}},
    {Body, "b", {&CatGenes::Body, &CatGenes::HiddenBody}},
    {PrimaryColour,
     "pc",
     {&CatGenes::Primary, &CatGenes::HiddenPrimary},
     {&CatGenes::PrimaryColour, &CatGenes::HiddenPrimaryColour},
     299},
    {SecondaryColour,
     "sc",
     {&CatGenes::Secondary, &CatGenes::HiddenSecondary},
     {&CatGenes::SecondaryColour, &CatGenes::HiddenSecondaryColour},
     399},
    {Personality, "per", {&CatGenes::Personality, &CatGenes::HiddenPersonality}},
};

// Decides which gene's tags come first, and which gene answers for a tag that several carry.
constexpr GeneType TagOrder[] = {Pattern, PrimaryColour, SecondaryColour, Body, Eyes, Personality};
// The types that count towards the gene score and go into the balancing string; personality does
// neither.
constexpr GeneType VisibleTypes[] = {Pattern, Eyes, Body, PrimaryColour, SecondaryColour};

const Slot* SlotOf(GeneType type) {
    const auto slot = std::ranges::find(Slots, type, &Slot::Type);
    return slot == std::end(Slots) ? nullptr : slot;
}

// Null both for an absent gene and for one without a balancing row. The helpers below turn that
// into rarity 0 and no tags.
GeneBalancingData::RowPtr RowOf(const GenePtr& gene) {
    return gene ? BalancingData::InUse().Get<GeneBalancingData>().GetByID(gene->ID) : nullptr;
}

int RarityOf(const GenePtr& gene) {
    const auto row = RowOf(gene);
    return row ? row->Rarity : 0;
}

void AddTags(std::vector<int>& tags, const GenePtr& gene) {
    if (const auto row = RowOf(gene)) CatGenes::GetUniqueTags(tags, row->GeneTags);
}

CatPtr FindCat(int catID) {
    const VOSKUser* user = VOSKUser::Current();
    return user ? user->GetCat(catID) : nullptr;
}

}  // namespace

const std::vector<GeneType>& CatGenes::GetTypeList() {
    static const auto types = EnumValues<GeneType>();
    return types;
}

void CatGenes::GetUniqueTags(std::vector<int>& list, const std::vector<int>& tagIDs) {
    for (const int tag : tagIDs) ListUtils::AddIfNotExist(list, tag);
}

// The type must have a row in `Slots`. Gene and colour are looked up separately by the same id,
// and whichever is not found keeps its previous value.
void CatGenes::SetGene(GeneType type, bool hidden, int id) {
    const Slot& slot = *SlotOf(type);
    const GenePtr gene = GameContext::Instance()->GeneDatabase->GetGene(type, id);
    if (gene) this->*slot.Genes[hidden] = gene;
    if (!slot.Colours[hidden]) return;

    const CatVisualsDatabase& visuals = VisualsDatabase::Instance()->GetCatVisualsDatabase();
    const CatColourData* colour = type == Eyes ? visuals.GetEyeColourData(id) : visuals.GetColourData(id);
    if (colour) this->*slot.Colours[hidden] = *colour;
    // Only a missing visible primary or secondary colour is logged; eyes and hidden genes may go
    // without one silently.
    if (!colour && !hidden && type != Eyes) Log::Error(LogID::DATA, "Unable to find colour data for id {0}", id);
}

void CatGenes::SetStoredGene(GeneType type, const Json& value) {
    auto id = Helpers::ToNumber<int>(value);
    if (!id) return;
    // A primary value of 299 is looked up as a colour number, while 300 is already a gene id. For
    // types without a limit the empty optional compares less than any number, so their ids go
    // through untouched.
    if (id <= SlotOf(type)->LastColourNumber) {
        if (const auto row = BalancingData::InUse().Get<ColourBalancingData>().GetByID(*id)) id = row->GeneID;
    }
    SetGene(type, false, *id);
}

void CatGenes::Load(const Json::Object& cat) {
    // The genes arrive as JSON text inside a string. Anything else leaves the cat unchanged.
    if (cat["genes"].IsString()) Load(std::string_view(cat["genes"].AsString()));
}

void CatGenes::Load(std::string_view geneText) {
    const Json genes = Json::Parse(geneText);
    if (!genes.IsObject()) return;
    for (const Slot& slot : Slots) {
        const std::string key(GeneKey(slot.Type));
        SetStoredGene(slot.Type, genes[key]);
        // Hidden values skip the colour number translation, so they have to be gene ids.
        if (const auto hidden = Helpers::ToNumber<int>(genes[key + "_hidden"])) SetGene(slot.Type, true, *hidden);
    }
    // Unlike the genes, this flag falls back to false when the key is left out.
    HasUnlockedHiddenGenes = Helpers::ValueOr(genes, "hidden_unlocked", false);
}

void CatGenes::LoadPhotoData(const Json& photoGenes) {
    for (const Slot& slot : Slots) SetStoredGene(slot.Type, photoGenes[std::string_view(slot.PhotoKey)]);
}

void CatGenes::LoadStartingMaleValues() {
    const auto& start = BalancingSettings::Current().StartingValues;
    // Settings may hold colour numbers or gene ids. A primary 12 becomes 312 and a secondary 105
    // becomes 405, while a secondary 400 is kept.
    const auto asGene = [](int colour, int firstGene) { return colour < firstGene ? colour + 300 : colour; };
    // The qualified names are needed because members such as `Pattern` and `Body` hide the
    // enumerators inside the class.
    SetGene(GeneType::Pattern, false, start.StartingMalePatternID);
    SetGene(GeneType::Eyes, false, start.StartingMaleEyeID);
    SetGene(GeneType::Body, false, start.StartingMaleBodyID);
    SetGene(GeneType::PrimaryColour, false, asGene(start.StartingMalePrimaryColourID, 300));
    SetGene(GeneType::SecondaryColour, false, asGene(start.StartingMaleSecondaryColourID, 400));
}

// Replaces the visible genes and colours outright: a null gene or empty colour clears the old one,
// which `SetGene` would keep. Personality and the hidden genes stay.
void CatGenes::UpdateFromPreviewData(GenePtr pattern, GenePtr eye, GenePtr body, GenePtr primary, GenePtr secondary,
                                     ColourEntry primaryColour, ColourEntry secondaryColour, ColourEntry eyeColour) {
    std::tie(Pattern, Eye, Body, Primary, Secondary) = std::tie(pattern, eye, body, primary, secondary);
    std::tie(PrimaryColour, SecondaryColour, EyeColour) = std::tie(primaryColour, secondaryColour, eyeColour);
}

int CatGenes::StoredID(GeneType type) const {
    const Slot& slot = *SlotOf(type);
    // Primary and secondary are written as colour numbers when the colour is known, the form that
    // `SetStoredGene` translates back. Eyes have a colour but no number limit, so they are written
    // as gene ids.
    if (slot.LastColourNumber && this->*slot.Colours[0]) return (this->*slot.Colours[0])->ColourID;
    return GetGeneID(type);
}

Json CatGenes::Save() const {
    Json genes;
    for (const Slot& slot : Slots) genes[GeneKey(slot.Type)] = StoredID(slot.Type);
    return genes;
}

Json CatGenes::GetPhotoData() const {
    Json genes;
    for (const Slot& slot : Slots) genes[std::string_view(slot.PhotoKey)] = StoredID(slot.Type);
    return genes;
}

std::string CatGenes::ToBalancingGeneString(bool encodeHidden) const {
    std::vector<std::string> pairs;
    // All visible pairs come first, then the hidden ones, joined by "-" within one pair of braces.
    // An absent gene is written as -1.
    for (const bool hidden : {false, true}) {
        if (hidden && !encodeHidden) break;
        for (const GeneType type : VisibleTypes) {
            pairs.push_back(fmt::format("`{}{}`:{}", GeneKey(type), hidden ? "_hidden" : "", GetGeneID(type, hidden)));
        }
    }
    return fmt::format("{{{}}}", fmt::join(pairs, "-"));
}

GenePtr CatGenes::GetGene(GeneType type, bool hidden) const {
    const Slot* slot = SlotOf(type);
    return slot ? this->*slot->Genes[hidden] : nullptr;
}

GenePtr CatGenes::GetGeneDataOfType(GeneType type, bool hidden) const {
    if (SlotOf(type)) return GetGene(type, hidden);
    Log::Error(LogID::DATA,
               hidden ? "Requested hidden gene type: {0} does not exist" : "Requested gene type: {0} does not exist",
               EnumName(type));
    return Pattern;
}

int CatGenes::GetGeneID(GeneType type, bool hidden) const {
    const GenePtr gene = GetGene(type, hidden);
    return gene ? gene->ID : -1;
}

std::array<int, 6> CatGenes::GetAllGeneIDs() const {
    std::array<int, 6> ids{};
    std::ranges::transform(Slots, ids.begin(), [this](const Slot& slot) { return GetGeneID(slot.Type); });
    return ids;
}

std::vector<int> CatGenes::GetGeneTags() const {
    std::vector<int> tags;
    for (const GeneType type : TagOrder) AddTags(tags, GetGene(type));
    return tags;
}

std::vector<int> CatGenes::GetSortedTags() const {
    std::vector genes{Pattern, Body, Eye};
    // Swapping the operands puts the highest rarity first. The colours are added after the sort,
    // so even a rare colour follows the other three.
    ListUtils::InsertionSort(genes, [](const GenePtr& a, const GenePtr& b) { return RarityOf(b) <=> RarityOf(a); });
    genes.insert(genes.end(), {Primary, Secondary});

    std::vector<int> tags;
    for (const GenePtr& gene : genes) AddTags(tags, gene);
    return tags;
}

GenePtr CatGenes::GetGeneDataFromTag(int tagID) const {
    // Searches in the order that `GetGeneTags` collects, so a shared tag leads to the gene that
    // comes first there.
    for (const GeneType type : TagOrder) {
        const auto row = RowOf(GetGene(type));
        if (row && row->ContainsTag(tagID)) return GetGene(type);
    }
    return nullptr;
}

bool CatGenes::GetGeneMutation(GeneType type, const CatGenes& mother, const CatGenes& father) const {
    const auto own = RowOf(GetGene(type)), mothers = RowOf(mother.GetGene(type)), fathers = RowOf(father.GetGene(type));
    // With parents of categories 1 and 2, a gene of category 3 is a mutation and one of category 2
    // is not. If any of the three rows is missing, the answer is false.
    return own && mothers && fathers && own->Category != mothers->Category && own->Category != fathers->Category;
}

int CatGenes::GetTotalGeneMutations(const CatGenes& mother, const CatGenes& father) const {
    int mutations = 0;
    // Colours and personality are not counted, so the total runs from 0 to 3.
    for (const GeneType type : {GeneType::Pattern, GeneType::Eyes, GeneType::Body})
        mutations += GetGeneMutation(type, mother, father);
    return mutations;
}

bool CatGenes::GetGeneMutation(GeneType type, int motherID, int fatherID) const {
    // These pointers keep both parents alive while their genes are used by reference.
    const CatPtr mother = FindCat(motherID), father = FindCat(fatherID);
    return mother && father && GetGeneMutation(type, mother->Genes(), father->Genes());
}

int CatGenes::GetTotalGeneMutations(int motherID, int fatherID) const {
    const CatPtr mother = FindCat(motherID), father = FindCat(fatherID);
    return mother && father ? GetTotalGeneMutations(mother->Genes(), father->Genes()) : 0;
}

float CatGenes::GetGeneScore() const {
    const auto& typeRows = BalancingData::InUse().Get<GeneTypeBalancingData>().Data();
    float score = 0;
    for (const GeneType type : VisibleTypes) {
        const auto row = std::ranges::find(typeRows, EnumValue(type), &Balancing::GeneTypeData::ID);
        // A weighting of 2 and a rarity of 3 add 6. A type without a row, or an absent gene, adds
        // nothing.
        if (row != typeRows.end()) score += (*row)->GeneWeighting * static_cast<float>(RarityOf(GetGene(type)));
    }
    return score;
}

float CatGenes::GetNormalisedQuality() const {
    // Rarities 2, 3 and 4 give 9 / 15 = 0.6. The cast keeps the division from being an integer
    // one.
    return static_cast<float>(RarityOf(Pattern) + RarityOf(Body) + RarityOf(Eye)) / 15;
}
