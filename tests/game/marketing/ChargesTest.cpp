/*
 * Drives a player's stock of timed offers by sending it records and moving a virtual clock. The
 * fixture fills the balancing table and the record, the tests set the time, and the state is
 * refreshed or asked for its next charge. Amounts and times are checked relative to StartTime, so
 * the clock is put back after a case that moved it.
 */
#include "engine/base/Clock.h"
#include "game/model/UserIVI.h"
#include "support/PlayerTest.h"

namespace {

class Charges : public PlayerTest {
protected:
    // Hands back the state held by the player's own collection, so a refresh in a test changes the
    // stored amount. The pointer is used unchecked: the received record must have created the
    // state.
    UserIVI::IVIState& Store(int amount, std::string_view table) {
        SetTable("ivi_reward", table);
        Receive(
            {{"user_ivi", Json::Object{{"ivi_id", "ivi_store"}, {"amount", amount}, {"last_recharged", StartTime}}}});
        return *User().UserIVI().Get("ivi_store");
    }
};

TEST_F(Charges, ComeBackByWholePeriodsAndCountThosePastTheCap) {
    // Whole periods count and the rest is kept: 3'700 seconds hold one period of 3600, so 1
    // becomes 2 and 100 seconds remain. 20'000 hold five, the amount stops at 3, yet the last
    // recharge still moves on by 5 * 3600 = 18'000.
    for (const auto& [elapsed, amount, recharged] : std::vector<std::tuple<int, int, int>>{
             {3'500, 1, 0}, {3'700, 2, 3'600}, {7'300, 3, 7'200}, {20'000, 3, 18'000}}) {
        auto& charge = Store(1, R"([{"ivi_id": "ivi_store", "ivi_max": 3, "ivi_recharge": 3600}])");
        Clock::UseVirtualTime(StartTime + elapsed);
        charge.RefreshAmount();
        EXPECT_EQ(charge.Amount, amount) << elapsed;
        EXPECT_EQ(charge.LastRecharge.ToUnixSeconds(), StartTime + recharged) << elapsed;
        Clock::UseVirtualTime(StartTime);
    }
}

TEST_F(Charges, WithoutARowOrAPeriodNeverRecharge) {
    for (const std::string_view table : {R"([])", R"([{"ivi_id": "ivi_store", "ivi_max": 3}])"}) {
        auto& charge = Store(1, table);
        Clock::UseVirtualTime(StartTime + 100'000);
        charge.RefreshAmount();
        EXPECT_EQ(charge.Amount, 1) << table;
        EXPECT_FALSE(charge.NextRefresh()) << table;
        Clock::UseVirtualTime(StartTime);
    }
}

}  // namespace

namespace {

TEST_F(Charges, TheEarliestComingChargeIsTheOneClosestToNow) {
    SetTable("ivi_reward", R"([{"ivi_id": "a", "ivi_max": 3, "ivi_recharge": 3600},
                               {"ivi_id": "b", "ivi_max": 3, "ivi_recharge": 3600},
                               {"ivi_id": "c", "ivi_max": 3, "ivi_recharge": 3600},
                               {"ivi_id": "d", "ivi_max": 3, "ivi_recharge": 3600},
                               {"ivi_id": "full", "ivi_max": 1, "ivi_recharge": 3600}])");
    // Each record's next charge comes an hour after its last one.
    for (const auto& [id, amount, nextCharge, earliest] :
         std::vector<std::tuple<std::string, int, int, int>>{{"a", 1, 600, 600},
                                                             {"b", 1, 300, 300},
                                                             {"c", 1, 900, 300},
                                                             {"d", 1, -500, 300},
                                                             {"full", 1, 0, 300},
                                                             {"b", 1, -100, -100},
                                                             {"c", 1, 900, 900}}) {
        // A charge due at 600 is stored as last recharged at StartTime - 3000. The rows act on one
        // player, so their order counts: the last one repeats c's values, yet the answer moves
        // from -100 to 900.
        Receive(
            {{"user_ivi",
              Json::Object{{"ivi_id", id}, {"amount", amount}, {"last_recharged", StartTime + nextCharge - 3600}}}});
        ASSERT_TRUE(User().UserIVI().NextRefresh()) << id;
        EXPECT_EQ(User().UserIVI().NextRefresh()->ToUnixSeconds(), StartTime + earliest) << id << " " << nextCharge;
    }
    // The same offer again is the one state, updated in place.
    EXPECT_EQ(User().UserIVI().GetAll().size(), 5u);
}

}  // namespace
