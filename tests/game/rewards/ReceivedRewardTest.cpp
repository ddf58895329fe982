/*
 * Builds rewards from JSON text and from balancing rows, and checks how each field is read, merged
 * and turned back into a row. An amount that was not sent is -1, which keeps it apart from a real
 * 0, and most checks rest on that difference. The fixture loads the baked balancing before each
 * test body runs.
 */
#include <gmock/gmock.h>

#include "game/balancing/economy/ReceivedReward.h"
#include "game/balancing/economy/RewardTables.h"
#include "support/BakedBalancing.h"
#include "support/EngineTest.h"

using testing::ElementsAre;
using testing::Pair;

namespace {

class ReceivedRewards : public EngineTest {
protected:
    ReceivedRewards() { BakedBalancing::Load(); }

    static ReceivedReward Loaded(std::string_view json) { return ReceivedReward().Load(Json::Parse(json).AsObject()); }

    static Balancing::RewardData Row(int soft, int premium, std::string_view items) {
        Balancing::RewardData row;
        // Text that does not parse gives an empty list, so a mistyped item string yields a row
        // without items instead of an error here.
        const auto parsed = PackedItems::Parse(items).value_or(std::vector<ItemQuantity>());
        row.Init(soft, premium, 0, 0, parsed, "", 0, 0);
        return row;
    }
};

TEST_F(ReceivedRewards, ItemsKeepTheOrderOfTheObjectAndMissingAmountsStayUnsent) {
    const auto reward = Loaded(R"({"items": {"1201": 2, "1305": 1, "x": "many"}})");
    // The entry "x": "many" is kept: the key that is no number becomes id 0, and the amount that
    // is no number becomes -1.
    EXPECT_EQ(reward.Items, (std::vector<ItemQuantity>{{1201, 2}, {1305, 1}, {0, -1}}));
    for (const int amount : {reward.SoftCurrency, reward.PremiumCurrency, reward.XP, reward.PhotoEnergy}) {
        EXPECT_EQ(amount, -1);
    }
    EXPECT_EQ(reward.CustomCatID, "");
    EXPECT_TRUE(reward.HasContents());

    // A number in place of the items object leaves the items empty and does not stop cat_xp from
    // being read.
    EXPECT_THAT(Loaded(R"({"cat_xp": {"77": 150}, "items": 3})").CatXPList, ElementsAre(Pair(77, 150)));
    EXPECT_TRUE(Loaded(R"({"cat_xp": {"77": 150}, "items": 3})").Items.empty());
}

TEST_F(ReceivedRewards, MoreCatsKeepTheirOrderAndSkipEntriesWithoutARow) {
    const auto reward = Loaded(R"({"custom_cat_id": "Luna", "cat_id": 5, "more_cats": [
        {"custom_cat_id": "Suki", "cat_id": 6}, {"cat_id": 7}, 3, {"custom_cat_id": "Pearl"}]})");
    // Two of the four entries remain: the one with only a cat_id and the bare 3 are skipped. The
    // outer cat, Luna, is not counted among them.
    ASSERT_EQ(reward.MoreCats.size(), 2u);
    EXPECT_EQ(reward.MoreCats[0].CustomCatID, "Suki");
    EXPECT_EQ(reward.MoreCats[0].CatID, 6);
    EXPECT_EQ(reward.MoreCats[1].CustomCatID, "Pearl");
    EXPECT_EQ(reward.MoreCats[1].CatID, -1);
    EXPECT_TRUE(Loaded(R"({"more_cats": {"custom_cat_id": "Suki"}})").MoreCats.empty());
}

TEST_F(ReceivedRewards, ZeroCountsForTheFirstAmountsButNotForExperienceOrBreedingCurrency) {
    // Coins, gems and photo energy count from 0 up, since only -1 means not sent, while experience
    // and breeding currency must be above 0. Text in place of a number counts as not sent.
    for (const auto& [json, hasContents] : std::vector<std::pair<std::string, bool>>{
             {R"({"soft_currency": 0})", true},
             {R"({"premium_currency": 0})", true},
             {R"({"reward_photo_energy": 0})", true},
             {R"({"xp": 0})", false},
             {R"({"breeding_currency": 0})", false},
             {R"({"xp": 1})", true},
             {R"({"guest_cat_id": 0})", true},
             {R"({"custom_cat_id": "Luna"})", true},
             {R"({"soft_currency": "lots"})", false},
         }) {
        EXPECT_EQ(Loaded(json).HasContents(), hasContents) << json;
    }
    // Never loaded, its photo energy is 0.
    EXPECT_TRUE(ReceivedReward().HasContents());
}

