/*
 * Checks what the player's inventory holds and what follows from it: scores, level-ups, buildable
 * blueprints, sort orders, places to win items, and the collection's queries. Tests feed messages
 * through Give or ReceiveText, then ask the managers, which answer from the inventory and the
 * balancing tables together. SetTable swaps a table in the middle of a test, and objects obtained
 * earlier must follow the change.
 */
#include <gmock/gmock.h>

#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/FurnitureTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/model/filter/FilterManager.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemManager.h"
#include "game/model/items/Obtainability.h"
#include "game/model/sorters/ItemSorters.h"
#include "game/sanctuary/furniture/CollectionQuery.h"
#include "support/PlayerTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::UnorderedElementsAreArray;

namespace {

constexpr int TealSofa = 10011, CornerSofa = 10012, ChaiseLongue = 10013, CloudSofa = 10014, StripedRug = 10022;
constexpr int Charm = 2001;
constexpr int ModestTag = 2307;

// A prop and its blueprint differ by 10000: sofa 10011 is built and levelled with parts numbered
// 20011.
constexpr int BlueprintOf(int prop) {
    return prop + 10000;
}

ItemPtr Item(int id) {
    return BalancingManager::Get<ItemBalancingData>().GetItemFromID(id);
}

class Inventory : public PlayerTest {
protected:
    static InventoryManager& Items() { return InventoryManager::Current(); }

    // Sets the quantity held and does not add to it. A level of -1 leaves the level already known
    // as it was.
    static void Give(int id, int quantity, int level = -1) {
        const Json::Object entry{{"item_id", id}, {"quantity", quantity}, {"item_level", level}};
        Receive({{"inventory_updated", Json::Object{{"items", Json::Array{entry}}}}});
    }

    static std::vector<int> Sorted(std::vector<int> ids, const ItemSorter& sorter) {
        // Item serves as the projection: the sorter compares the items while the vector keeps
        // their IDs.
        std::ranges::sort(ids, sorter, Item);
        return ids;
    }
};

TEST_F(Inventory, MergesMessagesAndRemembersWhatHasRunOut) {
    // One ID is sent as a string and the other as a number; both have to be read.
    ReceiveText(R"({"inventory": {"items": [{"item_id": "2001", "quantity": 3},
                                            {"item_id": 10011, "quantity": 1, "item_level": 2}]}})");
    const auto sofa = Items().GetInventoryItem(TealSofa);
    Give(TealSofa, 2);
    EXPECT_EQ(sofa->Level(), 2);
    Give(TealSofa, 2, 3);
    EXPECT_EQ(sofa->Level(), 3);
    // Three charms and two sofas: the sofa's 2 has replaced its 1.
    EXPECT_EQ(Items().GetTotalQuantity(), 5);

    // An item that runs out keeps its entry. GetOwnedItems(false) still lists it,
    // GetOwnedItems(true) does not, and the entry is how the inventory remembers having had a
    // breeding modifier.
    Give(Charm, 0);
    EXPECT_EQ(Items().GetOwnedItems(false).size(), 2u);
    EXPECT_THAT(Items().GetOwnedItems(true), ElementsAre(Item(TealSofa)));
    EXPECT_FALSE(Items().HasItemOfType(ItemTypeID::BreedingModifier));
    EXPECT_TRUE(Items().HasEverHadBreedingModifier());
    EXPECT_FALSE(Items().HasEverHadBlueprint());

    // A negative quantity is logged and counts as 0, so it cannot pull the total below the two
    // sofas.
    Give(Charm, -2);
    EXPECT_EQ(Items().GetItemQuantity(Charm), 0);
    EXPECT_EQ(Items().GetTotalQuantity(), 2);
    EXPECT_EQ(Logged("item 2001 is held -2 times"), 1);
}

