/*
 * Feeds small JSON tables to the balancing data and checks what their lookups give back: how odd
 * cells are parsed, how rows are sorted, what a miss returns and which message it logs. Loading a
 * table again replaces its rows, and a reference from the earlier Load then sees the new ones.
 * Some lookups join several tables, so each test loads the related ones before it asks. Logged is
 * used to count messages, which makes a missing warning fail just as a repeated one does.
 */
#include "game/balancing/BalancingTest.h"
#include "game/balancing/content/BreedingTables.h"
#include "game/balancing/content/CatScoreTables.h"
#include "game/balancing/content/ColourTables.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/EventTables.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/MissionTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/RehomeTables.h"
#include "game/balancing/content/RoomTable.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/GachaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/economy/WaitingTables.h"

using namespace Balancing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

using TableLookups = BalancingTest;

TEST_F(TableLookups, ListsArriveInManyShapes) {
    const auto& items = Load<ItemBalancingData>(R"([
        {"id": 1, "types": 102, "tags": "\"5\"-7", "tag_qualities": [8.5, "9"], "theme_tags": "3-x-5"},
        {"id": 2, "types": true, "tags": ""}])");
    const ItemData& item = *items.GetItemFromID(1);
    EXPECT_THAT(item.ItemTypes, ElementsAre(102));
    // CombinedTags holds the tags followed by the theme tags, duplicates included. The unreadable
    // x becomes 0 and keeps its place, so the entries after it don't shift.
    EXPECT_THAT(item.CombinedTags, ElementsAre(5, 7, 3, 0, 5));
    EXPECT_EQ(Logged("Item 1: Unable to parse x to int, full data 3-x-5"), 1);
    // Qualities match tags by position: tag 5 is first and gets 8.5, read as 8. Tag 3 comes third,
    // past the two qualities given.
    EXPECT_EQ(item.GetTagQuality(5), 8);
    EXPECT_EQ(item.GetTagQuality(3), -1) << "it has no quality";
    EXPECT_THAT(items.GetItemFromID(2)->ItemTypes, IsEmpty());

    // Empty pieces between or after hyphens are dropped, unlike an unreadable piece, which becomes
    // 0.
    EXPECT_THAT(Load<GeneBalancingData>(R"([{"tags": "4--9-"}])").Data()[0]->GeneTags, ElementsAre(4, 9));
    // The single chance column lands in the second of five places, and the rest are filled with 0.
    EXPECT_THAT(Load<BreedingCatRatingBalancingData>(R"([{"chance_of_child_2": 1}])").Data()[0]->ChildRatingChances,
                ElementsAre(0, 1, 0, 0, 0));
    // A -1 is left out without ending the list, and the value of spot_5 doesn't get in.
    EXPECT_THAT(Load<PhotoSpotBalancingData>(R"([{"spot_1": 4, "spot_2": -1, "spot_3": 6, "spot_5": 7}])")
                    .Data()[0]
                    ->FurnitureSpotIDs,
                ElementsAre(4, 6));
}

