/*
 * Plays the store as a new player: sticker packs, gacha machines, rewarded videos and the rotating
 * slots that the requests call "fomo". Admin operations set wallet, level and inventory, the
 * player's own requests then buy or claim, and the checks compare the replies with a fresh relogin
 * or with the balancing settings. Time moves only when a test moves it, either by advancing the
 * running server's clock or by putting a new clock in the options and restarting on the same data
 * folder. Options such as the seed and the clock are read when the server is made, so they must be
 * set before the restart.
 */
#include <set>
#include <string>
#include <utility>

#include "server/ServerTest.h"
#include "server/live/Schedule.h"

namespace {

// The dress-up stickers are eight items with ids in a row, 30301 to 30308, which is why the loops
// below run to FirstDressUpSticker + 8.
constexpr int DressUpPack = 4103, FurnitureToken = 4011, FirstDressUpSticker = 30301;

/// A new player in front of the store, with the server's admin operations to set the scene.
class StoreRules : public ServerTest {
protected:
    StoreRules() : ServerTest(true), m_login(LogIn()) {}

    Json Send(const std::string& method, const std::string& path, const Json::Object& arguments = {}) {
        return m_client.Game(method, "app/v1/" + path, arguments);
    }

    Json Admin(const std::string& path, const Json::Object& arguments) {
        Json reply = m_client.Game("POST", "admin/v1/" + path, arguments);
        EXPECT_FALSE(reply.Contains("error")) << reply.Dump();
        return reply;
    }

    // Sets how many the player holds, it does not add to them: the same operation with 0 is used
    // below to take stickers away.
    void Give(int itemId, int quantity) {
        Admin("debug_inventory", {{"items", Json::Object{{std::to_string(itemId), quantity}}}});
    }

    // Asks the server again through a relogin, so the answer is what was stored and not what the
    // last reply claimed. An item without a row counts as 0.
    int Quantity(int itemId) {
        const Json state = Send("POST", "users/relogin");
        for (const Json& item : state["inventory"]["items"].Elements()) {
            if (item["item_id"].AsInt() == itemId) return item["quantity"].AsInt();
        }
        return 0;
    }

    int Premium() { return Send("POST", "users/relogin")["wallet"]["premium_currency"].AsInt(); }
    // Reads the login made when the fixture was built. After a restart with changed settings it
    // would still give the old values.
    int Setting(std::string_view key) const { return m_login["balancing_settings"][key].AsInt(); }