TEST_F(Inventory, APropsScoreRisesEvenlyOverItsLevels) {
    SetTable("item_tag_score", R"([{"item_rarity": 1, "tag_quality": 1, "min": 10, "max": 50, "max_level": 5}])");
    // Four steps cover the 40 points between 10 and 50, so level 3 scores 10 + 2 * 10 = 30. Level
    // 9 is held at the maximum.
    for (const auto& [level, score] : std::map<int, int>{{1, 10}, {3, 30}, {5, 50}, {9, 50}}) {
        EXPECT_EQ(InventoryItemData(TealSofa, level).GetTagScore(ModestTag), score) << "level " << level;
    }
    EXPECT_EQ(InventoryItemData(TealSofa, 3).GetTagScoreTotal({ModestTag, 2304, ModestTag}), 60);

    // With a single level there are no steps to divide the range by, and the score is the minimum.
    SetTable("item_tag_score", R"([{"item_rarity": 1, "tag_quality": 1, "min": 10, "max": 50, "max_level": 1}])");
    EXPECT_EQ(InventoryItemData(TealSofa, 1).GetTagScore(ModestTag), 10);
}

// Going from level 2 to 3 costs 80 coins and takes a part. Each condition is missing once while
// the other two are met: first the player's level, then one coin, then the part.
TEST_F(Inventory, ALevelTakesCoinsPartsAndAPlayerOfHighEnoughLevel) {
    Give(TealSofa, 1, 2);
    Give(BlueprintOf(TealSofa), 1);
    ReceiveText(R"({"wallet": {"soft_currency": 80}})");
    const auto sofa = Items().GetInventoryItem(TealSofa);
    EXPECT_FALSE(sofa->CanLevelUp());
    ReceiveText(R"({"user_xp": {"level": 3}})");
    EXPECT_TRUE(sofa->CanLevelUp());
    ReceiveText(R"({"wallet": {"soft_currency": 79}})");
    EXPECT_FALSE(sofa->CanLevelUp());
    ReceiveText(R"({"wallet": {"soft_currency": 80}})");
    Give(BlueprintOf(TealSofa), 0);
    EXPECT_FALSE(sofa->CanLevelUp());
}

TEST_F(Inventory, ABlueprintIsBuildableWithEnoughPartsUnlessOwnedOrFilteredOut) {
    Give(TealSofa, 1, 1);
    for (const int prop : {TealSofa, CornerSofa, ChaiseLongue, StripedRug}) Give(BlueprintOf(prop), 2);
    // The teal sofa is left out because it is owned, and the chaise longue because two parts are
    // too few for it.
    EXPECT_THAT(Items().GetBuildableBlueprints(), ElementsAre(BlueprintOf(CornerSofa), BlueprintOf(StripedRug)));
    EXPECT_THAT(Items().GetBuildableFilteredBlueprintsPerSlot(), ElementsAre(Key(1), Key(2)));
    // The filter is given the prop, yet it acts on the blueprints: one of the two slots drops out.
    FilterManager::Current().SetFilterItems({Item(StripedRug)});
    EXPECT_THAT(Items().GetBuildableFilteredBlueprintsPerSlot(), ElementsAre(Key(2)));
}

TEST_F(Inventory, ListsWhatIsOwnedFirstAndThenWhatIsNearestToBeingBuilt) {
    Give(CornerSofa, 1, 1);
    Give(BlueprintOf(ChaiseLongue), 3);
    Give(BlueprintOf(CloudSofa), 1);
    Give(Charm, 1);
    // The corner sofa is owned. The others follow by parts held: three, one and none.
    EXPECT_THAT(Sorted({TealSofa, CloudSofa, ChaiseLongue, CornerSofa}, ItemDataPropSelectUISorter),
                ElementsAre(CornerSofa, ChaiseLongue, CloudSofa, TealSofa));
    EXPECT_THAT(Sorted({TealSofa, CornerSofa, BlueprintOf(CloudSofa), Charm}, ItemDataInventoryUISorter),
                ElementsAre(Charm, BlueprintOf(CloudSofa), CornerSofa, TealSofa));
    EXPECT_EQ(BalancingManager::Get<ItemBalancingData>().ItemsSortedForUI().front()->ID, Charm);
    // The sofa was given a level and the charm was not, and the item with a level comes first.
    EXPECT_THAT(Sorted({Charm, CornerSofa}, ItemDataLevelSorter), ElementsAre(CornerSofa, Charm));
}