TEST_F(TableLookups, TheTypeTreeSurvivesCyclesAndMissingParents) {
    // Types 1 and 2 are each other's parent, and 3 points to a parent without a row. Any walk up
    // the tree has to end in both cases.
    const auto& types = Load<ItemTypeBalancingData>(R"([{"id": 101}, {"id": 102, "parent_id": 101},
        {"id": 103, "parent_id": 101}, {"id": 1, "parent_id": 2}, {"id": 2, "parent_id": 1}, {"id": 3, "parent_id": 99},
        {"id": 1101, "parent_id": 106}, {"id": 7, "parent_id": 1101}])");
    EXPECT_TRUE(types.IsChildOfType(1, 2));
    // Climbing from 1 only goes round between 1 and 2, so this has to stop with false instead of
    // searching for 101 forever.
    EXPECT_FALSE(types.IsChildOfType(1, 101));
    EXPECT_FALSE(types.IsChildOfType(3, 101));
    // A type counts as a child of itself, even when it has no row.
    EXPECT_TRUE(types.IsChildOfType(555, 555));
    EXPECT_THAT(Column(types.GetAllTags(), &ItemTypeData::ID), ElementsAre(7));
    // -1 isn't a parent that can be asked for here, although GetAllTagsOfType(-1) does give the
    // root 101.
    EXPECT_THAT(types.GetItemTypesWithParent(-1), IsEmpty());
    EXPECT_THAT(Column(types.GetAllTagsOfType(-1), &ItemTypeData::ID), ElementsAre(101));

    const auto& items =
        Load<ItemBalancingData>(R"([{"id": 5, "types": 102}, {"id": 6, "types": 103}, {"id": 7, "types": 1}])");
    const auto blueprint = Load<BlueprintBalancingData>(R"([{"blueprint_id": 6, "prop_id": 5}])").Data()[0];
    // The prop and its blueprint item lead to the same row, and item 7, which is neither, leads to
    // none.
    EXPECT_THAT(Column(items.Data(), &ItemData::GetBlueprintData), ElementsAre(blueprint, blueprint, nullptr));
    // Types 102 and 103 both sit under 101, so asking for the parent finds the items of its
    // children.
    EXPECT_THAT(items.GetItemIDsOfType(101), ElementsAre(5, 6));
    EXPECT_FALSE(items.GetItemFromID(7)->GetPropAndBlueprintData()) << "not furniture";

    const auto& spots = Load<FurnitureSpotsBalancingData>(R"([{"customization_slot_id": 1, "itemtype_id": 102},
        {"customization_slot_id": 2, "itemtype_id": "101"}, {"customization_slot_id": 3, "itemtype_id": "102-x"},
        {"customization_slot_id": 4}])");
    // Item 5 has type 102. Spot 2 accepts 101, the parent, but that isn't enough: a spot has to
    // name the type itself. The malformed list of spot 3 accepts nothing, not even the 102 it
    // starts with.
    EXPECT_THAT(Column(spots.GetFurnitureSpotsForItem(items.Data()[0].get()), &FurnitureSpotData::ID), ElementsAre(1));
    EXPECT_EQ(Logged("malformed type list"), 1);
    EXPECT_EQ(spots.GetSpaceAllowedTypes(1), std::vector{102});
    EXPECT_EQ(spots.GetSpaceAllowedTypes(4), std::vector<int>()) << "a spot that accepts nothing";
    EXPECT_EQ(spots.GetSpaceAllowedTypes(9), std::nullopt) << "no such spot";

    // The reference taken at the start is asked again, so a tree kept from the earlier rows would
    // not know type 8.
    Load<ItemTypeBalancingData>(R"([{"id": 101}, {"id": 8, "parent_id": 101}])");
    EXPECT_TRUE(types.IsChildOfType(8, 101)) << "the tree of the latest rows";
}

TEST_F(TableLookups, AMalformedCostIsEmptyButNeverFree) {
    const auto& costs = Load<CostsBalancingData>(R"([{"cost_id": "bad", "cost_items": "5:2-7"},
        {"cost_id": "good", "cost_sc": 0, "cost_pc": 20, "cost_items": "5:2-5:3-9:1:4"}])");
    // One entry without a quantity voids the whole list, the valid 5:2 included. The cost is then
    // refused rather than treated as zero, so a typo in the data can't give anything away.
    EXPECT_THAT(costs.GetCostData("bad")->GetItemCostsList(), IsEmpty());
    EXPECT_FALSE(costs.GetCostData("bad")->IsPayable());
    EXPECT_EQ(Logged("malformed item list: 5:2-7"), 1);

    const CostData& good = *costs.GetCostData("good");
    EXPECT_TRUE(good.IsPayable());
    // Quantities of the same item add up, 2 + 3 = 5, and the third part of 9:1:4 is ignored. A
    // currency amount of 0 gets no entry in the currency dictionary.
    EXPECT_THAT(good.GetItemCostsDict(), ElementsAre(Pair(5, 5), Pair(9, 1)));
    EXPECT_THAT(good.GetCurrencyCostsDict(), ElementsAre(Pair(CurrencyType::Premium, 20)));

    RewardData reward;
    reward.Init(0, 10, 0, 0, good.GetItemCostsList(), "", 0, 0);
    // The list, unlike the dictionary, keeps the two entries for item 5 apart and in their order.
    EXPECT_EQ(reward.ToString(), "PC:10,Items:5:2-5:3-9:1");
}

