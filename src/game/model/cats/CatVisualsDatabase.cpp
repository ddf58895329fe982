/*
 * Turns the small indexes of a `CatVisuals` into gradients, textures and meshes, and gene ids into
 * colours and animator controllers. `Describe` binds the content's keys to the fields, `OnLoaded`
 * refuses ids and lists too large for the texture cache keys, and the getters then read without
 * changing anything. Lookups by list index go through `AtOrFirst`, which warns and falls back to
 * the first entry. Lookups by gene id give null when nothing matches, so their callers have to
 * check. Plain references and pointers lead into the database's own lists and last no longer than
 * it does.
 */
#include "game/model/cats/CatVisualsDatabase.h"

#include "engine/animation/AnimatorController.h"
#include "engine/assets/Type.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/app/LogID.h"
#include "lib/content/bundles/AssetBundlePreloadScope.h"

namespace {

using Database = CatVisualsDatabase;

// The index is signed, so a negative one is caught as well as one past the end. With 5 entries, 4
// gives the last one, while 5 or -1 logs the warning and gives entry 0. An empty list has nothing
// to fall back on, and `at(0)` throws `std::out_of_range`.
template <class Entry>
const Entry& AtOrFirst(const std::vector<Entry>& entries, int index, std::string_view warning) {
    if (index >= 0 && index < std::ssize(entries)) return entries[index];
    Log::Warning(LogID::DATA, warning, index);
    return entries.at(0);
}

// Keeps the list's order, so a name's position is also the index of its entry. An entry without a
// name still adds an empty string, which keeps the later positions right.
template <class Entry>
std::vector<std::string> NamesOf(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.push_back(entry.Name);
    return names;
}

// Gives the first match in list order, so a later entry with the same id is not reached. The
// result points into `colours`, which therefore has to outlive it, as the database's members do.
const CatColourData* FindColour(const std::vector<CatColourData>& colours, int geneID) {
    const auto colour = std::ranges::find(colours, geneID, &CatColourData::ColourID);
    return colour == colours.end() ? nullptr : &*colour;
}

// The limit itself passes: for an eye's gradient id 31 is accepted and 32 throws.
void RequireAtMost(size_t value, size_t limit, std::string_view what) {
    if (value > limit)
        throw ContentError(fmt::format("{} may be at most {}, or two looks would share a texture", what, limit));
}

}  // namespace

VELMORA_TYPE(CatVisualsDatabase)

void Database::GradientDatabase::Describe(Type<GradientDatabase>& type) {
    type.Required("name", &GradientDatabase::Name).Required("gradient", &GradientDatabase::Gradient);
}

void Database::TextureDatabase::Describe(Type<TextureDatabase>& type) {
    type.Optional("name", &TextureDatabase::Name).Required("texture", &TextureDatabase::Texture);
}

void Database::BodyTypeDatabase::Describe(Type<BodyTypeDatabase>& type) {
    type.Required("name", &BodyTypeDatabase::Name)
        .Required("catMeshLOD0", &BodyTypeDatabase::CatMeshLOD0)
        .Required("catMeshLOD1", &BodyTypeDatabase::CatMeshLOD1)
        .Required("whiskersLOD0", &BodyTypeDatabase::WhiskersLOD0);
}

// `bodyTypeBlendShapes` lists body types that each bring their own meshes, despite the key's name.
void CatVisualsDatabase::Describe(Type<CatVisualsDatabase>& type) {
    type.Optional("skinColourGradientID", &Database::m_skinColourGradientID)
        .Optional("primaryColourData", &Database::m_primaryColourData)
        .Optional("secondaryColourData", &Database::m_secondaryColourData)
        .Optional("eyeColourData", &Database::m_eyeColourData)
        .Optional("gradients", &Database::m_gradients)
        .Optional("furs", &Database::m_furs)
        .Optional("primaryPatterns", &Database::m_primaryPatterns)
        .Optional("secondaryPatterns", &Database::m_secondaryPatterns)
        .Optional("eyeTextures", &Database::m_eyeTextures)
        .Optional("skins", &Database::m_skins)
        .Optional("details", &Database::m_details)
        .Optional("bodyTypeBlendShapes", &Database::m_bodyTypeBlendShapes)
        .Optional("personalityAnims", &Database::m_personalityAnims)
        .Optional("breedingAnims", &Database::m_breedingAnims)
        .Optional("furnitureAnimationsController", &Database::m_furnitureAnimationsController)
        .Optional("dangleAnimator", &Database::m_dangleAnimator)
        .Optional("revealAnimator", &Database::m_revealAnimator);
}

// An id is held to the highest value its field can store, a list to the number of values, since
// indexes start at 0. So ids up to 3 and 31 fit 2 and 5 bits, 16 entries have indexes 0 to 15 and
// fit 4 bits, and 64 entries fit 6. Raising a limit here means widening the matching field in the
// hashes too.
void CatVisualsDatabase::OnLoaded() {
    // The widths of the fields in CatVisualsUtils' hashes.
    RequireAtMost(m_skinColourGradientID, 3, "the skin's gradient id");
    for (const CatColourData& eye : m_eyeColourData) {
        RequireAtMost(std::max(eye.GradientID, eye.SecondGradientID), 31, "an eye's gradient id");
    }
    // Checking the longest list covers the three together, so the message names the group and not
    // the list at fault.
    RequireAtMost(std::max({m_eyeTextures.size(), m_skins.size(), m_details.size()}), 16,
                  "the number of eyes, skins or details");
    RequireAtMost(std::max({m_furs.size(), m_primaryPatterns.size(), m_secondaryPatterns.size()}), 64,
                  "the number of furs or patterns");
}