TEST_F(Inventory, KnowsWhereItemsCanBeWonAndWithWhatChance) {
    // Rounding down gives 33 three times, and the missing point goes to the first. For 1, 2 and 4
    // the shares are 14.29, 28.57 and 57.14, so the point goes to the largest fraction. A total of
    // zero yields zeros and no division.
    EXPECT_THAT(ItemManager::ToWholePercentages({1, 1, 1}), ElementsAre(34, 33, 33));
    EXPECT_THAT(ItemManager::ToWholePercentages({1, 2, 4}), ElementsAre(14, 29, 57));
    EXPECT_THAT(ItemManager::ToWholePercentages({0, 0}), ElementsAre(0, 0));

    const ItemManager& items = ItemManager::Current();
    ASSERT_FALSE(items.NodeToItemBuckets().empty());
    int onlyOnLockedNodes = 0;
    for (const auto& [itemID, nodes] : items.ItemToNodes()) {
        // A node may offer an item in several ways but must list it once.
        EXPECT_THAT(items.GetNodeItems(nodes.back()), testing::Contains(itemID).Times(1));
        onlyOnLockedNodes += items.GetItemNodes(itemID, true).empty();
    }
    EXPECT_GT(onlyOnLockedNodes, 0);

    // The manager was fetched before the table was emptied, so its map has to be worked out anew
    // from the current table.
    SetTable("gacha_def", "[]");
    EXPECT_THAT(items.ItemToNodes(), IsEmpty());
    EXPECT_FALSE(Obtainability::IsCurrentlyObtainable(*Item(TealSofa), true));
    Give(TealSofa, 1, 1);
    // Owning the sofa makes it obtainable only when the second argument is true, as nothing can be
    // won any more.
    EXPECT_TRUE(Obtainability::IsCurrentlyObtainable(*Item(TealSofa), true));
    EXPECT_FALSE(Obtainability::IsCurrentlyObtainable(*Item(TealSofa), false));
}

TEST_F(Inventory, TheCollectionListsNoBlueprintsAndOnlyTheRaritiesTypesAndTagsAskedFor) {
    for (const int id : {TealSofa, CornerSofa, ChaiseLongue, StripedRug, Charm, BlueprintOf(TealSofa)}) Give(id, 1);
    // Held zero times, so no query below may list it.
    Give(CloudSofa, 0);
    struct Case {
        CollectionQuery query;
        std::vector<int> listed;
    };
    // Values within one list are alternatives, as the rug and the charm of different types show,
    // while separate lists must all match. Asking for blueprints finds none although one is held.
    const Case cases[] = {
        {{}, {TealSofa, CornerSofa, ChaiseLongue, StripedRug, Charm}},
        {{.Rarities = {1, 2}}, {TealSofa, CornerSofa, StripedRug, Charm}},
        {{.Types = {7002, ItemTypeID::BreedingModifier}}, {StripedRug, Charm}},
        {{.Types = {ItemTypeID::Blueprint}}, {}},
        // The theme's tags count as well as the item's own.
        {{.Tags = {ModestTag, 2402}}, {TealSofa, StripedRug}},
        {{.Tags = {2401}, .Types = {ItemTypeID::Prop}, .Rarities = {3}}, {ChaiseLongue}},
    };
    for (const Case& test : cases) {
        std::vector<ItemPtr> expected;
        for (const int id : test.listed) expected.push_back(Item(id));
        EXPECT_THAT(test.query.Run(), UnorderedElementsAreArray(expected));
    }
    // Run has no order for New and throws instead of returning an unsorted list.
    EXPECT_THROW(CollectionQuery{.Sort = CollectionQuery::SortOptions::New}.Run(), std::out_of_range);
}

}  // namespace