TEST_F(TableLookups, ASkipCostsTheFirstMilestoneThatCoversTheWholeSecondsLeft) {
    EXPECT_EQ(Load<SkipTimerBalancingData>("[]").GetSkipTimerForGivenTime(10), nullptr);
    const auto& skips = Load<SkipTimerBalancingData>(
        R"([{"seconds_milestone": 3600}, {"seconds_milestone": 60}, {"seconds_milestone": 300}])");
    // The rows arrive unsorted and are searched as 60, 300, 3600. The fraction is dropped first,
    // so 60.9 still fits 60, while 61 moves on to 300. A negative time takes the first milestone,
    // and one beyond the last takes the last.
    for (const auto& [seconds, milestone] : {std::pair{-1.0, 60}, {60.9, 60}, {61, 300}, {301, 3600}, {5000, 3600}}) {
        EXPECT_EQ(skips.GetSkipTimerForGivenTime(seconds)->SecondsMilestone, milestone) << seconds;
    }
}

TEST_F(TableLookups, GradesArePlacedInSinglePrecisionAndAbsurdOnesAreSkipped) {
    const auto& gradings = Load<PhotoGradingBalancingData>(R"([{"id": "g", "min_percentages": "0.9-0.6-0.3-0"}])");
    // Each threshold is the minimum plus a share of the span: 100 + 0.9 * 400 = 460, down to the
    // minimum itself at 0.
    EXPECT_THAT(gradings.GetDataByName("g")->GetThresholds(100, 500), ElementsAre(460, 340, 220, 100));

    // In grade_xp the number before the colon is the place in the list, so the entries may come in
    // any order.
    const auto& tasks = Load<PhotoNodeBalancingData>(R"([{"id": "n", "visible_tags": "12:0.5-7", "tag_score": 9,
        "grade_xp": "1:20-0:50-3:5-2000000000:1-4-x:1"}])");
    const PhotoNodeData& task = *tasks.GetDataByName("n");
    EXPECT_THAT(task.VisibleTags, ElementsAre(12, 7));
    // Place 2 is never named and is filled with 0. The huge index is skipped, so it can't blow up
    // the size of the list, and the entry without a value and the one with an unreadable index
    // leave no trace.
    EXPECT_THAT(task.GradeXpRewards, ElementsAre(50, 20, 0, 5));
    EXPECT_EQ(task.ToDict()["tag_score"], 9);
}

