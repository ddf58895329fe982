/*
 * Reads the photo tasks, the camera spots and the gradings, and checks tasks and gradings before
 * they are relied on. Describe binds columns to fields; AfterLoad then derives the lists that the
 * columns hold only as text or as numbered slots, so it needs the bound fields. A task names its
 * gradings, reward and machine by id, and those ids are resolved on demand or tested in Validate,
 * not turned into pointers at load. A grading holds fractions only, which become scores once a
 * task's range is applied.
 */
#include "game/balancing/content/PhotoTables.h"

#include "engine/base/Strings.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/table/CellValues.h"
#include "game/balancing/table/LoggedMiss.h"
#include "game/balancing/table/Validation.h"
#include "lib/backend/core/Helpers.h"

using namespace Balancing;

namespace {

/// Far more than any grading has. The list is indexed by grade, so a grade decides how long it gets.
constexpr int MaxGrades = 32;

// Keeps the number before any colon, so "12:0.5-7" gives 12 and 7, and the weight stays in the
// authored text alone. As '-' separates the entries, an id cannot be negative. An entry that is
// not a number throws instead of being dropped.
std::vector<int> ParseTags(std::string_view text) {
    std::vector<int> tags;
    if (text.empty()) {
        return tags;
    }
    for (const auto& entry : Strings::Split(text, '-')) {
        const auto id = entry.substr(0, entry.find(':'));
        const auto tag = Strings::ParseInt(id);
        if (!tag) {
            throw BalancingError(fmt::format("Unable to parse {0} as int", id));
        }
        tags.push_back(*tag);
    }
    return tags;
}

// Reads "grade:xp" entries into a list indexed by grade: "0:50-2:10" gives 50, 0, 10, the unlisted
// grade 1 being worth 0. When a grade is repeated, the last entry counts. Unlike a bad tag, an
// entry with an unreadable number or a grade outside 0 to 31 is skipped without an error.
std::vector<int> ParseGradeXP(std::string_view text) {
    std::vector<int> rewards;
    for (const auto& entry : Strings::Split(text, '-')) {
        const auto fields = Strings::Split(entry, ':');
        const int grade = Strings::ParseInt(fields[0]).value_or(-1);
        const auto xp = fields.size() > 1 ? Strings::ParseInt(fields[1]) : std::nullopt;
        if (xp && grade >= 0 && grade < MaxGrades) {
            // The list may only grow, because grades can come in any order: with "2:10-0:50",
            // resizing to grade + 1 alone would cut the list to one element and lose grade 2.
            rewards.resize(std::max<size_t>(rewards.size(), grade + 1));
            rewards[grade] = *xp;
        }
    }
    return rewards;
}

}  // namespace

void PhotoNodeData::Describe(Columns& columns) {
    columns.Text("id", Id)
        .Text("visible_tags", VisibleTagData)
        .Text("hidden_tags", HiddenTagData)
        .Text("required_theme_tags", m_requiredThemeTagData)
        .Text("optional_theme_tags", m_optionalThemeTagData)
        .Number("theme_tag_multiplier", ThemeTagMultiplier)
        .Text("score_grading_id", ScoreGradingID)
        .Number("tag_score", TagScore, 0)
        .Number("min_score", MinScore, 0)
        .Number("max_score", MaxScore, 0)
        .Text("sc_grading_id", SoftCurrencyGradingID)
        .Number("sc_min", SoftCurrencyMin, 0)
        .Number("sc_max", SoftCurrencyMax, 0)
        .Text("gacha_id", GachaID)
        .Text("oneoff_reward", OneOffReward)
        .Text("grade_xp", m_gradeXPData);
}

void PhotoNodeData::Order(SortKey& key) const {
    key.Versions(*this).Ordinal(Id);
}

// A bad tag throws out of here and leaves the lists after it unset. Each list is assigned afresh,
// not appended to.
void PhotoNodeData::AfterLoad(const Json&) {
    VisibleTags = ParseTags(VisibleTagData);
    HiddenTags = ParseTags(HiddenTagData);
    RequiredThemeTags = ParseTags(m_requiredThemeTagData);
    OptionalThemeTags = ParseTags(m_optionalThemeTagData);
    GradeXpRewards = ParseGradeXP(m_gradeXPData);
}

