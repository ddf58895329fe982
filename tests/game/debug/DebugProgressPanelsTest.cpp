/*
 * Runs the debug menu's progression panels against real balancing rows, hand-made values and
 * simulated server messages. Most cases call a panel's static helper directly and compare the text
 * or list it returns. The inventory and camera cases build the page from its prefab instead, let
 * frames pass, then work its controls and read the state back. Those two depend on order, because
 * each step starts from what the step before it left in the page.
 */
#include <gtest/gtest.h>

#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/debug/FakeIVIPopup.h"
#include "game/debug/panels/DebugFeaturesUI.h"
#include "game/debug/panels/DebugFixedCameraSpots.h"
#include "game/debug/panels/DebugFurnitureMenu.h"
#include "game/debug/panels/DebugGachaUI.h"
#include "game/debug/panels/DebugItemLevelUI.h"
#include "game/debug/panels/DebugLeaderboardPopup.h"
#include "game/debug/panels/DebugScheduledEventUI.h"
#include "game/debug/panels/DebugUpdateInventoryUI.h"
#include "game/debug/panels/MissionsDebugUI.h"
#include "game/photo/QAOverrides.h"
#include "game/progression/missions/MissionManager.h"
#include "game/rewards/gacha/GachaManager.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "support/PlayerTest.h"