TEST_F(TableLookups, PlayerLevelsGiveFollowersTiersAndUnlocks) {
    using Levels = UserXPRequiredBalancingData;
    // Cat capacity comes from this table, not from the level rows. Of two rows for the same level
    // the larger population, 10, counts.
    Load<PopulationUpgradeCostsBalancingData>(
        R"([{"total_population": 10, "min_user_level": 3}, {"total_population": 8, "min_user_level": 3}])");
    const auto& levels = Load<Levels>(R"([{"user_level": 1, "xp_required": 0},
        {"user_level": 2, "followers_required": 100, "milestone_type": 1},
        {"user_level": 3, "xp_required": 150, "milestone_type": 2, "max_cat_level": 4},
        {"user_level": 4, "xp_required": 200, "milestone_type": 1}])");
    // The requirements add up: 0, then 100, then 250, then 450. Level 2 gives its number as
    // followers_required, which serves as well as xp_required. Levels outside the table take the
    // nearest end.
    for (const auto& [level, followers] : {std::pair{0, 0}, {1, 0}, {3, 250}, {9, 450}}) {
        EXPECT_EQ(levels.ConvertLevelToTotalFollowers(level), followers);
    }
    // 120 followers pay the 100 for level 2 and leave 20 towards level 3.
    EXPECT_EQ(levels.ConvertTotalFollowersToLevel(120), (Levels::LevelProgress{2, 20}));
    // 450 reaches the last level, where no next one is left to measure progress against, and both
    // values are -1.
    EXPECT_EQ(levels.ConvertTotalFollowersToLevel(450), (Levels::LevelProgress{-1, -1}));
    EXPECT_EQ(levels.GetUserTier(4), (Levels::UserTier{2, 2}));
    // The milestone of type 2 at level 3 closes the first tier and opens the second, so level 3
    // belongs to both ranges. The type 1 milestones only mark steps within a tier.
    EXPECT_THAT(levels.TierMinMaxLevels(), ElementsAre(Levels::TierLevels{1, 3}, Levels::TierLevels{3, 4}));

    const auto unlocks = levels.GetUnlocksAtLevel(3, 1).value();
    // -1 marks a limit that has no value to report, here the furniture level that the row leaves
    // out.
    EXPECT_EQ(std::tuple(unlocks.CatCapacity, unlocks.MaxCatLevel, unlocks.MaxFurnitureLevel), std::tuple(10, 4, -1));
    EXPECT_EQ(levels.GetUnlocksAtLevel(4, 2)->CatCapacity, 10) << "a jump over the step's level still brings it";
    EXPECT_EQ(levels.GetUnlocksAtLevel(4, 3)->CatCapacity, -1) << "reached already";
    EXPECT_EQ(levels.GetUnlocksAtLevel(4, 4)->CatCapacity, -1);

    // Emptying the table must also empty the lookups built from it, or the old levels would still
    // answer.
    Load<Levels>("[]");
    EXPECT_EQ(levels.GetDataForLevel(1), nullptr);
    EXPECT_THAT(levels.LevelToTotalFollowersLookup(), IsEmpty());
}

TEST_F(TableLookups, ASkillFallsBackToTheLevelBelow) {
    const auto& skills = Load<SkillBalancingData>(
        R"([{"id": "s", "level": 4}, {"id": "s", "level": 2, "data_02": "0.53"}, {"id": "s", "level": 1}])");
    // Level 3 has no row, so level 2 answers. The percentage is cut, not rounded: 0.53 times 100
    // lands just under 53 in floating point and shows as 52.
    EXPECT_EQ(skills.GetSkillData("s", 3)->ProcessTextReplacements("+[DATA_02_PERCENT]%"), "+52%");
    // A negative level is not handled like 0: -5 finds the row of level 1, and 0 finds nothing.
    EXPECT_EQ(skills.GetSkillData("s", -5)->Level, 1);
    EXPECT_EQ(skills.GetSkillData("s", 0), nullptr);
}