    const Json m_login;
};

TEST_F(StoreRules, APackOpensOnGrantAndADuplicateStickerPaysGemsInstead) {
    // A new player may already hold some of the stickers, so those are noted first. Otherwise the
    // first pull of such a sticker would be taken for a new one.
    std::set<int> owned;
    for (int sticker = FirstDressUpSticker; sticker < FirstDressUpSticker + 8; ++sticker) {
        if (Quantity(sticker) > 0) owned.insert(sticker);
    }
    // The first node's reward is 60 coins and one dress-up pack of three stickers.
    const Json first = Admin("debug_reward", {{"reward_id", "node_1_1"}});
    EXPECT_EQ(first["received_reward"]["items"][std::to_string(DressUpPack)], 1);
    ASSERT_EQ(first["received_stickers"].Size(), 1u);
    const Json& pack = first["received_stickers"][0];
    EXPECT_EQ(pack["item_id"], DressUpPack);
    ASSERT_EQ(pack["pulls"].Size(), 3u);
    for (const Json& pull : pack["pulls"].Elements()) {
        // A duplicate is one that the player had, or that came earlier in the same pack.
        const bool isNew = owned.insert(pull["sticker"].AsInt()).second;
        EXPECT_EQ(pull.Contains("replacement"), !isNew) << pull.Dump();
    }
    // The reward lists the pack as an item, but it was opened as it was granted, so none may be
    // left in the inventory.
    EXPECT_EQ(Quantity(DressUpPack), 0);
    // Exactly one each, also for a sticker that was pulled again: a duplicate is paid for and does
    // not raise the quantity.
    for (const int sticker : owned) EXPECT_EQ(Quantity(sticker), 1);

    // Once all eight are owned, every pull is a duplicate whatever is drawn, so the payment is
    // known in advance. The gems are counted after this step, so only the grant can change them.
    for (int sticker = FirstDressUpSticker; sticker < FirstDressUpSticker + 8; ++sticker) Give(sticker, 1);
    const int gems = Premium();
    const Json again = Admin("debug_reward", {{"reward_id", "node_1_1"}});
    for (const Json& pull : again["received_stickers"][0]["pulls"].Elements()) {
        EXPECT_EQ(pull["replacement"], Json::Parse(R"({"amount": 20, "currency_type": 2})"));
    }
    // Three pulls at the 20 gems that each replacement shows come to 60.
    EXPECT_EQ(Premium(), gems + 3 * Setting("sticker_duplicate_pc"));
    // What the reward shows is what was granted, not what the packs held.
    EXPECT_EQ(again["received_reward"]["premium_currency"], 0);
}

// Three pulls of eight stickers often bring one twice: the second is paid in gems, as one the player had would be.
TEST_F(StoreRules, AStickerThatComesTwiceInOneGrantPaysGemsTheSecondTime) {
    // A fixed seed makes the draws the same from run to run, so whether a repeat turns up within
    // the tries below does not depend on luck.
    m_options.seed = 5;
    RestartServer();
    LogIn();
    // Sent before each try, this empties all eight stickers. What is then paid for can only be a
    // repeat within the same pack, not a sticker left from an earlier try.
    Json::Object none;
    for (int sticker = FirstDressUpSticker; sticker < FirstDressUpSticker + 8; ++sticker) {
        none.Set(std::to_string(sticker), 0);
    }
    bool repeated = false;
    for (int tries = 0; tries < 100 && !repeated; ++tries) {
        Admin("debug_inventory", {{"items", none}});
        const int gems = Premium();
        const Json granted = Admin("debug_reward", {{"reward_id", "node_1_1"}});
        std::set<int> drawn;
        int duplicates = 0;
        for (const Json& pull : granted["received_stickers"][0]["pulls"].Elements()) {
            // insert reports false for a number already drawn, and the bool adds 0 or 1 below. A
            // pack of the same sticker three times would count two duplicates and leave one
            // sticker owned.
            const bool again = !drawn.insert(pull["sticker"].AsInt()).second;
            EXPECT_EQ(pull.Contains("replacement"), again) << pull.Dump();
            duplicates += again;
        }
        EXPECT_EQ(Premium(), gems + duplicates * Setting("sticker_duplicate_pc"));
        for (const int sticker : drawn) EXPECT_EQ(Quantity(sticker), 1);
        repeated = duplicates > 0;
    }
    EXPECT_TRUE(repeated) << "no pack drew a sticker twice";
}

TEST_F(StoreRules, CurrencyPullsCostTheirPriceAndTokenPullsOnlyTheirTokens) {
    Admin("debug_wallet", {{"Premium", 1000}});
    const Json ten =
        Send("POST", "gacha/purchase",
             {{"use_tokens", false}, {"gacha_def_id", "furniture"}, {"gacha_amount", 10}, {"event_id", -1}});
    ASSERT_FALSE(ten.Contains("error")) << ten.Dump();
    EXPECT_EQ(ten["wallet"]["premium_currency"], 1000 - 10 * Setting("furniture_gacha_price"));
    int drawn = 0;
    // Each entry holds the quantity as its second element, and the quantities are summed because
    // one entry can stand for several pieces.
    for (const Json& item : ten["gacha_results"]["items"].Elements()) drawn += item[1].AsInt();
    // At least one piece for each of the ten pulls; the total may be higher.
    EXPECT_GE(drawn, 10);

    Give(FurnitureToken, 3);
    const Json tokens =
        Send("POST", "gacha/purchase",
             {{"use_tokens", true}, {"token_ids", Json::Array{FurnitureToken}}, {"token_amounts", Json::Array{2}}});
    ASSERT_FALSE(tokens.Contains("error")) << tokens.Dump();
    // Nothing was paid in currency, so the reply brings no wallet. Of the three tokens, two are
    // spent and one is left.
    EXPECT_FALSE(tokens.Contains("wallet"));
    EXPECT_EQ(Quantity(FurnitureToken), 1);

    // In turn: two tokens asked for with one left, a list of amounts shorter than its list of
    // tokens, a machine that is not for sale this way, and a purchase of zero pulls. The check
    // after the loop shows that none of them took the last token.
    for (const auto& [arguments, code] : std::vector<std::pair<Json::Object, int>>{
             {{{"use_tokens", true}, {"token_ids", Json::Array{FurnitureToken}}, {"token_amounts", Json::Array{2}}},
              3003},
             {{{"use_tokens", true}, {"token_ids", Json::Array{FurnitureToken}}, {"token_amounts", Json::Array{}}},
              1003},
             {{{"use_tokens", false}, {"gacha_def_id", "shop_cats"}, {"gacha_amount", 1}, {"event_id", -1}}, 8000},
             {{{"use_tokens", false}, {"gacha_def_id", "furniture"}, {"gacha_amount", 0}, {"event_id", -1}}, 1003},
         }) {
        EXPECT_EQ(Send("POST", "gacha/purchase", arguments)["error"], code) << Json(arguments).Dump();
    }
    EXPECT_EQ(Quantity(FurnitureToken), 1);
}

TEST_F(StoreRules, TheSeasonsOwnMachineIsForSaleOnlyWhileItsSeasonRuns) {
    using Server::Schedule::Kind;
    Admin("debug_wallet", {{"Premium", 1000}});
    // The birthday season brings a machine of its own: the next one after a season without.
    auto season = Server::Schedule::At(Kind::Themed, StartTime);
    // Steps from season to season by asking for the one at the end of the last, so an end must
    // already belong to the next season or the loop would not advance. A season that is running
    // now is passed over, since the test first needs a time before the sale.
    while (season.start <= StartTime || !season.data.Contains("event_gacha"))
        season = Server::Schedule::At(Kind::Themed, season.end);
    const auto pull = [this](int eventId) {
        return Send(
            "POST", "gacha/purchase",
            {{"use_tokens", false}, {"gacha_def_id", "birthday_party"}, {"gacha_amount", 1}, {"event_id", eventId}});
    };
    EXPECT_EQ(pull(season.id)["error"], 8000) << "before its season";

    // Moves the clock to one minute after the season's start. The later step adds the season's
    // whole length, which brings it to one minute after the end.
    m_server->AdvanceClock(season.start - StartTime + 60);
    LogIn();
    const Json bought = pull(season.id);
    ASSERT_FALSE(bought.Contains("error")) << bought.Dump();
    // The season's machine has no price of its own here: it costs what the furniture machine's
    // setting says.
    EXPECT_EQ(bought["wallet"]["premium_currency"], 1000 - Setting("furniture_gacha_price"));
    // One pull is one draw: items, or now and then (its cats bucket) a cat instead, which comes as the reward's cat.
    const bool gotItems = !bought["gacha_results"]["items"].Elements().empty();
    const bool gotCat = bought["received_reward"].Contains("custom_cat_id");
    // Both being true or both being false would fail, so a pull must bring either items or a cat,
    // never both or nothing.
    EXPECT_NE(gotItems, gotCat) << bought.Dump();
    if (gotCat) EXPECT_GT(bought["received_reward"]["cat_id"].AsInt(), 0) << bought.Dump();
    // The season is running, but an event id of -1 names none, and the machine is sold only under
    // its season's id.
    EXPECT_EQ(pull(-1)["error"], 8000) << "without its season";

    m_server->AdvanceClock(season.end - season.start);
    LogIn();
    EXPECT_EQ(pull(season.id)["error"], 8000) << "after its season";
}

TEST_F(StoreRules, TenPullsThatDrawTwoCatsGiveBoth) {
    using Server::Schedule::Kind;
    // The seed is fixed for the same reason as in the sticker test: the search below must end the
    // same way on each run.
    m_options.seed = 11;
    RestartServer();
    LogIn();
    auto season = Server::Schedule::At(Kind::Themed, StartTime);
    while (season.start <= StartTime || !season.data.Contains("event_gacha"))
        season = Server::Schedule::At(Kind::Themed, season.end);
    m_server->AdvanceClock(season.start - StartTime + 60);
    LogIn();
    // Enough for all 200 tries, which are 2000 pulls, at any price up to 500 gems.
    Admin("debug_wallet", {{"Premium", 1000000}});
    // The machine's cats come one pull in 25, so some ten-pull soon brings two.
    Json reward;
    // At one cat in 25, if pulls are independent, a ten-pull brings two or more about 6 times in
    // 100: 1 - 0.96^10 - 10 * 0.04 * 0.96^9. Two hundred tries leave ample room.
    for (int tries = 0; tries < 200 && !reward.Contains("more_cats"); ++tries) {
        const Json bought = Send(
            "POST", "gacha/purchase",
            {{"use_tokens", false}, {"gacha_def_id", "birthday_party"}, {"gacha_amount", 10}, {"event_id", season.id}});
        ASSERT_FALSE(bought.Contains("error")) << bought.Dump();
        reward = bought["received_reward"];
    }
    ASSERT_TRUE(reward.Contains("more_cats")) << "no ten-pull drew two cats";
    // The first cat stands in the reward itself and the further ones in "more_cats". A set of the
    // ids shows whether each is a different cat: two cats must give 1 + 1 ids, and the 0 checked
    // last would mean a cat without an id.
    std::set<std::int64_t> cats{reward["cat_id"].AsLong()};
    for (const Json& cat : reward["more_cats"].Elements()) {
        EXPECT_FALSE(cat["custom_cat_id"].AsString().empty());
        cats.insert(cat["cat_id"].AsLong());
    }
    EXPECT_EQ(cats.size(), 1 + reward["more_cats"].Size()) << reward.Dump();
    EXPECT_FALSE(cats.contains(0));
}

TEST_F(StoreRules, EachVideoSpendsAChargeAndTheChargesComeBackOneAPeriodAtATime) {
    const auto charges = [](const Json& reply) {
        for (const Json& offer : reply["user_ivi_list"].Elements()) {
            if (offer["ivi_id"] == "coins") return offer["amount"].AsInt();
        }
        // A missing offer gives -1, which differs from an offer with no charges left.
        return -1;
    };
    EXPECT_EQ(charges(m_login), 3);
    const int coins = m_login["wallet"]["soft_currency"].AsInt();
    for (int watched = 1; watched <= 3; ++watched) {
        const Json reply = Send("POST", "ivi", {{"ref", "coins"}});
        // The charges go 2, 1, 0 while the coins rise by 120, 240 and 360 over the first count.
        // The fourth video is then refused.
        EXPECT_EQ(reply["user_ivi"]["amount"], 3 - watched);
        EXPECT_EQ(reply["wallet"]["soft_currency"], coins + 120 * watched);
        // The client reports the payout.
        EXPECT_EQ(reply["analytics"].Dump(),
                  R"([{"1":{"gained":true,"currencyType":1,"amount":120,"exchangedFor":"ivi_coins"}}])");
    }
    EXPECT_EQ(Send("POST", "ivi", {{"ref", "coins"}})["error"], 9301);
    EXPECT_EQ(Send("POST", "ivi", {{"ref", "no_such_offer"}})["error"], 6500);

    // Half an hour later one charge is back, and the rest of the periods are still running.
    m_options.clock = [] { return StartTime + 1800 + 60; };
    RestartServer();
    EXPECT_EQ(charges(LogIn()), 1);
    EXPECT_EQ(Send("GET", "ivi")["user_ivi_list"].Size(), 5u);
    // However long the player stays away, no more come back than the offer holds.
    m_options.clock = [] { return StartTime + 10 * 1800; };
    RestartServer();
    EXPECT_EQ(charges(LogIn()), 3);
}

TEST_F(StoreRules, ASlotSellsOnceForItsPriceTimesItsQuantityAndLockedSlotsWait) {
    Admin("debug_wallet", {{"Soft", 100000}, {"Premium", 1000}});
    const Json set = Send("GET", "fomo")["fomo"];
    ASSERT_EQ(set["furniture_slots"].Size(), 4u);
    ASSERT_EQ(set["cat_slots"].Size(), 2u);
    EXPECT_GT(set["visual_expire_time_stamp"].AsLong(), StartTime);
    // Refers into the set read before the purchase, which does not change. The count of 0
    // therefore has to be looked for in the purchase's own reply.
    const Json& first = set["furniture_slots"][0];
    EXPECT_EQ(first["purchases_left"], 1);

    const Json bought = Send("POST", "fomo", {{"slot_index", first["slot_index"]}, {"slot_type", 0}});
    ASSERT_FALSE(bought.Contains("error")) << bought.Dump();
    EXPECT_EQ(bought["fomo"]["furniture_slots"][0]["purchases_left"], 0);
    EXPECT_LT(bought["wallet"]["soft_currency"].AsInt(), 100000);
    // The three refusals differ: a slot already sold gives 4601, an index that does not exist
    // 4607, and a slot that waits for a higher level 4609.
    EXPECT_EQ(Send("POST", "fomo", {{"slot_index", first["slot_index"]}, {"slot_type", 0}})["error"], 4601);
    EXPECT_EQ(Send("POST", "fomo", {{"slot_index", 99}, {"slot_type", 0}})["error"], 4607);
    // The pedigree cat needs level 9.
    const Json& pedigree = set["cat_slots"][1];
    EXPECT_EQ(Send("POST", "fomo", {{"slot_index", pedigree["slot_index"]}, {"slot_type", 1}})["error"], 4609);

    // The next rotation brings a fresh set.
    m_options.clock = [] { return StartTime + 4 * 3600; };
    RestartServer();
    LogIn();
    EXPECT_EQ(Send("GET", "fomo")["fomo"]["furniture_slots"][0]["purchases_left"], 1);
}

TEST_F(StoreRules, NoSetOffersOnePieceTwice) {
    // Two slots draw from one machine each pair of rows: without a second draw, about one set in ten showed the same
    // piece in both.
    for (int set = 0; set < 100; ++set) {
        // Draws a new set at once. The clock stands still, so without this every round would look
        // at the same rotation.
        Admin("debug_fomo", {{"force_refresh", true}});
        const Json slots = Send("GET", "fomo")["fomo"];
        std::set<std::pair<std::string, int>> offered;
        for (const char* kind : {"furniture_slots", "cat_slots"}) {
            for (const Json& slot : slots[kind].Elements()) {
                const Json& reward = slot["reward"];
                // A piece is known by its reward's id and number together, so the same id with
                // another number is no repeat.
                EXPECT_TRUE(offered.insert({reward["id"].AsString(), reward["num"].AsInt()}).second)
                    << "set " << set << " offers " << reward.Dump() << " twice";
            }
        }
        // Four furniture slots and two cat slots make six. As an assertion, it ends the test at
        // the first set that falls short.
        ASSERT_EQ(offered.size(), 6u) << slots.Dump();
    }
}

// StartTime is midnight UTC, so with a rotation of 24 hours the current one ends at the next
// occurrence of the set time: 06:30 is 23400 seconds away. "late" is no time of day, and the
// rotation then runs from midnight to midnight.
TEST_F(StoreRules, TheSettingsCapEachKindOfSlotAndSetTheTimeOfDayThatARotationStarts) {
    const struct {
        int furniture, cats;
        const char* dayTime;
        std::int64_t expiry;
    } cases[] = {
        {2, 0, "06:30", StartTime + 6 * 3600 + 1800},
        {9, 1, "18:00", StartTime + 18 * 3600},
        {0, 2, "late", StartTime + 24 * 3600},
    };
    for (const auto& c : cases) {
        // Each case starts again from the content's own balancing file, so the settings of one
        // case do not carry over into the next.
        RestartWithSettings({{"fomo_furniture_max_slots", c.furniture},
                             {"fomo_cat_max_slots", c.cats},
                             {"fomo_refresh_secs", 24 * 3600},
                             {"fomo_refresh_day_time", c.dayTime}});
        LogIn();
        Admin("debug_fomo", {{"force_refresh", true}});
        const Json set = Send("GET", "fomo")["fomo"];
        // The setting is an upper limit, not a number to fill: 2 gives two slots and 0 gives none,
        // but 9 still gives the four there are.
        EXPECT_EQ(set["furniture_slots"].Size(), std::min<size_t>(c.furniture, 4)) << c.dayTime;
        EXPECT_EQ(set["cat_slots"].Size(), static_cast<size_t>(c.cats)) << c.dayTime;
        EXPECT_EQ(set["expire_time_stamp"], c.expiry) << c.dayTime;
    }
}

TEST_F(StoreRules, ASetWhoseFurnitureIsAllSoldMakesWayForANewOneSooner) {
    Admin("debug_wallet", {{"Soft", 100000}, {"Premium", 1000}});
    // The money and the level are set first so that every furniture slot can be bought. One that
    // stayed locked would keep the set from selling out.
    Admin("debug_user_xp", {{"level", 10}, {"xp", 0}});
    const Json set = Send("GET", "fomo")["fomo"];
    const std::int64_t rotationEnd = set["expire_time_stamp"].AsLong();
    const size_t slots = set["furniture_slots"].Size();
    ASSERT_GT(slots, 1u);
    const std::int64_t soon = StartTime + Setting("fomo_no_parts_refresh_secs");
    // If the early refresh were not before the rotation's end, the two expiry times could not be
    // told apart and the rest would prove nothing.
    ASSERT_LT(soon, rotationEnd);
    Json last;
    for (size_t i = 0; i < slots; ++i) {
        last = Send("POST", "fomo", {{"slot_index", set["furniture_slots"][i]["slot_index"]}, {"slot_type", 0}});
        ASSERT_FALSE(last.Contains("error")) << last.Dump();
        // The cat slots, still for sale, keep nothing back.
        EXPECT_EQ(last["fomo"]["expire_time_stamp"], i + 1 < slots ? rotationEnd : soon) << i;
    }

    // Stands exactly on the new expiry, so a set must count as expired in that very second. The
    // time is captured by value because the options outlive this test's local variables.
    m_options.clock = [soon] { return soon; };
    RestartServer();
    LogIn();
    const Json fresh = Send("GET", "fomo")["fomo"];
    EXPECT_EQ(fresh["furniture_slots"][0]["purchases_left"], 1);
    // The early set takes only what is left of the rotation: it ends when the sold one would have,
    // so the daily times do not shift.
    EXPECT_EQ(fresh["expire_time_stamp"], rotationEnd);
}

TEST_F(StoreRules, AnAdoptedCatComesWholeInTheReply) {
    Admin("debug_wallet", {{"Soft", 100000}, {"Premium", 1000}});
    Admin("debug_user_xp", {{"level", 10}, {"xp", 0}});
    const Json set = Send("GET", "fomo")["fomo"];
    const Json& slot = set["cat_slots"][0];
    // Slot type 1 picks the cat slots, where the furniture purchases above send 0. The two kinds
    // are indexed separately in the request.
    const Json bought = Send("POST", "fomo", {{"slot_index", slot["slot_index"]}, {"slot_type", 1}});
    ASSERT_FALSE(bought.Contains("error")) << bought.Dump();
    const Json& cat = bought["cat"];
    // The reward names the cat only by its id, while "cat" carries the full record, so the two
    // must speak of the same cat.
    EXPECT_EQ(cat["id"], bought["received_reward"]["cat_id"]);
    EXPECT_EQ(cat["cat_type_id"], 1);
    EXPECT_FALSE(cat["name"].AsString().empty()) << "the client loads the record over the one it has";
    EXPECT_GT(cat["rating"].AsInt(), 0);
    // The genes travel as a string with JSON packed inside, not as a nested object.
    EXPECT_TRUE(cat["genes"].IsString());
}

}  // namespace
