/*
 * Feeds small JSON and CSV texts to the balancing tables and settings and compares the rows,
 * reports and log lines that come out. Rows loaded through the fixture land in the set that
 * BalancingData::InUse() returns, so a second load in a test refills the table whose reference it
 * already holds. The CSV table tests fill a BalancingData of their own, and the settings tests
 * fill settings objects directly.
 */
#include "game/balancing/BalancingTest.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/ItemTagTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/economy/WaitingTables.h"
#include "game/balancing/settings/BalancingSettings.h"

using namespace Balancing;
using testing::ElementsAre;

namespace {

using TableMechanism = BalancingTest;
using Settings = BalancingTest;

// 1000000 is 1.0.0 and 1004000 is 1.4.0; both spellings are accepted. Rows without a "version"
// belong to the default group.
constexpr auto VersionedCosts = R"([
    {"cost_id": "a", "min_client_version": 1000000, "version": "B"},
    {"cost_id": "b", "min_client_version": "1.0.0"},
    {"cost_id": "c", "min_client_version": 1004000},
    {"cost_id": "d", "min_client_version": "1.4.0", "version": "A"},
    {"cost_id": "e", "min_client_version": "2.0.0"}])";

// A number for a text gives "", a text for a number gives 0, and 2.5 for a whole number gives 2.
// Fields left out get the load's defaults, hence 0 for reward_sc where the constructor sets -1.
TEST_F(TableMechanism, AMissingOrMistypedValueTakesTheLoadDefaultNotTheConstructors) {
    const auto& rewards = Load<RewardsBalancingData>(R"([{"reward_id": 5, "reward_pc": "7", "reward_xp": 2.5}])");
    const RewardData& reward = *rewards.Data().at(0);
    EXPECT_EQ(reward.GetDict().Dump(),
              R"({"reward_id":"","reward_custom_cat_id":"","reward_sc":0,"reward_pc":0,"reward_cat_xp_currency":0,)"
              R"("reward_breeding_currency":0,"reward_xp":2,"reward_items":"","conversation_id":"",)"
              R"("reward_photo_energy":0,"min_client_version":1000000,"version":"default"})");
    EXPECT_EQ(RewardData().RewardSC, -1);
}

TEST_F(TableMechanism, RowsSortByVersionAsTextAndThenByTheirOwnKey) {
    // As text "1.10.0" comes before "1.9.0", because '1' sorts before '9'. The two rows without a
    // version take 1.0.0 and precede both.
    const auto& costs = Load<CostsBalancingData>(R"([{"cost_id": "nine", "min_client_version": "1.9.0"},
        {"cost_id": "ten", "min_client_version": "1.10.0"}, {"cost_id": "a"}, {"cost_id": "B"}])");
    EXPECT_THAT(Column(costs.Data(), &CostData::CostID), ElementsAre("B", "a", "ten", "nine"));

    // Spots run downwards with case ignored: by character code "B" would come last, after "a".
    const auto& spots = Load<PhotoSpotBalancingData>(R"([{"id": "a"}, {"id": "B"}, {"id": "ab"}, {"id": "c"}])");
    EXPECT_THAT(Column(spots.Data(), &PhotoSpotData::ID), ElementsAre("c", "B", "ab", "a"));

    const auto& qualities = Load<ItemTagQualityBalancingData>(R"([{"id": -2}, {"id": 300}, {"id": 1}])");
    EXPECT_THAT(Column(qualities.Data(), &ItemTagQualityData::ID), ElementsAre(300, 1, -2));
}

TEST_F(TableMechanism, AReloadReplacesTheIndexWhileHeldRowsStayValid) {
    // Of two rows with one key the lookup returns the first, hence the 1 below.
    const auto& costs = Load<CostsBalancingData>(R"([{"cost_id": "a", "cost_sc": 1}, {"cost_id": "a", "cost_sc": 2}])");
    const auto held = costs.GetCostData("a");
    // The reference costs still names the same table, so its lookups show the new rows while held
    // reads the old one.
    Load<CostsBalancingData>(R"([{"cost_id": "b"}])");
    EXPECT_EQ(held->CostSC, 1);
    EXPECT_EQ(costs.GetCostData("a"), nullptr);
    EXPECT_NE(costs.GetCostData("b"), nullptr);
}