namespace {

// These must be real rows of the balancing tables, and the tag must sit on the sofa, or the tag
// case below finds nothing.
constexpr int TealSofa = 10011, TealSofaBlueprint = 20011, MotherPattern = 2001;
constexpr int SofaTag = 2305;

ItemPtr Item(int id) {
    return BalancingManager::Get<ItemBalancingData>().GetItemFromID(id);
}

// Keeps the order of the items, so comparing with a wanted list checks order as well as
// membership. Each pointer is dereferenced and must not be null.
std::vector<int> IDs(const std::vector<ItemPtr>& items) {
    std::vector<int> ids;
    for (const auto& item : items) ids.push_back(item->ID);
    return ids;
}

class DebugInventoryPage : public PlayerTest {};

TEST_F(DebugInventoryPage, FiltersByKindOwnershipAndTheGamesTags) {
    using Filters = DebugUpdateInventoryUI::Filters;
    const std::vector<ItemPtr> all{Item(TealSofa), Item(TealSofaBlueprint), Item(MotherPattern)};
    // The blueprint has an entry with quantity 0, which must count as not owned: being present in
    // the map is not enough.
    const std::map<int, int> held{{TealSofa, 1}, {TealSofaBlueprint, 0}, {MotherPattern, 3}};
    struct Case {
        Filters filters;
        std::vector<int> tags;
        std::vector<int> want;
    };
    // Each case sets just the flags it is about and leaves the rest at their defaults. The first
    // case shows that the defaults let all three rows through, so props and blueprints are both on
    // unless switched off. Choosing a room drops nothing by itself, as the last case shows.
    for (const auto& [filters, tags, want] : std::initializer_list<Case>{
             {{}, {}, {TealSofa, TealSofaBlueprint, MotherPattern}},
             {{.OwnedOnly = true}, {}, {TealSofa, MotherPattern}},
             {{.Props = false}, {}, {TealSofaBlueprint, MotherPattern}},
             {{.Blueprints = false}, {}, {TealSofa, MotherPattern}},
             // The blueprint carries its prop's tags; with no tag chosen nothing passes.
             {{.ApplyFilters = true}, {SofaTag}, {TealSofa, TealSofaBlueprint}},
             {{.ApplyFilters = true}, {}, {}},
             {{.RoomChosen = true}, {}, {TealSofa, TealSofaBlueprint, MotherPattern}},
         }) {
        EXPECT_EQ(IDs(DebugUpdateInventoryUI::FilterItems(all, held, filters, tags)), want);
    }
}

TEST_F(DebugInventoryPage, PreparesQuantitiesNeverBelowZeroAndDropsWhatRunsOutWhenOwnedOnly) {
    Receive({{"inventory",
              Json::Object{{"items", Json::Array{Json::Object{{"item_id", MotherPattern}, {"quantity", 2}}}}}}});
    const auto page = Build("prefab: debug/pages/Inventory")->GetComponent<DebugUpdateInventoryUI>();
    RunFrames();
    // A filled list before the toggle shows that the narrowing to one row comes from the toggle.
    ASSERT_FALSE(page->FilteredItems().empty());
    // With one row left the pattern is the current item, which is what the increments below act
    // on. No row is selected explicitly.
    page->Object().FindAll("Owned").front()->GetComponent<Toggle>()->SetIsOn(true);
    ASSERT_EQ(IDs(page->FilteredItems()), std::vector<int>{MotherPattern});
    page->IncrementCurrentItemAmount(-1);
    EXPECT_EQ(page->PreparedQuantity(MotherPattern), 1);
    // Changes holds the new quantity and not the difference: 2 held minus 1 gives 1, where a
    // difference would be -1.
    EXPECT_EQ(page->Changes(), (std::map<int, int>{{MotherPattern, 1}}));
    page->IncrementCurrentItemAmount(-10);
    // 1 - 10 would be -9 and is held at 0.
    EXPECT_EQ(page->PreparedQuantity(MotherPattern), 0);
    EXPECT_TRUE(page->FilteredItems().empty()) << "owned-only drops it at the rebuild";
    // An inventory message puts the held quantities back.
    Receive({{"inventory_updated",
              Json::Object{{"items", Json::Array{Json::Object{{"item_id", MotherPattern}, {"quantity", 2}}}}}}});
    // The message discards the prepared edit as well, so the quantity is the server's 2 again and
    // no change is left to send.
    EXPECT_EQ(page->PreparedQuantity(MotherPattern), 2);
    EXPECT_TRUE(page->Changes().empty());
}

TEST_F(DebugInventoryPage, SumsTheLevelCostsAfterTheCurrentLevelUpToTheTarget) {
    // The arguments are rarity, current level and target. From level 1 to 3 the rows of levels 2
    // and 3 are summed, 30 + 80 and 0 + 1; the current level's own row is left out.
    EXPECT_EQ(DebugItemLevelUI::LevelCosts(1, 1, 3), (std::pair{30 + 80, 0 + 1}));
    // Current and target are equal, so the range holds no row and both sums are 0.
    EXPECT_EQ(DebugItemLevelUI::LevelCosts(1, 3, 3), (std::pair{0, 0}));
    EXPECT_EQ(DebugItemLevelUI::LevelCosts(-5, 1, 3), (std::pair{0, 0})) << "no rows for that rarity";
}

TEST(DebugMissions, CollectOpensOnceEveryObjectiveIsDone) {
    const auto objective = [](int current, int count) {
        auto made = std::make_shared<Objective>();
        made->CurrentCount = current;
        made->Count = count;
        return made;
    };
    // A mission without objectives counts as complete, since there is nothing left to do.
    EXPECT_TRUE(MissionDebugDetails::IsComplete({}));
    // Going past the goal also counts, as 5 of 2 does here, so the test is "at least" and not
    // "equal".
    EXPECT_TRUE(MissionDebugDetails::IsComplete({objective(3, 3), objective(5, 2)}));
    EXPECT_FALSE(MissionDebugDetails::IsComplete({objective(3, 3), objective(1, 2)}));
}

TEST(DebugLeaderboard, ReadsMissingRankAndScoreAsMinusOneAndAMissingIdAsZero) {
    // The second argument is the player's own id. The entry has none and reads as 0, which equals
    // the 0 passed here.
    const auto row = DebugLeaderboardPopup::ReadEntry(Json::Parse(R"({"alias": "Mia"})"), 0);
    EXPECT_EQ(row.Rank, "-1");
    EXPECT_EQ(row.Score, "-1");
    EXPECT_EQ(row.Alias, "Mia");
    EXPECT_TRUE(row.IsPlayer) << "a player without a stored id matches an entry without one";
    // The rank arrives as a number and the score as a string; both end up as text. Id 17 differs
    // from the player's 16, so the row is not the player's.
    const auto other = DebugLeaderboardPopup::ReadEntry(
        Json::Parse(R"({"alias": "Leo", "rank": 2, "score": "340", "user_id": 17})"), 16);
    EXPECT_EQ(other.Rank, "2");
    EXPECT_EQ(other.Score, "340");
    EXPECT_FALSE(other.IsPlayer);
}

TEST(DebugSchedule, WritesEachDataEntryOnALineOfItsOwn) {
    Ombrel::Solvane::Services::LimitedTimeEvent event;
    EXPECT_EQ(DebugScheduledEvent::RawData(event), "");
    event.Data = Json::Parse(R"({"a": "x", "b": 2})").AsObject();
    // The line break stands between entries only, with none after the last, and string values lose
    // their quotes.
    EXPECT_EQ(DebugScheduledEvent::RawData(event), "[a, x]\n[b, 2]");
}

TEST(DebugFeatures, AFeatureWithoutAConditionUnlocksAtNone) {
    // The second line is the unlock type, two underscores and the value. Without a condition the
    // value is empty, so the underscores end the text.
    EXPECT_EQ(DebugFeaturesItem::UnlockText(nullptr), "Normally Unlocks At\nNone__");
    const FeatureManager::FeatureUnlockCondition level{Features::Breeding, FeatureManager::UnlockType::UserLevel, "4"};
    EXPECT_EQ(DebugFeaturesItem::UnlockText(&level), "Normally Unlocks At\nUserLevel__4");
}

}  // namespace

