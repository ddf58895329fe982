#pragma once

#include "game/balancing/CatSex.h"
#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

/// An authored cat, which the game shows or hands out without breeding it.
struct CatCustomData : BalancingDataBaseData {
    /// The cat as the server would describe it, without an id, parents or skills.
    Json ToCatDictionary() const;

    /// The cell form of a genes text, which has "-" for every comma and a backquote for every double quote.
    static std::string EncodeGenes(std::string genes);

    std::string Id;
    std::string Name;
    /// A JSON object of gene ids, decoded.
    std::string Genes;
    int Rating = 0;
    int AnxId = 0;
    CatSex Sex = CatSex::None;
    std::string TagQualityDistribution;
    bool IsKitten = false;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;
};

/// When a predefined cat may visit, for how long, and how breeding with it is paid.
struct CatGuestData : BalancingDataBaseData {
    static constexpr int NoLimit = -1;

    bool MayCome(int userLevel, int sagaProgress) const;

    std::string CustomCatID;
    bool UsePC = false;
    int MinUserLevel = 0;
    int MaxUserLevel = 0;
    /// Progress is the order id of a saga-map node.
    int MinSagaProgress = -1;
    int MaxSagaProgress = NoLimit;
    int Weight = 0;
    /// In seconds.
    int StayTime = 0;
    /// Below 1, the pair's score decides the premium price.
    int PCOverride = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class CatCustomBalancingData : public BalancingTable<Balancing::CatCustomData> {
public:
    using CatCustomData = Balancing::CatCustomData;

    CatCustomBalancingData();

    /// These log a miss.
    RowPtr GetData(std::string_view id) const;
    RowPtr GetDataByName(std::string_view catName) const;

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<std::string, CatCustomData> m_byID;
};

class CatGuestBalancingData : public BalancingTable<Balancing::CatGuestData> {
public:
    using CatGuestData = Balancing::CatGuestData;

    CatGuestBalancingData();

    /// Logs a miss.
    RowPtr GetData(std::string_view customCatID) const;

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<std::string, CatGuestData> m_byID;
};
