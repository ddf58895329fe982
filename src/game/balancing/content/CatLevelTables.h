#pragma once

#include "game/balancing/content/SkillTypes.h"
#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

/// What it costs a cat to reach a level from the one below, and which of its skills improves there.
struct CatXPRequiredData : BalancingDataBaseData {
    static constexpr SkillTypes NoSkill{-1};

    int CatLevel = -1;
    int XpRequired = -1;
    int SCRequired = -1;
    SkillTypes SkillTypeUnlocked = NoSkill;
    int SkillLevelUnlocked = -1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// How the total tag quality of a cat of one rating grows from level 1 to level `TotalLevels`.
struct CatRatingData : BalancingDataBaseData {
    int Rating = 1;
    int StartingTotalTagQuality = 1;
    int FinalTotalTagQuality = 1;
    int TotalLevels = 1;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct CatTypeData : BalancingDataBaseData {
    int ID = -1;
    std::string Name;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class CatXPRequiredBalancingData : public BalancingTable<Balancing::CatXPRequiredData> {
public:
    using CatXPRequiredData = Balancing::CatXPRequiredData;

    CatXPRequiredBalancingData();

    RowPtr GetDataForLevel(int level) const;

private:
    void Validate(Validation& check) const override;
};

class CatRatingBalancingData : public BalancingTable<Balancing::CatRatingData> {
public:
    using CatRatingData = Balancing::CatRatingData;

    CatRatingBalancingData();

    RowPtr GetRatingData(int rating) const;
};

class CatTypeBalancingData : public BalancingTable<Balancing::CatTypeData> {
public:
    using CatTypeData = Balancing::CatTypeData;

    CatTypeBalancingData();
};
