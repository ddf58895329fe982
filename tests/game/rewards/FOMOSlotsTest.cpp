#include <gmock/gmock.h>

#include "game/balancing/economy/CostTables.h"
#include "game/rewards/slots/FOMOManager.h"
#include "support/BakedBalancing.h"
#include "support/EngineTest.h"

namespace {

class FOMOSlots : public EngineTest {
protected:
    FOMOSlots() { BakedBalancing::Load(); }
};

TEST_F(FOMOSlots, ASetLoadsItsSlotsWithTheirDefaultsAndRewards) {
    UserFOMO set;
    set.Load(Json::Parse(R"({"visual_expire_time_stamp": 2000000000, "furniture_slots": [
        {"fomo_id": "furniture_4", "slot_index": 3, "reward": {"id": "shop_basics_common", "num": 0, "qty": 3}},
        {"fomo_id": "furniture_1", "slot_index": 0, "cost_type": 1, "slot_type": 0, "purchases_left": 0,
         "reward": {"id": "shop_basics_common", "num": 999, "qty": 1}}]})")
                 .AsObject());
    EXPECT_FALSE(set.CatSlots()) << "a missing list stays missing";
    EXPECT_FALSE(set.ForceExpireTime()) << "no stamp, no time";
    ASSERT_TRUE(set.VisualExpireTime());
    ASSERT_TRUE(set.FurnitureSpots());
    ASSERT_EQ(set.FurnitureSpots()->size(), 2u);

    // Without a cost or a slot type, a slot is a furniture slot paid with a video, and bought until the server says no.
    const FOMOSlot& video = *set.FurnitureSpots()->at(0);
    EXPECT_EQ(video.CostType(), FOMOCostType::IVI);
    EXPECT_EQ(video.SlotType(), FOMOSlotType::Furniture);
    EXPECT_EQ(video.SlotIndex(), 3);
    EXPECT_EQ(video.PurchasesLeft(), -1);
    EXPECT_EQ(video.GetMinimumLockedLevel(), 7);
    ASSERT_TRUE(video.ReceivedReward());
    ASSERT_EQ(video.ReceivedReward()->Items.size(), 1u);
    EXPECT_EQ(video.ReceivedReward()->Items[0].ItemID, 20011);
    EXPECT_EQ(video.ReceivedReward()->Items[0].Quantity, 3);

    // A bucket row that the tables lack leaves the slot without a reward, and so without a price.
    const FOMOSlot& unknown = *set.FurnitureSpots()->at(1);
    EXPECT_EQ(unknown.PurchasesLeft(), 0);
    EXPECT_EQ(unknown.BucketContentNum(), 999);
    EXPECT_FALSE(unknown.ReceivedReward());
    EXPECT_EQ(Logged("GachaBucketContentsData is missing something! GachaBucketContentsData: shop_basics_common, "
                     "Bucket Content Num: 999"),
              1);
    EXPECT_FALSE(unknown.GetCost());
    EXPECT_EQ(unknown.Price(), 0);

    // The next set replaces the lists and keeps the same time.
    const auto expiry = set.VisualExpireTime();
    set.Load(Json::Parse(R"({"visual_expire_time_stamp": 2000000100, "cat_slots": []})").AsObject());
    EXPECT_EQ(set.VisualExpireTime(), expiry);
    EXPECT_FALSE(set.FurnitureSpots());
    ASSERT_TRUE(set.CatSlots());
    EXPECT_TRUE(set.CatSlots()->empty());
}

TEST_F(FOMOSlots, AFurnitureSlotCostsItsItemsRowTimesItsQuantity) {
    FOMOSlot slot;
    slot.Load(Json::Parse(R"({"fomo_id": "furniture_1", "slot_index": 0, "cost_type": 1, "purchases_left": 1,
        "reward": {"id": "shop_basics_common", "num": 0, "qty": 3}})"));
    const auto cost = slot.GetCost();
    ASSERT_TRUE(cost);
    ASSERT_GT(cost->CostSC, 0);
    EXPECT_EQ(slot.Price(), cost->CostSC * 3);
}

}  // namespace
