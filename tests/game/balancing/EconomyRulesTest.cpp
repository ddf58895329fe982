/*
 * Puts small sets of rows into the economy tables in use and checks what their rules and lookups
 * make of them. The rule cases are table driven: each starts from the baked data, loads its few
 * rows over one table, validates that table against the others and counts the log lines. The
 * second test fills a table through the fixture's Load and checks which row a lookup returns,
 * above all at its borders. Both work on shared tables, so a case must first restore or replace
 * what it relies on.
 */
#include "game/balancing/BalancingTest.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/balancing/economy/WaitingTables.h"
#include "support/BakedBalancing.h"

using namespace Balancing;

namespace {

using EconomyRules = BalancingTest;

// A text and the number of log lines that must contain it, since a rule can report the same row
// more than once.
struct Breach {
    const char* message;
    int times = 1;
};

struct Case {
    const char* table;
    const char* rows;
    // What ValidateData must return. A warning alone leaves it true, as the last case shows.
    bool passes;
    std::vector<Breach> breaches;
};

/// Each case gives one table of the game's data these rows and checks every line that loading and validating them
/// logs: the fixture fails the test on any line that a case does not name.
TEST_F(EconomyRules, EveryBrokenRuleIsNamedWithItsRow) {
    // Lists have dashes between entries and a colon before an amount. The cost 30101:0-999:1 thus
    // gives two findings, an amount of 0 and an unknown item 999, while the reward 1:-1 is
    // malformed and not negative. The three equal rows in gacha_bucket_content are compared in
    // pairs, each with those after it: row 2 logs two duplicates, row 3 one and row 4 none. Row
    // numbers there follow the table's order and not the order written here: the row for bucket
    // nope, written second, is reported as row 0.
    const Case cases[] = {
        {"item",
         R"([{"id": 1, "anx_name": "", "types": [103, 9999], "tags": [9998], "theme_tags": [5],
              "theme_tag_qualities": [77], "cost_id_pc": "nope", "cost_id_sc": "nope2", "min_client_version": "1.13.0"},
             {"id": 2, "anx_name": "p", "types": [102], "tags": [9998], "tag_qualities": [77], "theme_tags": [5, 6],
              "theme_tag_qualities": [78], "min_client_version": "1.13.0"}])",
         false,
         {{"[Item 0 1.13.0 default] Item missing ANXName"},
          {"[Item 0 1.13.0 default] ItemType not found: 9999"},
          {"[Item 0 1.13.0 default, 1: ] Has blueprint Type, but no blueprint data found"},
          {"[Item 1 1.13.0 default] Couldn't find blueprint for blueprint item: (1) "},
          {"[Item 0 1.13.0 default, 1: ] Has a CostIdPC that does not exist in the cost balancing data: nope"},
          {"[Item 0 1.13.0 default, 1: ] Has a CostIdSC that does not exist inthe cost balancing data: nope2"},
          {"[Item 1 1.13.0 default] Item Tag not found: 9998"},
          {"[Item 1 1.13.0 default] Mismatch between Tag and Quality counts: 1 != 0"},
          {"[Item 1 1.13.0 default] Theme tag quality not found: 77"},
          {"[Item 2 1.13.0 default] Couldn't find blueprint for prop: (2) p"},
          {"[Item 2 1.13.0 default] Item Tag not found: 9998"},
          {"[Item 2 1.13.0 default] Item quality not found: 77"},
          {"[Item 2 1.13.0 default] Mismatch between Theme Tag and Theme Quality counts: 2 != 1"},
          {"[Item 2 1.13.0 default] Theme tag quality not found: 78"}}},
        {"item_type",
         R"([{"id": 1}, {"id": 2, "parent_id": 55}])",
         false,
         {{"[ItemType 1 1.13.0 default] Parent item type not found: 55"}}},
        {"item_tag_rating",
         R"([{"rating": 1, "starting_tag_quality": 5, "final_tag_quality": 4, "total_levels": -1}, {"rating": 1}])",
         false,
         {{"[ItemTagRating 1 1.13.0 default] You can't have a negative number of levels"},
          {"[ItemTagRating 1 1.13.0 default] FinalTagQuality should be larger than StartingTagQuality"},
          {"[ItemTagRating 1 1.13.0 default] Rating must be unique"}}},
        {"costs",
         R"([{"cost_id": "a", "cost_items": "5"}, {"cost_id": "b", "cost_items": "30101:0-999:1"}])",
         false,
         {{"Cost a has a malformed item list: 5"},
          {"[Cost 0 1.13.0 default] Malformed item cost string. Must be of format 'X:Y-X:Y': 5"},
          {"[Cost 1 1.13.0 default] Item cost is <= 0: 30101:0"},
          {"[Cost 1 1.13.0 default] Item in cost not found: 999"}}},
        {"reward",
         R"([{"reward_id": "r", "reward_sc": -1, "reward_pc": -2, "reward_cat_xp_currency": -3,
              "reward_breeding_currency": -4, "reward_custom_cat_id": "Nobody", "conversation_id": "nope",
              "reward_items": "1:-1"},
             {"reward_id": "s", "reward_items": "30101:2"}, {"reward_id": "t", "reward_items": "999:0"}])",
         false,
         {{"Reward r has a malformed item list: 1:-1"},
          {"[Reward 0 1.13.0 default] Custom Cat ID not found: Nobody"},
          {"[Reward 0 1.13.0 default] Soft Currency is negative: -1"},
          {"[Reward 0 1.13.0 default] Premium Currency is negative: -2"},
          {"[Reward 0 1.13.0 default r] Cat XP Currency is negative: -3"},
          {"[Reward 0 1.13.0 default r] Breeding Currency is negative: -4"},
          {"[Reward 0 1.13.0 default] Conversation for reward not found: nope"},
          {"[Reward 0 1.13.0 default] Malformed reward item string. Must be of format 'X:Y-X:Y': 1:-1"},
          {"[Reward 2 1.13.0 default] Item in reward not found: 999"},
          {"[Reward 2 1.13.0 default] Item reward amount is <= 0: 999:0"}}},
        {"blueprint",
         R"([{"blueprint_id": 999, "prop_id": 998}])",
         false,
         {{"[Blueprint 0 1.13.0 default] Blueprint Item not found: 999"},
          {"[Blueprint 0 1.13.0 default] Prop Item not found: 998"},
          {"[Blueprint 0 1.13.0 default] Cost not found: "}}},
        {"furniture_spot",
         R"([{"customization_slot_id": 1, "starting_prop_id": 999, "itemtype_id": "7001-x"},
             {"customization_slot_id": 2, "itemtype_id": "102-9999"}, {"customization_slot_id": 3}])",
         false,
         {{"Furniture spot 1 has a malformed type list: 7001-x"},
          {"[FurnitureSpots 0 1.13.0 default] Malformed item types string. Must be of format 'X-Y-Z': 7001-x"},
          {"[FurnitureSpots 0 1.13.0 default] Starting Prop not found: 999"},
          {"[FurnitureSpots 1 1.13.0 default] Item Type not found: 9999"},
          {"[FurnitureSpots 1 1.13.0 default] Spot 2 allows no room item type: 102-9999"}}},
        {"furniture_level_costs",
         R"([{"rarity": 1, "furniture_level": 2, "parts_required": -1, "sc_required": -5},
             {"rarity": 1, "furniture_level": 2}])",
         false,
         {{"[FurnitureLevelCosts 1-2 1.13.0 default] PartsRequired can't be negative"},
          {"[FurnitureLevelCosts 1-2 1.13.0 default] SCRequired can't be negative"},
          {"[FurnitureLevelCosts 1-2 1.13.0 default] Rarity-FurnitureLevel pair must be unique"}}},
        {"gacha_def",
         R"([{"id": "m", "gacha_step": "nope"}])",
         false,
         {{"[GachaDef 0 1.13.0 default] GachaStep not found: nope"}}},
        {"gacha_bucket",
         R"([{"id": "b", "gacha_step_id": "nope"}])",
         false,
         {{"[GachaBucket 0 1.13.0 default] GachaStep ID not found: nope"}}},
        {"gacha_bucket_content",
         R"([{"bucket_id": "stickers_treats_common", "min_quantity": 3, "max_quantity": 1, "item_id": 30101},
             {"bucket_id": "nope", "min_quantity": 1, "max_quantity": 1, "item_id": 999, "cat_custom_id": "Nobody"},
             {"bucket_id": "stickers_treats_common", "bucket_num": 1, "min_quantity": 1, "max_quantity": 1,
              "item_id": 30102},
             {"bucket_id": "stickers_treats_common", "bucket_num": 1, "min_quantity": 1, "max_quantity": 1,
              "item_id": 30102},
             {"bucket_id": "stickers_treats_common", "bucket_num": 1, "min_quantity": 1, "max_quantity": 1,
              "item_id": 30102}])",
         false,
         {{"[GachaBucketContent 0 1.13.0 default] Bucket not found: nope"},
          {"[GachaBucketContent 0 1.13.0 default] Item not found: 999"},
          {"[GachaBucketContent 0 1.13.0 default] CustomCat not found: Nobody"},
          {"[GachaBucketContent 1 1.13.0 default] MinQuantity 3 is > MaxQuantity 1"},
          {"[GachaBucketContent 2 1.13.0 default] Duplicate reward found. 1.0.0-default-stickers_treats_common-30102",
           2},
          {"[GachaBucketContent 3 1.13.0 default] Duplicate reward found. "
           "1.0.0-default-stickers_treats_common-30102"}}},
        {"gacha_token",
         R"([{"item_id": -1, "gacha_defs": "furniture"}, {"item_id": 4011, "gacha_defs": ""},
             {"item_id": 4012, "gacha_defs": "furniture--nope"}])",
         false,
         {{"[GachaToken 0 1.13.0 default] Could not find Item with ID[-1]"},
          {"[GachaToken 1 1.13.0 default] No GachaDefs were provided]"},
          {"[GachaToken 2 1.13.0 default] No GachaDef was found with ID[]"},
          {"[GachaToken 2 1.13.0 default] No GachaDef was found with ID[nope]"}}},
        {"cat_fomo",
         R"([{"custom_cat_id": "Nobody"}])",
         false,
         {{"[CatFOMOBalancingData 0 1.13.0 default] CatFOMO ID not found in CatCustom: Nobody"}}},
        {"daily_login_rewards",
         R"([{"day_id": 1, "reward_id": "node_1_1"}, {"day_id": 2, "reward_id": "node_1_1"},
             {"day_id": 3, "reward_id": ""}, {"day_id": 4, "reward_id": "node_1_1"},
             {"day_id": 5, "reward_id": "node_1_1"}, {"day_id": 6, "reward_id": "node_1_1"},
             {"day_id": 7, "reward_id": "node_1_1"}, {"day_id": 8, "reward_id": "node_1_1", "bonus_reward_id": "x"}])",
         false,
         {{"Can only display full weeks of data, 8 items, 1 excess"},
          {"[DailyLoginRewards 2 1.13.0 default] Reward not found: "},
          {"[DailyLoginRewards 7 1.13.0 default] Reward not found: x"}}},
        // A calendar of part of a week is shown as it is, so it only earns a warning.
        {"daily_login_rewards",
         R"([{"day_id": 1, "reward_id": "node_1_1", "bonus_reward_id": "node_1_2"}])",
         true,
         {{"Can only display full weeks of data, 1 items, 1 excess"}}},
    };
    // Two cases turn on counting. Eight daily_login_rewards are one full week and one day over,
    // but they fail for their unknown rewards and not for the excess, since a single row passes
    // with the same warning. The gacha_token list furniture--nope holds three names with an empty
    // one in the middle, so the empty name and nope are both reported.
    for (const auto& [table, rows, passes, breaches] : cases) {
        // Undoes the table that the previous case replaced, so that references from the next table
        // into it resolve again.
        BakedBalancing::Load();
        BalancingData& tables = BalancingData::InUse();
        // Loading succeeds even where a row is malformed: the cost list 5 is reported once while
        // loading and once more by ValidateData, which is why the costs case expects two different
        // lines for it.
        ASSERT_TRUE(tables.Load(Json::Object{{table, Json::Parse(rows)}})) << table;
        const auto own = std::ranges::find(tables.Data(), std::string_view(table), &BalancingDataBase::SQLTableName);
        // Stops on a table name that matches nothing before the iterator is used.
        ASSERT_NE(own, tables.Data().end()) << table;

        // Only this table is validated. Others that refer to its old rows may no longer fit, and
        // that must not add lines to the case.
        EXPECT_EQ((*own)->ValidateData(tables, {1, 13, 0}, "default"), passes) << table;
        for (const auto& [message, times] : breaches) {
            EXPECT_EQ(Logged(message), times) << message;
        }
    }
}