TEST_F(TableLookups, CellsAndNamesAreDecoded) {
    const auto& cats = Load<CatCustomBalancingData>(
        R"([{"id": "a", "sex": "MALE", "genes": "{`eyes`:3-`body`:40}"}, {"id": "b", "sex": 1}, {"id": "c"}])");
    // In these cells a backtick stands for a quotation mark and a hyphen for the comma between
    // entries.
    EXPECT_EQ(cats.GetData("a")->Genes, R"({"eyes":3,"body":40})");
    // The sex may be a name or a number, and a row without one gets None.
    EXPECT_THAT(Column(cats.Data(), &CatCustomData::Sex), ElementsAre(CatSex::Male, CatSex::Female, CatSex::None));

    const auto& photos = Load<NPCEventPhotoBalancingData>(R"([{"photo_data": "{`x`:-1~`y`:2}"}, {}])");
    // This table separates entries with a tilde, so the hyphen stays free to be the minus sign of
    // -1.
    EXPECT_EQ(photos.Data()[0]->PhotoData, R"({"x":-1,"y":2})");

    const auto& objectives = Load<ObjectiveBalancingData>(
        R"([{"objective_type": "event", "objective_subtype": "NONE", "objective_value_1": 3}])");
    EXPECT_EQ(objectives.Data()[0]->ObjectiveType, ObjectiveType::events);
    // The value arrives as a number and is kept as text.
    EXPECT_EQ(objectives.Data()[0]->ObjectiveValue1, "3");
    EXPECT_EQ(Logged("NONE not a valid Objective Subtype"), 1);

    EXPECT_EQ(Load<GeneTypeBalancingData>(R"([{"name": "personality"}])").Data()[0]->GetGeneType(), GeneType::Body);

    const auto& tokens = Load<GachaTokenBalancingData>(R"([{"item_id": 1, "gacha_defs": "m1-m2"}])");
    // The token holds both pulls, but it is indexed under the first machine only, so asking for m2
    // finds nothing.
    EXPECT_EQ(tokens.GetTokensForGacha("m1").at(0)->GachaDefPulls.size(), 2u);
    EXPECT_THAT(tokens.GetTokensForGacha("m2"), IsEmpty());
}

TEST_F(TableLookups, ADuplicateKeyFindsItsFirstRowAndAReloadForgetsDroppedRows) {
    const auto& nodes = Load<SagaMapNodeBalancingData>(R"([{"id": "a", "order_id": 2, "arc_node_id": 2},
        {"id": "a", "order_id": 1, "arc_node_id": 1}, {"id": "b", "order_id": 1, "arc_node_id": 3}])");
    // First means first after sorting, not first in the text: the rows are ordered by order_id, so
    // the second row of a wins.
    EXPECT_EQ(nodes.GetDataByName("a")->OrderID, 1);
    // Both a and b have order_id 1, and the lower arc_node_id puts a ahead.
    EXPECT_EQ(nodes.GetDataByOrderID(1)->Id, "a");
    EXPECT_EQ(nodes.GetDataByName(""), nullptr);

    const auto& tasks =
        Load<PhotoNodeBalancingData>(R"([{"id": "n", "min_score": 1}, {"id": "n", "min_score": 2}, {"min_score": 3}])");
    // These rows keep the order of the text, so the first one written answers.
    EXPECT_EQ(tasks.GetDataByName("n")->MinScore, 1);
    EXPECT_EQ(tasks.GetDataByName(""), nullptr) << "a row without an id is no row of the empty id";
    EXPECT_EQ(Load<PhotoGradingBalancingData>(R"([{"min_percentages": "1-0"}])").GetDataByName(""), nullptr);
    EXPECT_EQ(Load<CatTagQualityDistributionBalancingData>("[{}]").GetDistributionData(""), nullptr);
    EXPECT_EQ(Logged("No data found for ID "), 2);
    EXPECT_EQ(Logged("Cannot find TagQualityDistributionData with ID "), 1);
    const auto& missions = Load<MissionBalancingData>(
        R"([{"mission_id": "m", "objective_count": 3}, {"mission_id": "m", "objective_count": 4}])");
    EXPECT_EQ(missions.GetMission("m")->ObjectiveCount, 3);

    const auto& cats = Load<CatCustomBalancingData>(R"([{"id": "a"}, {"id": "b"}])");
    // Looking a up before the reload gives any index the chance to be built, so one kept from the
    // old rows would be caught below.
    ASSERT_NE(cats.GetData("a"), nullptr);
    Load<CatCustomBalancingData>(R"([{"id": "b"}])");
    EXPECT_EQ(cats.GetData("a"), nullptr);
    EXPECT_EQ(Logged("No data found for ID a"), 1);
}

