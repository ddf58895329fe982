#pragma once

#include "game/balancing/table/BalancingTable.h"

// Grades count down from 0, the best.

namespace Balancing {

struct RewardData;

/// The photo task of the saga-map node with the same id: what the photo must show, and how it is graded and paid.
struct PhotoNodeData : BalancingDataBaseData {
    std::shared_ptr<const RewardData> GetOneOffRewardData() const;

    std::string Id;
    /// The scoring tags as authored: "12:0.5-7" is tag 12 at half weight, and tag 7.
    std::string VisibleTagData;
    std::string HiddenTagData;
    /// Shown to the player, and all required.
    std::vector<int> VisibleTags;
    /// Optional, and secret until the player has tried the node.
    std::vector<int> HiddenTags;
    std::vector<int> RequiredThemeTags;
    std::vector<int> OptionalThemeTags;
    float ThemeTagMultiplier = -1.0f;
    std::string ScoreGradingID;
    int TagScore = -1;
    int MinScore = -1;
    int MaxScore = -1;
    std::string SoftCurrencyGradingID;
    int SoftCurrencyMin = -1;
    int SoftCurrencyMax = -1;
    /// The machine whose buckets hold the node's item rewards.
    std::string GachaID;
    /// The experience for each grade.
    std::vector<int> GradeXpRewards;
    /// Given the first time that the node is completed.
    std::string OneOffReward;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;

    std::string m_requiredThemeTagData;
    std::string m_optionalThemeTagData;
    std::string m_gradeXPData;
};

/// A fixed camera, and the furniture spots that belong to its photos.
struct PhotoSpotData : BalancingDataBaseData {
    /// Authors list the spots in the columns "spot_1" to "spot_12".
    static constexpr int SLOT_COUNT = 12;

    std::string ID;
    std::vector<int> FurnitureSpotIDs;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
    void AfterLoad(const Json& row) override;
};

struct PhotoGradingData : BalancingDataBaseData {
    /// The score at which each grade begins within a range.
    std::vector<int> GetThresholds(int minScore, int maxScore) const;

    std::string Id;
    /// For each grade, the fraction of a range at which it begins.
    std::vector<float> MinimumPercentages;

private:
    void Describe(Columns& columns) override;
};

}  // namespace Balancing

class PhotoNodeBalancingData : public BalancingTable<Balancing::PhotoNodeData> {
public:
    using PhotoNodeData = Balancing::PhotoNodeData;

    PhotoNodeBalancingData();

    /// Logs a miss. An empty id finds nothing.
    RowPtr GetDataByName(std::string_view id) const;

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<std::string, PhotoNodeData> m_byID;
};

class PhotoSpotBalancingData : public BalancingTable<Balancing::PhotoSpotData> {
public:
    using PhotoSpotData = Balancing::PhotoSpotData;

    PhotoSpotBalancingData();

    RowPtr GetPhotoSpot(std::string_view spotID) const;
};

class PhotoGradingBalancingData : public BalancingTable<Balancing::PhotoGradingData> {
public:
    using PhotoGradingData = Balancing::PhotoGradingData;

    PhotoGradingBalancingData();

    /// Logs a miss. An empty id finds nothing.
    RowPtr GetDataByName(std::string_view id) const;

private:
    void Validate(Validation& check) const override;
};
