#include "engine/base/Clock.h"
#include "game/marketing/advertising/UserIVI.h"
#include "support/PlayerTest.h"

namespace {

class Charges : public PlayerTest {
protected:
    UserIVI::IVIState& Store(int amount, std::string_view table) {
        SetTable("ivi_reward", table);
        Receive(
            {{"user_ivi", Json::Object{{"ivi_id", "ivi_store"}, {"amount", amount}, {"last_recharged", StartTime}}}});
        return *User().UserIVI().Get("ivi_store");
    }
};

TEST_F(Charges, ComeBackByWholePeriodsAndCountThosePastTheCap) {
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