// Looks in the tables in use at the time of the call, so the task holds no pointer that could
// outlive a change of tables.
std::shared_ptr<const RewardData> PhotoNodeData::GetOneOffRewardData() const {
    return OneOffReward.empty() ? nullptr
                                : BalancingData::InUse().Get<RewardsBalancingData>().GetRewardData(OneOffReward);
}

PhotoNodeBalancingData::PhotoNodeBalancingData() : BalancingTable({"photo_node", "PhotoNode"}) {}

// Answers from the index that Reindex builds. An empty id skips the index but still passes through
// LoggingMiss as null, whereas the saga node lookup of the same name returns before that.
PhotoNodeBalancingData::RowPtr PhotoNodeBalancingData::GetDataByName(std::string_view id) const {
    return LoggingMiss(id.empty() ? nullptr : m_byID.Find(std::string(id)), "No data found for ID {0}", id);
}

// The index is a second view of the rows, so it must be rebuilt whenever they change, or lookups
// would answer from the old ones.
void PhotoNodeBalancingData::Reindex() {
    m_byID.Build(Data(), &PhotoNodeData::Id);
}

// The key sets of the other tables are collected once, before the loop, so each row costs only set
// lookups. In the messages, {0} to {2} are filled in by the row's rules, and the values passed to
// Require start at {3}.
void PhotoNodeBalancingData::Validate(Validation& check) const {
    const auto nodes = check.Keys<SagaMapNodeBalancingData>(&SagaMapNodeData::Id);
    const auto gradings = check.Keys<PhotoGradingBalancingData>(&PhotoGradingData::Id);
    const auto rewards = check.Keys<RewardsBalancingData>(&RewardData::RewardID);
    const auto machines = check.Keys<GachaDefsBalancingData>(&GachaDefData::ID);
    std::set<std::string> seen;
    for (const auto& task : check.Rows(*this)) {
        const auto row = check.Rules(task->Id);
        row.Require(seen.insert(task->Id).second, "[PhotoNode {0} {1} {2}] A PhotoNode with this id already exists");
        row.Require(nodes.contains(task->Id), "[PhotoNode {0} {1} {2}] Couldn't find matching SagaMapNode");
        // Both grading ids are mandatory: an empty one is looked up like any other, unlike the
        // reward and machine ids below.
        row.Require(gradings.contains(task->ScoreGradingID),
                    "[PhotoNode {0} {1} {2}] Couldn't find PhotoGrading({3}) for 'score_grading_id'",
                    task->ScoreGradingID);
        // Order and sign are separate rules because neither implies the other: -2 to -1 is in
        // order but breaks both sign rules, while 5 to 3 breaks only this one.
        row.Require(task->MinScore <= task->MaxScore,
                    "[PhotoNode {0} {1} {2}] 'min_score'({3}) is larger than 'max_score'({4})", task->MinScore,
                    task->MaxScore);
        row.Require(task->MinScore >= 0, "[PhotoNode {0} {1} {2}] 'min_score'({3}) cannot be negative", task->MinScore);
        row.Require(task->MaxScore >= 0, "[PhotoNode {0} {1} {2}] 'max_score'({3}) cannot be negative", task->MaxScore);
        row.Require(gradings.contains(task->SoftCurrencyGradingID),
                    "[PhotoNode {0} {1} {2}] Couldn't find PhotoGrading({3}) for 'sc_grading_id'",
                    task->SoftCurrencyGradingID);
        row.Require(task->SoftCurrencyMin <= task->SoftCurrencyMax,
                    "[PhotoNode {0} {1} {2}] 'sc_min'({3}) is larger than 'sc_max'({4})", task->SoftCurrencyMin,
                    task->SoftCurrencyMax);
        row.Require(task->SoftCurrencyMin >= 0, "[PhotoNode {0} {1} {2}] 'sc_min'({3}) cannot be negative",
                    task->SoftCurrencyMin);
        row.Require(task->SoftCurrencyMax >= 0, "[PhotoNode {0} {1} {2}] 'sc_max'({3}) cannot be negative",
                    task->SoftCurrencyMax);
        // Empty means that the task has no such reward, so only a name that is given must exist.
        row.Require(task->OneOffReward.empty() || rewards.contains(task->OneOffReward),
                    "[PhotoNode {0} {1} {2}] Couldn't find Reward({3})", task->OneOffReward);
        row.Require(task->GachaID.empty() || machines.contains(task->GachaID),
                    "[PhotoNode {0} {1} {2}] Couldn't find GachaDef({3})", task->GachaID);
    }
}