// The primary list wins when a gene id is in both. Eye colours are left out, as `GetEyeColourData`
// searches them on their own.
const CatColourData* CatVisualsDatabase::GetColourData(int geneID) const {
    const CatColourData* primary = FindColour(m_primaryColourData, geneID);
    return primary ? primary : FindColour(m_secondaryColourData, geneID);
}

const CatColourData* CatVisualsDatabase::GetEyeColourData(int geneID) const {
    return FindColour(m_eyeColourData, geneID);
}

// Each index falls back by itself: with 10 gradients, a `SkinColour` of 12 becomes gradient 0 and
// the other four are unaffected. The values must keep the order of the fields in `Gradients`; the
// pointers share one type, so the compiler would not notice a swap.
Database::Gradients CatVisualsDatabase::GetGradients(ICatVisualsData& data) const {
    return {&FindGradient(data.BaseColour), &FindGradient(data.PrimaryPatternColour), &FindGradient(data.SkinColour),
            &FindGradient(data.EyeColour), &FindGradient(data.SecondEyeColour)};
}

const Gradient& CatVisualsDatabase::FindGradient(uint8_t gradient) const {
    return AtOrFirst(m_gradients, gradient, "Gradient ID {0} is outside the available gradients.").Gradient;
}

const Database::TextureDatabase& CatVisualsDatabase::GetFurMarking(ICatVisualsData& data) const {
    return AtOrFirst(m_furs, data.BaseColourMarking, "Fur ID {0} is outside the available furs.");
}

const Database::TextureDatabase& CatVisualsDatabase::GetSkinMarking(ICatVisualsData& data) const {
    return AtOrFirst(m_skins, data.SkinMarking, "Skin ID {0} is outside the available skins.");
}

const Database::TextureDatabase& CatVisualsDatabase::GetDetailMarking(ICatVisualsData& data) const {
    return AtOrFirst(m_details, data.DetailMarking, "Detail ID {0} is outside the available details.");
}

const Database::TextureDatabase& CatVisualsDatabase::GetPrimaryPatternMarking(ICatVisualsData& data) const {
    return AtOrFirst(m_primaryPatterns, data.PrimaryPatternMarking,
                     "Primary pattern ID {0} is outside the available primary patterns.");
}

const Database::TextureDatabase& CatVisualsDatabase::GetSecondaryPatternMarking(ICatVisualsData& data) const {
    return AtOrFirst(m_secondaryPatterns, data.SecondaryPatternMarking,
                     "Secondary pattern ID {0} is outside the available secondary patterns.");
}

const Database::TextureDatabase& CatVisualsDatabase::GetEyeTexture(uint8_t id) const {
    return AtOrFirst(m_eyeTextures, id, "Eye texture ID {0} is outside the available eye textures.");
}

// Takes an `int`, so unlike the `uint8_t` fields of a `CatVisuals` the index can be negative; -1
// gets the first body type.
const Database::BodyTypeDatabase& CatVisualsDatabase::GetBodyTypeDatabase(int index) const {
    return AtOrFirst(m_bodyTypeBlendShapes, index, "Body type ID {0} is outside the available body types.");
}

std::vector<std::string> CatVisualsDatabase::GetGradientNames() const {
    return NamesOf(m_gradients);
}

std::vector<std::string> CatVisualsDatabase::GetPrimaryPatternNames() const {
    return NamesOf(m_primaryPatterns);
}

std::vector<std::string> CatVisualsDatabase::GetSecondaryPatternNames() const {
    return NamesOf(m_secondaryPatterns);
}

std::vector<std::string> CatVisualsDatabase::GetEyeTextureNames() const {
    return NamesOf(m_eyeTextures);
}

std::vector<std::string> CatVisualsDatabase::GetBodyBlendShapeNames() const {
    return NamesOf(m_bodyTypeBlendShapes);
}

// A controller that is found is shared with the caller and stays alive for as long as the caller
// holds it.
std::shared_ptr<AnimatorController> CatVisualsDatabase::GetAnimController(int id) const {
    const auto entry = m_personalityAnims.find(id);
    return entry == m_personalityAnims.end() ? nullptr : entry->second;
}

std::shared_ptr<AnimatorController> CatVisualsDatabase::GetBreedingAnimController(int id) const {
    const auto entry = m_breedingAnims.find(id);
    return entry == m_breedingAnims.end() ? nullptr : entry->second;
}

void CatVisualsDatabase::PopulateAssetBundleScope(Ombrel::AssetBundles::AssetBundlePreloadScope& scope) const {
    scope.AddAssetBundle(std::string(ASSET_BUNDLE_SCOPE));
}