TEST_F(ReceivedRewards, OnlyAStickerPackMakesStickers) {
    EXPECT_TRUE(Loaded(R"({"items": {"2001": 1, "4101": 1}})").HasStickers());
    for (const auto* json : {R"({"items": {"2001": 1, "30101": 1}})", R"({"items": {"999999": 1}})", "{}"}) {
        EXPECT_FALSE(Loaded(json).HasStickers()) << json;
    }
}

TEST_F(ReceivedRewards, RowsMergeTheirItemsAndAddTheirAmountsAsTheyStand) {
    ReceivedReward reward;
    reward.Items = {{1201, 2}, {900, 1}};
    reward.AddItem({1201, 3});
    // The 3 is added to the entry that is already there, 2 + 3 = 5, and the list keeps its order
    // and length.
    EXPECT_EQ(reward.Items, (std::vector<ItemQuantity>{{1201, 5}, {900, 1}}));

    const auto fromRow = ReceivedReward::FromRewardData(Row(100, 0, "1201:2-1201:1"));
    EXPECT_EQ(fromRow.SoftCurrency, 100);
    EXPECT_EQ(fromRow.PremiumCurrency, 0);
    // The row's text names 1201 twice, and the two amounts merge: 2 + 1 = 3.
    EXPECT_EQ(fromRow.Items, (std::vector<ItemQuantity>{{1201, 3}}));
    // A row has no guest cat to give, so the field stays at -1, whereas the row's 0 gems arrive as
    // a real 0.
    EXPECT_EQ(fromRow.GuestCatID, -1);

    // Appending to an unsent amount is plain arithmetic.
    auto unsent = Loaded(R"({"soft_currency": 10})");
    unsent.Append(Row(5, 5, "900:1"));
    EXPECT_EQ(unsent.SoftCurrency, 15);
    // The gems were never sent, so the sum starts from -1: -1 + 5 = 4.
    EXPECT_EQ(unsent.PremiumCurrency, 4);

    const auto row = Loaded(R"({"soft_currency": 7, "items": {"900": 2}})").ToRewardData();
    // The mark for an unsent amount passes into the row unchanged, so whoever reads such a row can
    // meet a -1.
    EXPECT_EQ(row.RewardPC, -1);
    EXPECT_EQ(row.RewardSC, 7);
    EXPECT_EQ(row.RewardItems, "900:2");
}

TEST_F(ReceivedRewards, ExtraDataGettersLogWhatIsMissingOrOfAnotherKind) {
    const auto reward = Loaded(R"({"ref": "abc", "count": 3})");
    EXPECT_EQ(reward.GetInt("count"), 3);
    EXPECT_EQ(reward.GetString("ref"), "abc");
    EXPECT_EQ(Logged("Extra data key"), 0);

    EXPECT_EQ(reward.GetInt("ref"), -1);
    EXPECT_EQ(Logged("Extra data key ref not an int in ReceivedReward"), 1);
    EXPECT_EQ(reward.GetInt("gone"), -1);
    // A missing key logs twice, once for not being found and once for not being an int, and -1 is
    // returned.
    EXPECT_EQ(Logged("Extra data key gone not found in ReceivedReward"), 1);
    EXPECT_EQ(Logged("Extra data key gone not an int in ReceivedReward"), 1);
    EXPECT_EQ(reward.GetObject("gone"), nullptr);
    // The integer 3 can be read as a float, but it is no bool, so that getter falls back to false.
    EXPECT_FLOAT_EQ(reward.GetFloat("count"), 3.0f);
    EXPECT_FALSE(reward.GetBool("count"));
    Logged("Extra data key");
}

}  // namespace
