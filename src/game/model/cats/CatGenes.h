#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Json.h"
#include "game/balancing/GeneType.h"
#include "game/balancing/content/GeneData.h"
#include "game/model/cats/CatColourData.h"

using GenePtr = std::shared_ptr<const GeneData>;

/// One cat's six visible and six hidden genes, with the colours that go with them. Loading needs the scene's
/// `GeneDatabase` and `VisualsDatabase`. A gene that is absent has the id -1, no tags and no rarity.
class CatGenes {
public:
    using GeneType = ::GeneType;
    using ColourEntry = std::optional<CatColourData>;

    static const std::vector<GeneType>& GetTypeList();
    /// Appends the ids that the list does not hold yet.
    static void GetUniqueTags(std::vector<int>& list, const std::vector<int>& tagIDs);

    /// Reads a server cat's "genes".
    void Load(const Json::Object& cat);
    /// A gene that the text leaves out stays as it is. So does one that the game does not know, which is logged.
    void Load(std::string_view geneText);
    void LoadPhotoData(const Json& photoGenes);
    void LoadStartingMaleValues();
    void UpdateFromPreviewData(GenePtr pattern, GenePtr eye, GenePtr body, GenePtr primary, GenePtr secondary,
                               ColourEntry primaryColour, ColourEntry secondaryColour, ColourEntry eyeColour);

    /// These two write the visible genes only.
    Json Save() const;
    Json GetPhotoData() const;
    /// As the table of predefined cats writes genes.
    std::string ToBalancingGeneString(bool encodeHidden) const;

    /// Null for a value that is no gene type.
    GenePtr GetGene(GeneType type, bool hidden = false) const;
    /// Logs such a value, and gives the pattern.
    GenePtr GetGeneDataOfType(GeneType type, bool hidden = false) const;
    /// -1 when absent.
    int GetGeneID(GeneType type, bool hidden = false) const;
    std::array<int, 6> GetAllGeneIDs() const;

    std::vector<int> GetGeneTags() const;
    /// The tags of pattern, body and eyes, the rarest first, and then those of the colours.
    std::vector<int> GetSortedTags() const;
    /// The first visible gene that carries the tag.
    GenePtr GetGeneDataFromTag(int tagID) const;

    /// Whether the gene is of neither parent's family.
    bool GetGeneMutation(GeneType type, const CatGenes& mother, const CatGenes& father) const;
    int GetTotalGeneMutations(const CatGenes& mother, const CatGenes& father) const;
    /// Nothing is a mutation when the player lacks either parent.
    bool GetGeneMutation(GeneType type, int motherID, int fatherID) const;
    int GetTotalGeneMutations(int motherID, int fatherID) const;

    float GetGeneScore() const;
    float GetNormalisedQuality() const;

    GenePtr Pattern, Eye, Body, Primary, Secondary, Personality;
    GenePtr HiddenPattern, HiddenEye, HiddenBody, HiddenPrimary, HiddenSecondary, HiddenPersonality;
    ColourEntry PrimaryColour, SecondaryColour, EyeColour;
    ColourEntry HiddenPrimaryColour, HiddenSecondaryColour, HiddenEyeColour;
    bool HasUnlockedHiddenGenes = false;

private:
    void SetGene(GeneType type, bool hidden, int id);
    void SetStoredGene(GeneType type, const Json& value);
    int StoredID(GeneType type) const;
};
