#pragma once

#include "game/balancing/content/SkillTypes.h"
#include "game/balancing/table/BalancingTable.h"

namespace Balancing {

/// One level of one skill.
struct SkillData : BalancingDataBaseData {
    std::string GetNameKey() const;
    std::string GetDescKey() const;
    /// The name of the highest level up to `skillLevel` that has one of its own, or else the plain name.
    std::string GetTranslatedNameText(int skillLevel) const;
    std::string GetTranslatedDescText() const;
    /// Puts the boost, in whole per cent, in place of "[DATA_02_PERCENT]".
    std::string ProcessTextReplacements(std::string_view text) const;

    std::string ID;
    int Level = 0;
    SkillTypes SkillType = SkillTypes::INVALID;
    ::SkillBehaviour SkillBehaviour = ::SkillBehaviour::INVALID;
    /// The tag that the skill targets.
    std::string Data01;
    /// The boost, as a fraction.
    std::string Data02;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

/// A skill that a personality can bring.
struct CatSkillAssignmentData : BalancingDataBaseData {
    int PersonalityID = 0;
    std::string SkillID;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

class SkillBalancingData : public BalancingTable<Balancing::SkillData> {
public:
    using SkillData = Balancing::SkillData;

    SkillBalancingData();

    /// The skill at that level or, with a warning, at the closest one below. A negative level counts as 1.
    RowPtr GetSkillData(std::string_view id, int level) const;

private:
    void Validate(Validation& check) const override;
};

class CatSkillAssignmentBalancingData : public BalancingTable<Balancing::CatSkillAssignmentData> {
public:
    using CatSkillAssignmentData = Balancing::CatSkillAssignmentData;

    CatSkillAssignmentBalancingData();

private:
    void Validate(Validation& check) const override;
};
