/*
 * Maps the pattern, eye and body genes to indexes into the lists of looks, with one list of
 * entries for each kind of gene. The `Get` methods search by gene id and give null when there is
 * no entry. The `OrFirst` methods build on them and turn that null into a warning and the first
 * entry, for callers that must have a result.
 */
#include "game/model/cats/GeneVisualsDatabase.h"

#include "engine/assets/Type.h"
#include "game/app/LogID.h"

namespace {

// `id` says which field holds the gene id, so one search serves the three entry types, whose id
// fields have different names. The first match wins when an id is listed twice.
template <class Entry>
const Entry* Find(const std::vector<Entry>& entries, int Entry::* id, int geneID) {
    const auto entry = std::ranges::find(entries, geneID, id);
    return entry == entries.end() ? nullptr : &*entry;
}

// `found` must come from a search of the same `entries`. If pattern gene 7 has no entry, the
// warning names "pattern" and 7 and entry 0 is returned; with an empty list `at(0)` throws
// `std::out_of_range`.
template <class Entry>
const Entry& OrFirst(const Entry* found, const std::vector<Entry>& entries, std::string_view kind, int geneID) {
    if (found) return *found;
    Log::Warning(LogID::DATA, "The {0} gene {1} has no visuals; using the first ones.", kind, geneID);
    return entries.at(0);
}

}  // namespace

VELMORA_TYPE(GeneVisualsDatabase)

void CatPatternVisuals::Describe(Type<CatPatternVisuals>& type) {
    // The gene id is the one required value; the other fields start at 0 or false.
    type.Required("gene", &CatPatternVisuals::PatternGeneID)
        .Optional("fur", &CatPatternVisuals::Fur)
        .Optional("primaryPattern", &CatPatternVisuals::PrimaryPattern)
        .Optional("secondaryPattern", &CatPatternVisuals::SecondaryPattern)
        .Optional("maskSecondaryPattern", &CatPatternVisuals::MaskSecondaryPattern)
        .Optional("colourLogic", &CatPatternVisuals::ColourLogic);
}

void CatEyeVisuals::Describe(Type<CatEyeVisuals>& type) {
    type.Required("gene", &CatEyeVisuals::EyeGeneId).Optional("eyeTexture", &CatEyeVisuals::EyeTexture);
}

void CatBodyVisuals::Describe(Type<CatBodyVisuals>& type) {
    type.Required("gene", &CatBodyVisuals::BodyGeneId).Optional("blendShape", &CatBodyVisuals::BlendShape);
}

void GeneVisualsDatabase::Describe(Type<GeneVisualsDatabase>& type) {
    type.Optional("patternGeneVisuals", &GeneVisualsDatabase::m_patternGeneVisuals)
        .Optional("eyeGeneVisuals", &GeneVisualsDatabase::m_eyeGeneVisuals)
        .Optional("bodyGeneVisuals", &GeneVisualsDatabase::m_bodyGeneVisuals);
}

const CatPatternVisuals* GeneVisualsDatabase::GetPatternVisuals(int geneID) const {
    return Find(m_patternGeneVisuals, &CatPatternVisuals::PatternGeneID, geneID);
}

const CatEyeVisuals* GeneVisualsDatabase::GetEyeVisuals(int geneID) const {
    return Find(m_eyeGeneVisuals, &CatEyeVisuals::EyeGeneId, geneID);
}

const CatBodyVisuals* GeneVisualsDatabase::GetBodyVisuals(int geneID) const {
    return Find(m_bodyGeneVisuals, &CatBodyVisuals::BodyGeneId, geneID);
}

const CatPatternVisuals& GeneVisualsDatabase::PatternVisualsOrFirst(int geneID) const {
    return OrFirst(GetPatternVisuals(geneID), m_patternGeneVisuals, "pattern", geneID);
}

const CatEyeVisuals& GeneVisualsDatabase::EyeVisualsOrFirst(int geneID) const {
    return OrFirst(GetEyeVisuals(geneID), m_eyeGeneVisuals, "eye", geneID);
}

const CatBodyVisuals& GeneVisualsDatabase::BodyVisualsOrFirst(int geneID) const {
    return OrFirst(GetBodyVisuals(geneID), m_bodyGeneVisuals, "body", geneID);
}