namespace {

class DebugGachaPages : public PlayerTest {};

TEST_F(DebugGachaPages, ListTheDrawnRowsWithItemsFirstByIdAndTheChancesInColumns) {
    // The input order is 10011, the cat, 2001, so the sorting shows in the result.
    const Json contents = Json::Parse(R"([
        {"item_id": 10011, "min_quantity": 1, "max_quantity": 2},
        {"item_id": -1, "cat_custom_id": "c1", "min_quantity": 1, "max_quantity": 1},
        {"item_id": 2001, "min_quantity": 3, "max_quantity": 3}])");
    // Items sort by id, 2001 before 10011. The row with item id -1 comes last although it was
    // second, and its label is empty.
    EXPECT_EQ(DebugGachaUI::ContentsText(contents.AsArray()),
              "Item: mother_pattern (3 - 3 )\nItem: teal_sofa (1 - 2 )\n (1 - 1 )");
    EXPECT_EQ(DebugGachaUI::ResultsText(Json::Parse(R"({"10011": 2})")), "Item: teal_sofa (2)");
    EXPECT_EQ(DebugGachaUI::ResultsText(Json::Object()), "");

    GachaChances chances;
    // The second id has no names to show, which brings out the fallback text in both name columns.
    chances.Items = {{.ItemID = 10011, .Chance = 0.125f}, {.ItemID = 999999, .Chance = 0.05f}};
    const auto [column1, column2, column3] = DebugGachaChancesUI::ChanceColumns("m", &chances);
    // Each column spends its first two lines on the heading, so the rows line up side by side.
    // Percentages have two digits before the point: 0.05 becomes 05.00%.
    EXPECT_EQ(column1, "\n\n12.50%  \n05.00%  ");
    EXPECT_EQ(column2, "m:\n\nTeal Sofa\nNoStringName");
    EXPECT_EQ(column3, "\n\nteal_sofa\nUnknown Item");
    // Without chances the error takes the place of the middle column.
    EXPECT_EQ(DebugGachaChancesUI::ChanceColumns("m", nullptr)[1], "Error: Could not get gacha chance for id: m");
}

}  // namespace