TEST_F(TableMechanism, ABadRowLeavesItsTableAsItWasAndTheOthersLoad) {
    const auto& costs = Load<CostsBalancingData>(R"([{"cost_id": "old"}])");
    // The 7 is no object, so the costs table is refused as a whole, its good row "new" included.
    // Load returns false but still goes on to the other tables.
    EXPECT_FALSE(BalancingData::InUse().Load(Json::Parse(R"({"costs": [{"cost_id": "new"}, 7],
        "photo_node": [{"visible_tags": "1-x"}], "photo_spot": [{"id": "later"}]})")));
    EXPECT_THAT(Column(costs.Data(), &CostData::CostID), ElementsAre("old"));
    EXPECT_NE(BalancingData::InUse().Get<PhotoSpotBalancingData>().GetPhotoSpot("later"), nullptr);
    EXPECT_EQ(Logged("Unable to load table costs"), 1);
    EXPECT_EQ(Logged("Unable to parse x as int"), 1);
}

TEST_F(TableMechanism, AClientGetsTheNewestRowsOfItsGroupOrElseTheDefaultOnes) {
    const auto& costs = Load<CostsBalancingData>(VersionedCosts);
    const auto ids = [&](Version version, std::string_view group) {
        return Column(costs.GetDataForVersions(version, group), &CostData::CostID);
    };
    // At 1.5.0 the newest minimum reached is 1.4.0, with "d" for A and "c" as default. B has no
    // row at that version, so it gets "c" and not its own older "a".
    EXPECT_THAT(ids({1, 5, 0}, "A"), ElementsAre("d"));
    EXPECT_THAT(ids({1, 5, 0}, "B"), ElementsAre("c"));
    // A version without a third part ranks below the same one with .0, so 1.4 does not reach 1.4.0
    // and B finds its own row at 1.0.0.
    EXPECT_THAT(ids({1, 4}, "B"), ElementsAre("a"));
    EXPECT_THAT(ids({0, 9, 0}, "default"), ElementsAre());

    // Culling drops the 1.0.0 rows, which 1.4.0 supersedes, but keeps "e", whose version is still
    // to come. Deleting group A then takes "d".
    BalancingData::InUse().CullDataForVersion({1, 5, 0});
    BalancingData::InUse().DeleteBalancingABVersion("A");
    EXPECT_THAT(Column(costs.Data(), &CostData::CostID), ElementsAre("c", "e"));
}

TEST_F(TableMechanism, ReportsGroupTheTablesByVersion) {
    EXPECT_EQ(BalancingData::InUse().GetNonDefaultABVersionSheets(), "Only 'default' versions found");
    Load<CostsBalancingData>(VersionedCosts);
    Load<CharacterBalancingData>(R"([{"id": 1}])");
    EXPECT_EQ(BalancingData::InUse().GetLowestVersionPerSheet(),
              "1.0.0:\n" + std::string(37, '-') + "\nCharacters\nCosts\n\n");
    EXPECT_THAT(BalancingData::InUse().GetNonDefaultABVersionSheets(), testing::StartsWith("A:\n---"));
}

TEST_F(TableMechanism, AClassThatIsNoTableIsNamedInFull) {
    EXPECT_THROW(BalancingData::InUse().GetDataOfType(typeid(CostData)), std::logic_error);
    EXPECT_EQ(Logged("Couldn't find balancing data of type: Balancing::CostData"), 1);
}

TEST_F(TableMechanism, ACSVFileReplacesOnlyTheRowsOfItsOwnVersions) {
    BalancingData tables;
    // The lines of a file give table, group and version, then column names, then types. Mixed line
    // endings are accepted, and columns without a type are passed over.
    constexpr auto Columns = "\r\ncost_id,cost_sc,,notes\nstring,int,,\n";
    tables.ImportFromCSV("a", std::string("Costs,default,1.0.0") + Columns + "gone,1", false);
    tables.ImportFromCSV("b", std::string("Costs,test,1.0.0") + Columns + "tested,2", false);
    // Group and version match the first file, so "gone" is replaced while "tested" stays. The
    // empty cost of "x" gives -1, and the blank line ends the reading before "unread".
    tables.ImportFromCSV("c", std::string("Costs,default,1.0.0") + Columns + "x,\ny,3,,a note\n\nunread,4", false);
    tables.ImportFromCSV("d", "Characters,test,1.0.0\nid\nint\n1", false);

    const auto& costs = tables.Get<CostsBalancingData>().Data();
    EXPECT_THAT(Column(costs, &CostData::CostID), ElementsAre("x", "y", "tested"));
    EXPECT_THAT(Column(costs, &CostData::CostSC), ElementsAre(-1, 3, 2));
    EXPECT_TRUE(tables.Get<CharacterBalancingData>().Data().empty());
}

TEST_F(TableMechanism, EveryMistakeInACSVFileIsNamed) {
    // Each entry holds the text, the expected message and the number of rows left. A mistake in
    // the first three lines leaves none; a row short of values is dropped, but one with an
    // unreadable value is kept. Messages count lines from 0, so the first data row is 3.
    const std::tuple<const char*, const char*, size_t> files[] = {
        {"", "Malformed or unknown Balancing CSV. Required format: [TableName, ABVersion, MinClientVersion]. Got: ''",
         0},
        {"SkipTimer,default\ncost_pc\nint\n1",
         "Malformed Balancing CSV: file. Required format: [TableName, ABVersion, MinClientVersion]. Got: "
         "'SkipTimer,default'",
         0},
        {"SkipTimer,default,1.0.0\ncost_pc,free_skip\nint\n1,1", "[SkipTimer] Number of column names don't match", 0},
        {"SkipTimer,default,1.0.0\ncost_pc\nlong\n1", "[SkipTimer] Column: cost_pc has invalid type: long", 0},
        {"SkipTimer,default,1.0.0\ncost_pc,free_skip\nint,bool\n1,0\n2", "[SkipTimer 4] Not enough values found: 1", 1},
        {"SkipTimer,default,1.0.0\ncost_pc\nint\n1.5\nNULL", "[SkipTimer 3] Invalid int (1.5) in column: cost_pc", 2},
        {"SkipTimer,default,1.0.0\ncost_pc,free_skip\nint,bool\n1,",
         "[SkipTimer 3] Invalid bool () in column: free_skip", 1},
        {"SkipTimer,default,1.0.0\ncost_pc,free_skip\nint,bool\n1,yes",
         "[SkipTimer 3] Invalid bool (yes) in column: free_skip", 1},
        {"SkipTimer,default,1.0.0\ncost_pc,rate\nint,float\n1,2.5\n2,1;5",
         "[SkipTimer 4] Invalid float (1;5) in column: rate", 2},
    };
    for (const auto& [text, message, rows] : files) {
        BalancingData tables;
        tables.ImportFromCSV("file", text, false);
        EXPECT_EQ(Logged(message), 1) << text;
        EXPECT_EQ(tables.Get<SkipTimerBalancingData>().Data().size(), rows) << text;
    }
}

TEST_F(Settings, EveryLoadResetsWhatItDoesNotName) {
    BalancingSettingsABVersion settings;
    EXPECT_EQ(settings.DailyRewardsSettings.SecondsInADay, 900);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Flags are read as numbers, so
    // 2 counts as true while a JSON true is of the wrong type and leaves the default. A bare
    // number is taken for a list of one.
    settings.Load(Json::Parse(R"({"sc_per_pc": 2.5, "kitten_seconds": 3.5, "max_guest_cats": "7",
        "leave_after_breed": 2, "disable_furniture_shards": true, "starting_furniture": 12})"));
    EXPECT_EQ(settings.CostSettings.SCPerPC, 2);
    EXPECT_EQ(settings.Breeding.KittenSeconds, 4);
    EXPECT_EQ(settings.GuestCats.MaxGuestCats, 2);
    EXPECT_TRUE(settings.GuestCats.LeaveAfterBreed);
    EXPECT_FALSE(settings.CostSettings.DisableFurnitureShards);
    EXPECT_THAT(settings.NUF.GetStartingFurniture(), ElementsAre(12));
    EXPECT_EQ(settings.DailyRewardsSettings.SecondsInADay, 86400);

    settings.Load(Json::Object());
    EXPECT_EQ(settings.Breeding.KittenSeconds, 86400);
    EXPECT_FALSE(settings.GuestCats.LeaveAfterBreed);

    // One list is split at "-" and the other at ":". The "x" is no number and is skipped without
    // losing its neighbours.
    settings.Load(Json::Parse(R"({"starting_furniture": "10011-x-10021", "kitten_picker_options": "Pebble:Toffee"})"));
    EXPECT_THAT(settings.NUF.GetStartingFurniture(), ElementsAre(10011, 10021));
    EXPECT_THAT(settings.NUF.GetKittenPickerOptions(), ElementsAre("Pebble", "Toffee"));
    EXPECT_EQ(settings.DefaultGenes.GetDefaultGeneFromType(GeneType::SecondaryColour), 406);
    EXPECT_THROW(settings.DefaultGenes.GetDefaultGeneFromType(static_cast<GeneType>(7)), std::out_of_range);
}

TEST_F(Settings, ImportSkipsBrokenEntriesAndSerialisesEachVersion) {
    BalancingSettings authored;
    authored.ImportFromCSV("default,1.9.0\nkey,value\n", false);
    // Keys and values are trimmed, and "lonely" is skipped for want of a value. Notification
    // entries are split at "~" and need three parts with a number last, so "short;2" and "c;d;x"
    // drop out.
    authored.ImportFromCSV(
        "default,1.10.0\nkey,value\n leave_after_breed , TRUE\nivi_multiplier,2.5\nlonely\n"
        "notification_settings,a;b;1~short;2~c;d;x~e;f;3\n",
        false);
    const Json newest = authored.Serialize()[0];
    const Json& values = newest["ab_versions"][0]["balancing_settings"];
    EXPECT_EQ(newest["client_version"], "1.10.0");
    EXPECT_EQ(values["leave_after_breed"], 1);
    EXPECT_EQ(values["ivi_multiplier"], 2.5);
    EXPECT_EQ(values["notification_settings"], "a;b;1~e;f;3");
}

}  // namespace
