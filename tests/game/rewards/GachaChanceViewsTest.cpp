/*
 * Checks a bucket of the gacha chances view: how its chance is written and where its items land. A
 * plain call to ChanceText covers the text, while a small tree built from a description stands in
 * for the prefab. Init then runs on that tree twice, so the second call meets the cells left by
 * the first.
 */
#include <gmock/gmock.h>

#include "engine/canvas/graphics/TextGraphic.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/PlayerScreensTest.h"
#include "game/rewards/gacha/GachaChanceViews.h"
#include "support/BuildObject.h"

namespace {

class GachaChanceViews : public PlayerScreensTest {};

TEST_F(GachaChanceViews, ABucketsChanceHasTwoDecimalsAndNoLeadingZero) {
    // 0.125 is exact in binary and so a true tie: .13 needs halves rounded up, where rounding to
    // even would give .12.
    for (const auto& [chance, text] : std::vector<std::pair<double, std::string>>{
             {0.5, ".50"}, {0.125, ".13"}, {1, "1.00"}, {12.345, "12.35"}, {0, ".00"}}) {
        EXPECT_EQ(GachaItemBucket::ChanceText(chance), text) << chance;
    }
}

TEST_F(GachaChanceViews, ABucketPutsFurnitureInPropCellsAndTheRestInItsSlots) {
    const auto bucket = BuildObject(R"({components: [GachaItemBucket: {chanceText: Chance, listParent: List,
        propTemplate: List/Prop, rewardItems: [Slot1]}], children: [
        {name: Chance, textKey: market.cat_name},
        {name: List, children: [{name: Header}, {name: Prop, prefab: hud/PropCell}, {name: Footer}]},
        {name: Slot1, components: [RewardItem: {image: Picture, text: Amount}], children: [
            {name: Picture, tint: white, components: [SpriteAsyncImage]}, {name: Amount, text: "0"}]}]})")
                            ->GetComponent<GachaItemBucket>();
    ASSERT_TRUE(bucket);
    // 10011 and 10012 get prop cells, 30101 takes the single slot, 999999 is unknown, and 30102
    // finds no slot left.
    bucket->Init(0.5, {10011, 30101, 999999, 10012, 30102});
    EXPECT_EQ(Logged("Could not find item: 999999"), 1);
    EXPECT_EQ(Logged("Too many non prop items for UI. Add more to ItemsBucket prefab"), 1);
    EXPECT_EQ(bucket->Object().FindAll("Chance").at(0)->GetComponent<TextGraphic>()->VisibleText(), ".50");
    ASSERT_EQ(bucket->PropCells().size(), 2u);
    // Each new cell goes to the list's start index, after its header and before its footer.
    EXPECT_TRUE(bucket->PropCells()[0]->Object().IsActiveSelf() && bucket->PropCells()[1]->Object().IsActiveSelf());
    // The second cell pushes the first along, giving Header 0, second cell 1, first cell 2,
    // template 3 and Footer 4.
    EXPECT_EQ(bucket->PropCells()[1]->Object().SiblingIndex(), 1);
    EXPECT_EQ(bucket->PropCells()[0]->Object().SiblingIndex(), 2);
    EXPECT_EQ(bucket->Object().FindAll("Footer").at(0)->SiblingIndex(), 4);
    EXPECT_TRUE(bucket->Object().FindAll("Slot1").at(0)->IsActiveSelf());

    // A smaller bucket reuses the cells and hides the rest.
    bucket->Init(0.05, {10012});
    EXPECT_TRUE(bucket->PropCells()[0]->Object().IsActiveSelf());
    EXPECT_FALSE(bucket->PropCells()[1]->Object().IsActiveSelf());
    EXPECT_FALSE(bucket->Object().FindAll("Slot1").at(0)->IsActiveSelf());
}

}  // namespace