TEST_F(EconomyRules, LookupsFindTheRowsThatTheirCallersMean) {
    // The first row has no bucket_num and the others no min_client_version. They count as 0 and
    // 1.0.0, which the lookups and IDs below rely on.
    const auto& contents = Load<GachaBucketContentsBalancingData>(R"([
        {"bucket_id": "b1", "item_id": 12, "min_client_version": "1.0.0"},
        {"bucket_id": "b1", "bucket_num": 1, "cat_custom_id": "c7"},
        {"bucket_id": "b1", "bucket_num": 2, "item_id": 12, "cat_custom_id": "c7"}])");
    const auto bucketWithoutNumber = contents.GetItemFromIDAndNum("b1", 0);
    ASSERT_NE(bucketWithoutNumber, nullptr);
    // The ID joins version, A/B version and bucket with the item and the cat, leaving out
    // whichever is not set, so the three rows end in 12, c7 and 12-c7.
    EXPECT_EQ(bucketWithoutNumber->GetUniqueRewardID(), "1.0.0-default-b1-12");
    EXPECT_EQ(contents.GetItemFromIDAndNum("b1", 1)->GetUniqueRewardID(), "1.0.0-default-b1-c7");
    EXPECT_EQ(contents.GetItemFromIDAndNum("b1", 2)->GetUniqueRewardID(), "1.0.0-default-b1-12-c7");

    // The rows are not sorted by population, so a lookup that took the first larger row would give
    // 20 for a limit of 12 instead of 15.
    const auto& steps = Load<PopulationUpgradeCostsBalancingData>(
        R"([{"total_population": 20}, {"total_population": 10}, {"total_population": 15}])");
    // Turns a null step into 0, which no row here has as its population.
    const auto population = [&](const auto& step) { return step ? step->TotalPopulation : 0; };
    // The next step is the smallest population above the limit, and the current step needs an
    // exact match. A limit of 15 gives 20 and 15, 12 gives 15 and none, 20 has nothing above it
    // and finds itself, and 3 gives 10 and none.
    for (const auto& [limit, next, current] : {std::tuple{15, 20, 15}, {12, 15, 0}, {20, 0, 20}, {3, 10, 0}}) {
        EXPECT_EQ(population(steps.GetNextUpgradeCostData(limit)), next) << limit;
        EXPECT_EQ(population(steps.GetCurrentUpgradeCostData(limit)), current) << limit;
    }

    // Energy types are matched by exact spelling: photo in lower case is not found for
    // EnergyType::Photo, while Breeding is found.
    const auto& energies = Load<EnergyDefBalancingData>(R"([{"energy_type": "photo"}, {"energy_type": "Breeding"}])");
    EXPECT_EQ(energies.GetEnergyData(EnergyType::Photo), nullptr);
    ASSERT_NE(energies.GetEnergyData(EnergyType::Breeding), nullptr);
    EXPECT_EQ(energies.GetEnergyData(EnergyType::Breeding)->EnergyType, "Breeding");
}

}  // namespace
