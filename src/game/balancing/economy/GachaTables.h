#pragma once

#include "game/balancing/table/BalancingTable.h"

// A machine names a step, buckets name their step, and contents name their bucket. The server makes the draw; the
// client reads these tables to show chances and to name what was drawn.

namespace Balancing {

struct GachaDefData : BalancingDataBaseData {
    std::string ID;
    /// The place of this row among the rows of the same machine.
    int StepIndex = -1;
    std::string GachaStep;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct GachaStepData : BalancingDataBaseData {
    std::string ID;
    int NumPulls = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct GachaBucketData : BalancingDataBaseData {
    std::string ID;
    std::string GachaStepID;
    /// Relative to the other buckets of the step.
    int Weight = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// An item, a predefined cat or both. The entries of a bucket are equally likely.
struct GachaBucketContentsData : BalancingDataBaseData {
    std::string GetUniqueRewardID() const;

    std::string BucketID;
    int BucketNum = -1;
    int MinQuantity = -1;
    int MaxQuantity = -1;
    int ItemID = -1;
    std::string CatCustomID;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// An item that pays for pulls.
struct GachaTokenData : BalancingDataBaseData {
    /// The machine that the token belongs to.
    const std::string& AssociatedGacha() const { return GachaDefPulls.front(); }

    int ItemID = -1;
    /// The machine of each pull that one token pays for. Never empty.
    std::vector<std::string> GachaDefPulls{""};

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;

    std::string m_gachaDefData;
};

}  // namespace Balancing

class GachaDefsBalancingData : public BalancingTable<Balancing::GachaDefData> {
public:
    using GachaDefData = Balancing::GachaDefData;

    GachaDefsBalancingData();

    /// The machine's first step.
    RowPtr GetDefinitionFromID(std::string_view id) const;

private:
    void Validate(Validation& check) const override;
};

class GachaStepsBalancingData : public BalancingTable<Balancing::GachaStepData> {
public:
    using GachaStepData = Balancing::GachaStepData;

    GachaStepsBalancingData();

    RowPtr GetDefinitionFromID(std::string_view id) const;
};

class GachaBucketsBalancingData : public BalancingTable<Balancing::GachaBucketData> {
public:
    using GachaBucketData = Balancing::GachaBucketData;

    GachaBucketsBalancingData();

    RowPtr GetDefinitionFromID(std::string_view id) const;
    Rows GetDefinitionsFromStepID(std::string_view id) const;

private:
    void Validate(Validation& check) const override;
};

class GachaBucketContentsBalancingData : public BalancingTable<Balancing::GachaBucketContentsData> {
public:
    using GachaBucketContentsData = Balancing::GachaBucketContentsData;

    GachaBucketContentsBalancingData();

    Rows GetDefinitionsFromBucketID(std::string_view id) const;
    RowPtr GetItemFromIDAndNum(std::string_view id, int num) const;

private:
    void Validate(Validation& check) const override;
};

class GachaTokenBalancingData : public BalancingTable<Balancing::GachaTokenData> {
public:
    using GachaTokenData = Balancing::GachaTokenData;

    GachaTokenBalancingData();

    RowPtr GetTokenForItem(int itemID) const;
    Rows GetTokensForGacha(std::string_view gachaDef) const;

private:
    void Validate(Validation& check) const override;
};