void PhotoSpotData::Describe(Columns& columns) {
    columns.Text("id", ID).List("furniture_spot_ids", FurnitureSpotIDs, [](const Json* value) {
        // A missing list is let through, since AfterLoad can fill the spots from the numbered
        // columns. A value of another kind is refused here, before it is read as ids.
        if (value && !value->IsArray()) {
            throw BalancingError("'furniture_spot_ids' is not a list");
        }
        return CellValues::IDs(value);
    });
}

void PhotoSpotData::Order(SortKey& key) const {
    key.Versions(*this).CollatedDescending(ID);
}

// The list column wins: when it is an array, even an empty one, the numbered columns are not read.
void PhotoSpotData::AfterLoad(const Json& row) {
    if (row["furniture_spot_ids"].IsArray()) {
        return;
    }
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        const auto spot = Ombrel::Solvane::Helpers::ToNumber<int>(row[fmt::format("spot_{0}", slot)]);
        // The first slot without a number ends the list, while a negative one is only skipped: 4,
        // -1, 7 and then a gap give 4 and 7, whatever the later slots hold.
        if (!spot) {
            break;
        }
        if (*spot >= 0) {
            FurnitureSpotIDs.push_back(*spot);
        }
    }
}

PhotoSpotBalancingData::PhotoSpotBalancingData() : BalancingTable({"photo_spot", "PhotoSpot"}) {}

PhotoSpotBalancingData::RowPtr PhotoSpotBalancingData::GetPhotoSpot(std::string_view spotID) const {
    return FindFirst(&PhotoSpotData::ID, spotID);
}

void PhotoGradingData::Describe(Columns& columns) {
    columns.Text("id", Id).List("min_percentages", MinimumPercentages, CellValues::Reals);
}

// Places each fraction within the range, keeping the order of the fractions so that the index is
// still the grade. For 100 to 300, the fractions 0.75, 0.5 and 0 give 250, 200 and 100. The cast
// drops the remainder, so half of 0 to 5 is 2.
std::vector<int> PhotoGradingData::GetThresholds(int minScore, int maxScore) const {
    const float start = static_cast<float>(minScore);
    const float range = static_cast<float>(maxScore) - start;
    std::vector<int> thresholds;
    for (const float fraction : MinimumPercentages) {
        thresholds.push_back(static_cast<int>(fraction * range + start));
    }
    return thresholds;
}

PhotoGradingBalancingData::PhotoGradingBalancingData() : BalancingTable({"photo_grading", "PhotoGrading"}) {}

PhotoGradingBalancingData::RowPtr PhotoGradingBalancingData::GetDataByName(std::string_view id) const {
    return LoggingMiss(id.empty() ? nullptr : FindFirst(&PhotoGradingData::Id, id), "No data found for ID {0}", id);
}

void PhotoGradingBalancingData::Validate(Validation& check) const {
    std::set<std::string> seen;
    for (const auto& grading : check.Rows(*this)) {
        const auto row = check.Rules(grading->Id);
        const auto& fractions = grading->MinimumPercentages;
        row.Require(seen.insert(grading->Id).second,
                    "[PhotoGrading {0} {1} {2}] A PhotoGrading with this id already exists");
        // The result guards the two rules inside, as back() and front() are undefined on an empty
        // list. They take the last fraction as the smallest and the first as the largest, so the
        // list has to be authored in descending order, best grade first.
        if (row.Require(!fractions.empty(), "[PhotoGrading {0} {1} {2}] There are no percentages")) {
            row.Require(fractions.back() >= 0,
                        "[PhotoGrading {0} {1} {2}] The smallest percentage can't be less than 0, but was {3}",
                        fractions.back());
            row.Require(fractions.front() <= 1,
                        "[PhotoGrading {0} {1} {2}] The largest percentage can't be more than 1, but was {3}",
                        fractions.front());
        }
    }
}