TEST_F(TableLookups, ALookupThatMissesSaysWhatItLookedFor) {
    // Each function loads its table, does one lookup and returns true when the outcome is as
    // expected. They run only in the loop, so each message is logged just before it is counted.
    const std::pair<std::function<bool()>, std::string_view> misses[] = {
        {[] { return !Load<CatCustomBalancingData>(R"([{"id": "a", "name": "Tom"}])").GetDataByName("Tim"); },
         "No data found for cat name: Tim"},
        {[] { return !Load<CatGuestBalancingData>(R"([{"custom_cat_id": "a"}])").GetData("b"); },
         "No data found for ID b"},
        {[] { return !Load<MissionBalancingData>(R"([{"mission_id": "m"}])").GetMission("n"); },
         "No mission data found for ID n"},
        {[] { return Load<EventBalancingData>(R"([{"event_id": "e"}])").GetEventData("f").empty(); },
         "Cannot find Event data for ID: f"},
        {[] { return !Load<RoomBalancingData>(R"([{"room_id": 1}])").GetRoomFromID(2); },
         "[RoomBalancingData] Missing room with id: 2"},
        {[] { return !Load<SkillBalancingData>(R"([{"id": "s", "level": 1}])").GetSkillData("s", 0); },
         "Cannot find Skill for s, Level 0"},
        {[] { return Load<SkillBalancingData>(R"([{"id": "s", "level": 1}])").GetSkillData("s", 3)->Level == 1; },
         "Cannot find Skill for s, Level 3, using Skill for Level 1 instead"},
    };
    for (const auto& [missed, message] : misses) {
        EXPECT_TRUE(missed()) << message;
        // The last case does find a row, of a lower level, and still has to log that it made do
        // with it.
        EXPECT_EQ(Logged(message), 1) << message;
    }
}

TEST_F(TableLookups, OnlyTheMainSagaIsNumbered) {
    const auto& chapters = Load<ChapterBalancingData>(
        R"([{"saga_arc_id": 2}, {"saga_arc_id": -2}, {"saga_arc_id": 1}, {"saga_arc_id": 0}])");
    // The rows are sorted by arc to -2, 0, 1, 2. Arcs below 1 get the index -1, and numbering from
    // 0 starts with arc 1.
    EXPECT_THAT(Column(chapters.Data(), &ChapterData::ChapterIndex), ElementsAre(-1, -1, 0, 1));

    const auto& nodes = Load<SagaMapNodeBalancingData>(
        R"([{"id": "event", "arc_id": -3}, {"id": "first", "order_id": 0, "arc_id": 0}])");
    EXPECT_EQ(nodes.GetDataByOrderID(0)->Id, "first");
    // The event node has no order_id, and asking for -1 must not turn it up.
    EXPECT_EQ(nodes.GetDataByOrderID(-1), nullptr);
    EXPECT_EQ(Logged("No data found for Order ID -1"), 1);
}

