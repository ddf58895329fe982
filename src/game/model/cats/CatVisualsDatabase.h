/*
 * Declares the store that a `CatVisuals` points into: lists of looks in which an entry's position
 * is its index. A cat's description goes in and references to entries come out, while the database
 * keeps owning them. Colours work differently, being found by gene id. `OnLoaded` checks the sizes
 * that the texture cache keys depend on, and no public method changes the lists afterwards, so the
 * references stay good for as long as the database lives.
 */
#pragma once

#include <array>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Gradient.h"
#include "game/model/cats/CatColourData.h"
#include "game/model/cats/CatVisuals.h"
#include "lib/content/bundles/BundleResourceField.h"

struct AnimatorController;
class Mesh;

namespace Ombrel::AssetBundles {
class AssetBundlePreloadScope;
}

/// The gradients, mask maps, meshes and animator controllers that a `CatVisuals` picks by index. An index outside its
/// list gets a warning and the list's first entry.
class CatVisualsDatabase : public Asset {
public:
    // The bundle that `PopulateAssetBundleScope` adds to a preload.
    static constexpr std::string_view ASSET_BUNDLE_SCOPE = "cat-textures";
    // `CatVisuals::ColourLogic` is a position in this array, so the order must stay: 2 is
    // "Tortoiseshells\Calicos". Each doubled backslash is a single character in the name.
    static constexpr std::array<std::string_view, 4> ColourLogics = {
        "None", "Tabbies\\Bengals", "Tortoiseshells\\Calicos", "Piebald Tabbies\\Ragdoll Tabbies"};

    // The `Gradient` member has the same name as its type, so its declaration has to reach the
    // type through `::`.
    struct GradientDatabase {
        static void Describe(Type<GradientDatabase>& type);

        std::string Name;
        ::Gradient Gradient;
    };

    /// An entry of the furs, patterns, eyes, skins or details.
    struct TextureDatabase {
        static void Describe(Type<TextureDatabase>& type);

        std::string Name;
        TextureResourceField Texture;
    };

    // The cat has a mesh for each of two levels of detail, the whiskers for LOD0 alone. The
    // content must give all three.
    struct BodyTypeDatabase {
        static void Describe(Type<BodyTypeDatabase>& type);

        std::string Name;
        std::shared_ptr<Mesh> CatMeshLOD0, CatMeshLOD1, WhiskersLOD0;
    };

    /// These point into the database.
    struct Gradients {
        // `GetGradients` never leaves one of these null, since a bad index is replaced by the
        // first gradient.
        const Gradient *FurColour, *PrimaryPatternColour, *SkinColour, *EyeColour, *SecondEyeColour;
    };

    static void Describe(Type<CatVisualsDatabase>& type);
    // Throws a `ContentError` when an id or a list is too large for the cache keys.
    void OnLoaded() override;

    // An index into the gradients, at most 3 once `OnLoaded` has passed.
    uint8_t SkinColourGradientID() const { return m_skinColourGradientID; }
    const std::vector<CatColourData>& PrimaryColours() const { return m_primaryColourData; }
    const std::vector<CatColourData>& SecondaryColours() const { return m_secondaryColourData; }
    const std::vector<CatColourData>& EyeColours() const { return m_eyeColourData; }
    /// Null for a gene without an entry.
    const CatColourData* GetColourData(int geneID) const;
    // Searches the eye colours alone, and is null for a gene without an entry.
    const CatColourData* GetEyeColourData(int geneID) const;

    Gradients GetGradients(ICatVisualsData& data) const;
    const Gradient& FindGradient(uint8_t gradient) const;
    const TextureDatabase& GetFurMarking(ICatVisualsData& data) const;
    const TextureDatabase& GetSkinMarking(ICatVisualsData& data) const;
    const TextureDatabase& GetDetailMarking(ICatVisualsData& data) const;
    const TextureDatabase& GetPrimaryPatternMarking(ICatVisualsData& data) const;
    const TextureDatabase& GetSecondaryPatternMarking(ICatVisualsData& data) const;
    const TextureDatabase& GetEyeTexture(ICatVisualsData& data) const { return GetEyeTexture(data.EyeTexture); }
    const TextureDatabase& GetEyeTexture(uint8_t id) const;
    const BodyTypeDatabase& GetBodyTypeDatabase(int index) const;

    // Valid indexes run from 0 to one below the count. `OnLoaded` holds furs to 64 and skins and
    // details to 16.
    int GetFurMapCount() const { return static_cast<int>(m_furs.size()); }
    int GetSkinMapCount() const { return static_cast<int>(m_skins.size()); }
    int GetDetailMapCount() const { return static_cast<int>(m_details.size()); }
    std::vector<std::string> GetGradientNames() const;
    std::vector<std::string> GetPrimaryPatternNames() const;
    std::vector<std::string> GetSecondaryPatternNames() const;
    std::vector<std::string> GetEyeTextureNames() const;
    std::vector<std::string> GetBodyBlendShapeNames() const;

    /// Null for a personality gene without one.
    std::shared_ptr<AnimatorController> GetAnimController(int id) const;
    /// A nursery parent's controller, by personality gene id; null for one without it.
    std::shared_ptr<AnimatorController> GetBreedingAnimController(int id) const;
    // Null when the content leaves it out, as its key is optional. The same goes for the two
    // animators below.
    const std::shared_ptr<AnimatorController>& FurnitureAnimationsController() const {
        return m_furnitureAnimationsController;
    }
    const std::shared_ptr<AnimatorController>& DangleAnimator() const { return m_dangleAnimator; }
    /// A new cat walking on and settling, with one idle for each personality.
    const std::shared_ptr<AnimatorController>& RevealAnimator() const { return m_revealAnimator; }

    void PopulateAssetBundleScope(Ombrel::AssetBundles::AssetBundlePreloadScope& scope) const;

private:
    uint8_t m_skinColourGradientID = 0;
    std::vector<CatColourData> m_primaryColourData, m_secondaryColourData, m_eyeColourData;
    std::vector<GradientDatabase> m_gradients;
    // `CatVisuals` refers to these entries by position, so inserting or moving one changes the
    // cats that use the entries after it. New entries belong at the end.
    std::vector<TextureDatabase> m_furs, m_primaryPatterns, m_secondaryPatterns, m_eyeTextures, m_skins, m_details;
    std::vector<BodyTypeDatabase> m_bodyTypeBlendShapes;
    /// By personality gene id.
    std::map<int, std::shared_ptr<AnimatorController>> m_personalityAnims, m_breedingAnims;
    std::shared_ptr<AnimatorController> m_furnitureAnimationsController;
    std::shared_ptr<AnimatorController> m_dangleAnimator;
    std::shared_ptr<AnimatorController> m_revealAnimator;
};