namespace {

TEST(DebugFurnitureFilters, TagsAndSpacesPassAnyOrAllOfWhatIsChosen) {
    Balancing::ItemData sofa, rug;
    sofa.ID = 1;
    sofa.CombinedTags = {10, 20};
    rug.ID = 2;
    rug.CombinedTags = {10};
    // The spaces hold copies, while the filter is given the local originals. A match therefore
    // cannot rest on the address of a row.
    const auto sofaRow = std::make_shared<const Balancing::ItemData>(sofa);
    const std::vector<ItemPtr> livingRoom{sofaRow}, anySpot{sofaRow, std::make_shared<const Balancing::ItemData>(rug)};
    struct Case {
        std::vector<int> tags;
        std::vector<const std::vector<ItemPtr>*> spaces;
        // 0 lets an item through on any match and 1 asks for all of them. With 2 nothing passes
        // once something is chosen, even an item that matches both the tag and the space.
        int mode;
        bool sofa, rug;
    };
    for (const auto& [tags, spaces, mode, wantSofa, wantRug] : std::initializer_list<Case>{
             {{}, {}, 0, true, true},
             {{}, {}, 5, true, true},  // nothing chosen lets everything through, whatever the type
             {{20}, {}, 0, true, false},
             {{10, 20}, {}, 0, true, true},
             {{10, 20}, {}, 1, true, false},  // all tags
             {{}, {&livingRoom, &anySpot}, 0, true, true},
             {{}, {&livingRoom, &anySpot}, 1, true, false},  // fits every chosen space
             {{20}, {&anySpot}, 0, true, true},              // one active filter is enough
             {{20}, {&anySpot}, 1, true, false},
             {{10}, {&anySpot}, 2, false, false},
         }) {
        EXPECT_EQ(DebugFurnitureMenu::PassesFilters(sofa, tags, spaces, mode), wantSofa) << mode;
        EXPECT_EQ(DebugFurnitureMenu::PassesFilters(rug, tags, spaces, mode), wantRug) << mode;
    }
}

}  // namespace

namespace {

TEST(FakeVideo, CountsDownInWholeSecondsCut) {
    // The fraction is cut, not rounded: 12.7 shows 12, and 0.4 already shows 0 while time is still
    // left.
    EXPECT_EQ(FakeIVIPopup::RemainingText(12.7f), "12s");
    EXPECT_EQ(FakeIVIPopup::RemainingText(0.4f), "0s");
    FakeIVIPopup::FakeVideo video;
    EXPECT_EQ(video.RewardUser(), Ombrel::Advertising::Video::RewardState::Undetermined);
    video.SetState(Ombrel::Advertising::Video::AdState::Finished);
    EXPECT_EQ(video.State(), Ombrel::Advertising::Video::AdState::Finished) << "the state is the fake's own";
}

}  // namespace

namespace {

class DebugCameraPage : public PlayerTest {};

TEST_F(DebugCameraPage, GivesTheStudioTheChosenSpotOfTheNodesRoomOnlyWhileTheOverrideIsOn) {
    const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName("1_1");
    ASSERT_TRUE(node);
    // Must come before the page is built, since the page is what supplies the answer.
    EXPECT_EQ(PhotoQAOverrides::CameraForNode(node.get()), std::nullopt) << "no page, no answer";
    const auto page = Build("prefab: debug/pages/Cameras")->GetComponent<DebugFixedCameraSpots>();
    RunFrames();
    EXPECT_EQ(PhotoQAOverrides::CameraForNode(node.get()), std::nullopt) << "off at first";
    page->OnOverrideToggle(true);
    EXPECT_EQ(PhotoQAOverrides::CameraForNode(node.get()), node->PhotoSpotID) << "each node starts on its own spot";
    const auto dropdown = page->Object().FindAll("Node_1_1").front()->GetComponentInChildren<Dropdown>();
    const auto& options = dropdown->Options();
    // Picks the first option with the prefix that is not the node's own spot, so that a changed
    // answer can be told from the default. The position in the list is the dropdown's value.
    const auto choose = [&](std::string_view prefix) {
        const auto spot = std::ranges::find_if(
            options, [&](const auto& name) { return name.starts_with(prefix) && name != node->PhotoSpotID; });
        EXPECT_NE(spot, options.end()) << prefix;
        dropdown->SetValue(static_cast<int>(spot - options.begin()));
        return *spot;
    };
    const std::string window = choose("Living");
    EXPECT_EQ(PhotoQAOverrides::CameraForNode(node.get()), window);
    const std::string bed = choose("Bedroom");
    // The page remembers the bedroom choice even though the studio does not get it: the room check
    // lies between the two calls.
    EXPECT_EQ(page->GetIDForNode(node.get()), bed);
    EXPECT_EQ(PhotoQAOverrides::CameraForNode(node.get()), std::nullopt) << "the studio stays in the node's room";
    page->OnOverrideToggle(false);
    // Switching the override off silences the page's own answer too, though a spot is still chosen
    // in the dropdown.
    EXPECT_EQ(page->GetIDForNode(node.get()), std::nullopt);
}

}  // namespace