TEST_F(TableLookups, EachTableListsItsRowsInTheOrderItsReadersWalk) {
    const auto joined = [](const auto& values) { return fmt::format("{}", fmt::join(values, " ")); };
    // Each case pairs a function that loads rows out of order and prints one column with the order
    // expected of it.
    const std::pair<std::function<std::string()>, std::string_view> cases[] = {
        {[&] {
             // Rehome rewards ascend by gene rarity.
             return joined(
                 Column(Load<RehomeRewardsBalancingData>(
                            R"([{"total_gene_rarity": 9}, {"total_gene_rarity": 4}, {"total_gene_rarity": 6}])")
                            .Data(),
                        &RehomeRewardsData::TotalGeneRarity));
         },
         "4 6 9"},
        {[&] {
             // The improved table runs the other way, with the highest rating first.
             return joined(Column(Load<RehomeRewardsImprovedBalancingData>(
                                      R"([{"cat_rating": 1}, {"cat_rating": 3}, {"cat_rating": 2}])")
                                      .Data(),
                                  &RehomeRewardsImprovedData::CatRating));
         },
         "3 2 1"},
        {[&] {
             // Primary colours come first, in order of their ids. Colour 7 doesn't say what it is
             // and counts as primary, which puts it ahead of 5.
             return joined(Column(
                 Load<ColourBalancingData>(R"([{"id": 5, "primary": false}, {"id": 7}, {"id": 2, "primary": true}])")
                     .Data(),
                 &ColourData::ID));
         },
         "2 7 5"},
        {[&] {
             // Among the secondary colours the index decides, not the id: 1, 2, 3 belong to 2, 4,
             // 1. Colour 3 has the lowest index but is primary by default, so it is left out.
             return joined(Column(Load<ColourBalancingData>(R"([{"id": 1, "primary": false, "index": 3},
                 {"id": 2, "primary": false, "index": 1}, {"id": 3, "index": 0}, {"id": 4, "primary": false, "index": 2}])")
                                      .GetColours(false, true),
                                  &ColourData::ID));
         },
         "2 4 1"},
        {[&] {
             // The only table whose rows of different versions interleave.
             return joined(Column(Load<BreedingCatRatingBalancingData>(R"([
                 {"lower_parent_rating": 2, "higher_parent_rating": 3, "min_client_version": "1.5.0"},
                 {"lower_parent_rating": 1, "higher_parent_rating": 4, "min_client_version": "1.0.0"}])")
                                      .Data(),
                                  &BreedingCatRatingData::LowerParentRating));
         },
         "1 2"},
        {[&] {
             // Sorted by lower and then upper parent rarity. Of the two rows for 1 to 3, the one
             // that takes the lesser parent's gene goes first, and the other has no weight and
             // prints 0.
             return joined(Column(Load<GeneRarityWeightsBalancingData>(R"([
                 {"min_parent_rarity": 1, "max_parent_rarity": 3}, {"min_parent_rarity": 1, "max_parent_rarity": 3,
                 "take_min_parent_gene": true, "weight": 7}, {"min_parent_rarity": 1, "max_parent_rarity": 2, "weight": 2},
                 {"min_parent_rarity": 0, "max_parent_rarity": 5, "weight": 1}])")
                                      .Data(),
                                  &GeneRarityWeightData::Weight));
         },
         "1 2 7 0"},
        {[&] {
             const auto& steps = Load<ConvoInPersonBalancingData>(R"([{"conversation_id": "a", "step_id": 3},
                 {"conversation_id": "b", "step_id": 1}, {"conversation_id": "a", "step_id": 1},
                 {"conversation_id": "a", "step_id": 2}])");
             // Three results are joined without a gap: the ids "a a a b", the steps "1 2 3 1" and
             // the count "0". The count is 0 because conversation ids are case-sensitive.
             return joined(Column(steps.Data(), &ConvoInPersonData::ConversationID)) +
                    joined(Column(steps.Data(), &ConvoInPersonData::StepID)) +
                    std::to_string(steps.GetDataFromConversationID("A").size());
         },
         "a a a b1 2 3 10"},
        {[&] {
             // Photos descend by character id.
             return joined(Column(
                 Load<NPCEventPhotoBalancingData>(R"([{"character_id": 3}, {"character_id": 7}, {"character_id": 5}])")
                     .Data(),
                 &NPCEventPhotoData::CharacterID));
         },
         "7 5 3"},
        {[&] {
             // An event may have several rows; they are returned together, without the row of B
             // between them.
             return joined(Column(Load<EventBalancingData>(R"([{"event_id": "A", "prompt_id": "1"},
                 {"event_id": "B", "prompt_id": "2"}, {"event_id": "A", "prompt_id": "3"}])")
                                      .GetEventData("A"),
                                  &EventData::PromptID));
         },
         "1 3"},
        {[&] {
             // Ids sort by character code, so a capital B comes before a small a.
             return joined(
                 Column(Load<MissionBalancingData>(R"([{"mission_id": "b"}, {"mission_id": "a"}, {"mission_id": "B"}])")
                            .Data(),
                        &MissionData::MissionID));
         },
         "B a b"},
    };
    for (const auto& [order, expected] : cases) EXPECT_EQ(order(), expected);
}

