#pragma once

#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/balancing/CurrencyType.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/CatGenes.h"
#include "lib/core/async/AsyncOperation.h"

namespace Balancing {
struct GeneTypeData;
}
namespace VOSK::Online {
class VOSKBreedingPairDataService;
}

/// What breeding one mother with one father costs and takes, and, when the server says, how likely each colour and
/// gene is. The pair is ordered: mother first.
class BreedingPairData {
public:
    BreedingPairData() = default;
    BreedingPairData(int motherID, int fatherID, int cost, CurrencyType currencyType, int timerSecs);

    /// The ids of a "breeding_pair" payload, -1 for one that is missing.
    static std::pair<int, int> LoadCatIDs(const Json& data);
    void Load(const Json& data);

    /// Its weight and its rank among the weights, which equal weights share and which have no gaps; a colour that is
    /// not listed has weight 0 and the largest rank.
    std::pair<float, int> GetColourWeightAndIndex(bool primaryColour, int colourID) const;
    float GetGeneIDChance(int geneID) const;

    int MotherID() const { return m_motherID; }
    int FatherID() const { return m_fatherID; }
    int Cost() const { return m_cost; }
    CurrencyType GetCurrencyType() const { return m_currencyType; }
    int TimerSecs() const { return m_timerSecs; }
    const std::vector<std::pair<int, float>>& PrimaryColourWeights() const { return m_primaryColourWeights; }
    const std::vector<std::pair<int, float>>& SecondaryColourWeights() const { return m_secondaryColourWeights; }
    const std::vector<std::pair<int, float>>& GeneIDChances() const { return m_geneIDChances; }

private:
    int m_motherID = -1;
    int m_fatherID = -1;
    int m_cost = 0;
    CurrencyType m_currencyType = CurrencyType::Soft;
    int m_timerSecs = 0;
    /// Highest weight first.
    std::vector<std::pair<int, float>> m_primaryColourWeights, m_secondaryColourWeights;
    /// Lowest gene id first.
    std::vector<std::pair<int, float>> m_geneIDChances;
};

/// The genes of kittens that a pair could have.
class BreedingPairOffspringPreviewData {
public:
    static std::pair<int, int> LoadCatIDs(const Json& data) { return BreedingPairData::LoadCatIDs(data); }
    /// Without "offspring" the genes stay as they were.
    void Load(const Json& data);

    int MotherID() const { return m_motherID; }
    int FatherID() const { return m_fatherID; }
    /// One slot for each listed kitten; a slot whose entry was not a gene text stays empty.
    const std::vector<std::optional<CatGenes>>& OffspringData() const { return m_offspringData; }

private:
    int m_motherID = -1;
    int m_fatherID = -1;
    std::vector<std::optional<CatGenes>> m_offspringData;
};

/// Answers what a pair costs and takes: from its cache, else worked out from the tables, else from the server, which
/// is also asked for offspring previews. It keeps whatever the server sends as "breeding_pair" and
/// "preview_offspring". No screen asks it yet: a breed always costs one ticket or one breeding energy.
class BreedingPairDataManager : public Component {
public:
    using PairDataPtr = std::shared_ptr<BreedingPairData>;
    using PreviewPtr = std::shared_ptr<BreedingPairOffspringPreviewData>;

    struct PendingPairDataRequest {
        int MotherID = -1, FatherID = -1;
        AsyncOperationPtr<PairDataPtr> AsyncOp;
    };
    struct PendingOffspringDataRequest {
        int MotherID = -1, FatherID = -1, TotalOffspring = 0;
        AsyncOperationPtr<PreviewPtr> AsyncOp;
    };

    static void Describe(Type<BreedingPairDataManager>& type);

    /// May be complete already when it returns.
    AsyncOperationPtr<PairDataPtr> GetPairData(int motherID, int fatherID);
    /// Always from the server; a second ask for the same pair and count shares the first's answer.
    AsyncOperationPtr<PreviewPtr> GetPairOffspringPreviewData(int motherID, int fatherID, int totalOffspring);

    /// From the tables alone; none without a cat-score row for the pair.
    static PairDataPtr CalculatePairData(const CatData& mother, const CatData& father);
    /// The sum over the cat's visible genes, each counted once, of its rarity times its type's weight.
    static float GetCatScore(const CatData& cat);
    /// The cat's visible gene of the type's row, or the type's default gene.
    static int GetGeneID(const CatData& cat, const Balancing::GeneTypeData& geneType);

    void OnBreedingPairDataReceived(const Json::Object& data);
    void OnBreedingPairOffspringDataReceived(const Json::Object& data);

    const std::vector<PairDataPtr>& CachedPairData() const { return m_breedingPairData; }
    const std::vector<PendingPairDataRequest>& PendingPairRequests() const { return m_pendingPairRequests; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    VOSK::Online::VOSKBreedingPairDataService* Service();
    PairDataPtr FindPairData(int motherID, int fatherID) const;
    void RetrievePairData(int motherID, int fatherID, const AsyncOperationPtr<PairDataPtr>& operation);

    std::vector<PairDataPtr> m_breedingPairData;
    std::vector<PreviewPtr> m_breedingPairOffspringPreviewData;
    VOSK::Online::VOSKBreedingPairDataService* m_breedingPairDataService = nullptr;
    std::vector<PendingPairDataRequest> m_pendingPairRequests;
    std::vector<PendingOffspringDataRequest> m_pendingOffspringRequests;
};