TEST_F(TableLookups, ARowThatLeavesAColumnOutHandsTheServerItsDefault) {
    // The server pays from the exported rows, so each default must be written out, not only held.
    const auto exported = [](const auto& table) { return table.Data().at(0)->ToDict().Dump(); };
    EXPECT_EQ(exported(Load<RehomeRewardsImprovedBalancingData>("[{}]")),
              R"({"cat_rating":1,"cat_xp_percent":0.333,"cat_xp_base":10,"gacha_id":""})");
    EXPECT_EQ(exported(Load<RehomeRewardsBalancingData>(R"([{"total_gene_rarity": 6}])")),
              R"({"total_gene_rarity":6,"rehome_reward_sc":-1,"rehome_reward_user_xp":-1})");
    // Single chance columns are gathered into a list of five, whereas a list given outright, as in
    // the next check, keeps its own length of two.
    EXPECT_EQ(
        exported(Load<BreedingCatRatingBalancingData>(R"([{"higher_parent_rating": 2, "chance_of_child_2": 1}])")),
        R"({"lower_parent_rating":0,"higher_parent_rating":2,"child_rating_chances":[0,1,0,0,0]})");
    EXPECT_EQ(exported(Load<BreedingCatRatingBalancingData>(R"([{"child_rating_chances": [0.5, 0.5]}])")),
              R"({"lower_parent_rating":0,"higher_parent_rating":0,"child_rating_chances":[0.5,0.5]})");
    // The empty row stands for the ratings 0 and 0, so it must not answer for 3 and 0.
    EXPECT_EQ(Load<BreedingCatRatingBalancingData>("[{}]").GetUsingRatings(3, 0), nullptr);
    EXPECT_EQ(Logged("No data found for ratings 3-0"), 1);
    // The data columns left out are exported as null and not as a number, so the reader can tell
    // them from a real 0.
    EXPECT_EQ(exported(Load<BreedingModifierBalancingData>(R"([{"item_id": 2001, "data_02": 3}])")),
              R"({"item_id":2001,"target":"","description":"","data_01":null,"data_02":3,"data_03":null,)"
              R"("strength_tier":null})");
    EXPECT_EQ(exported(Load<MissionBalancingData>(R"([{"mission_id": "m"}])")),
              R"({"mission_id":"m","reward_id":"","daily_reset_time":-1,"weekly_reset_time":-1,"objective_count":8})");
    // The default background is the text "-1", while the pose and character ids default to the
    // number -1.
    EXPECT_EQ(exported(Load<ConvoInPersonBalancingData>("[{}]")),
              R"({"conversation_id":"","step_id":-1,"reward_id":"","background":"-1","sound_id":"",)"
              R"("left_pose_id":-1,"left_character_id":-1,"left_string_id":"","right_pose_id":-1,)"
              R"("right_character_id":-1,"right_string_id":""})");
    // Fractional tags are rounded with halves going to the even number, so 9.5 becomes 10 and 8.5
    // becomes 8. The premium breeding cost defaults to 0, while the coin cost defaults to -1.
    EXPECT_EQ(
        exported(Load<GeneBalancingData>(R"([{"id": 1, "tags": [4, 9.5, 8.5]}])")),
        R"({"id":1,"type":-1,"category":"","sub_category":"","rarity":-1,"min_user_level_for_mutation":-1,)"
        R"("is_exclusive_gene":false,"mutation_selection_weight":-1,"sub_category_weight":-1,)"
        R"("breeding_cost_sc":-1,"breeding_cost_pc":0,"rehome_reward_sc":-1,"rehome_reward_user_xp":-1,)"
        R"("breeding_reward_user_xp":-1,"gene_custom_cat_preview_id":"","tags":[4,10,8],"gene_level":1,"weight":1})");
}

}  // namespace
