/*
 * Checks how energy recharges with time, how a timer shows a countdown, and how the client asks
 * the server for energy that has fallen due. The offline tests put a table and a message in place
 * and compare the state with sums done from StartTime. The online test gives the client an amount
 * that differs from the server's and counts the requests that follow.
 */
#include "engine/base/Clock.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/model/TimerUI.h"
#include "lib/text/SmartText.h"
#include "support/OnlineTest.h"
#include "support/PlayerTest.h"

namespace {

class Energy : public PlayerTest {
protected:
    /// Of 5, and with the period having begun that long ago.
    static UserEnergy::EnergyState& Photo(int amount, int elapsed, int period = 600, int perPeriod = 1) {
        // The doubled braces are fmt's escapes and come out single; the two lone pairs take the
        // period and the units earned in it.
        SetTable("energy_def", fmt::format(R"([{{"energy_type": "Photo", "max": 5, "charge_time_secs_short": {},
                                                 "energy_per_charge_period": {}}}])",
                                           period, perPeriod));
        const Json::Object photo{
            {"energy_type_id", "Photo"}, {"amount", amount}, {"charge_start_time", StartTime - elapsed}};
        Receive({{"user_energy", Json::Array{photo}}});
        return *User().Energy().GetEnergyState(EnergyType::Photo);
    }
};

TEST_F(Energy, RechargesByWholePeriodsUpToItsCap) {
    struct Case {
        int amount, elapsed, period, perPeriod;
        int next, full, refreshed, chargedFor;
    };
    // Waits are measured before the refresh. With 1 of 5 after 700 s, four units need 2400 s, so
    // 1700 s are left and the next is due in 500. Refreshing adds one unit and moves the start on
    // by 600 s, keeping the odd 100. With 4 after 1300 s, one unit reaches the cap, yet the start
    // moves by both whole periods. At two units a period, five take three periods: 1800 - 100 =
    // 1700. An amount above the cap, a zero period or zero units change nothing.
    for (const Case& c : std::vector<Case>{{3, 100, 600, 1, 500, 1100, 3, 0},
                                           {3, 600, 600, 1, 0, 600, 4, 600},
                                           {1, 700, 600, 1, 500, 1700, 2, 600},
                                           {4, 1300, 600, 1, 0, 0, 5, 1200},
                                           {0, 100, 600, 2, 500, 1700, 0, 0},
                                           {7, 900, 600, 1, 0, 0, 7, 0},
                                           {3, 900, 0, 1, 0, 0, 3, 0},
                                           {3, 900, 600, 0, 0, 0, 3, 0}}) {
        SCOPED_TRACE(fmt::format("{} after {} s, {} every {} s", c.amount, c.elapsed, c.perPeriod, c.period));
        auto& energy = Photo(c.amount, c.elapsed, c.period, c.perPeriod);
        EXPECT_NEAR(energy.GetTimeTillNextEnergyEarned().TotalSeconds(), c.next, 0.1);
        EXPECT_NEAR(energy.GetTimeTillEnergyFull().TotalSeconds(), c.full, 0.1);
        energy.RefreshAmount();
        EXPECT_EQ(energy.Amount, c.refreshed);
        EXPECT_EQ(energy.ChargeStartTime.ToUnixSeconds(), StartTime - c.elapsed + c.chargedFor);
        // The next case counts its elapsed time back from StartTime, so the clock must stand there
        // again.
        Clock::UseVirtualTime(StartTime);
    }
}

TEST_F(Energy, SkipsAnUnknownTypeAndFillsOneWithoutAStartTime) {
    // Type names are matched by case, so "photo" is logged and skipped without stopping the entry
    // after it.
    ReceiveText(R"({"user_energy": [{"energy_type_id": "photo"}, {"energy_type_id": "Breeding", "amount": 0}]})");
    EXPECT_EQ(Logged("Unknown UserEnergy type: photo"), 1);
    EXPECT_FALSE(User().Energy().GetEnergyState(EnergyType::Photo));
    const auto breeding = User().Energy().GetEnergyState(EnergyType::Breeding);
    breeding->RefreshAmount();
    EXPECT_EQ(breeding->Amount, 3);
}

TEST_F(Energy, ATimerCountsDownAndCallsBackOnce) {
    const auto object = Build(
        "{components: [TimerUI: {uiParent: Time, timerText: Time, showTimerIcon: false}],"
        " children: [{name: Time, style: Body}]}");
    // The label is inactive until Show, so the search has to include inactive objects.
    const auto label = object->GetComponentInChildren<Ombrel::UI::SmartText>(Inactive::Include);
    EXPECT_FALSE(label->Object().IsActiveSelf());

    int calls = 0;
    object->GetComponent<TimerUI>()->Show(TimeSpan(0, 0, 3), [&] { ++calls; });
    EXPECT_EQ(label->Text(), "3s");
    // Runs twice as long as the countdown, so that a second call or a time below zero would show.
    RunSeconds(6);
    EXPECT_EQ(label->Text(), "0s");
    EXPECT_EQ(calls, 1);
}

class OnlineEnergy : public OnlineTest {
protected:
    /// Tells only the client that a unit is due now, so that the server's answer is the full 10.
    static void MakeAUnitDue() {
        VOSKUser::Current()->UpdateEnergy({Json::Object{{"energy_type_id", "Photo"}, {"amount", 9}}});
    }

    static int Amount() { return VOSKUser::Current()->Energy().GetEnergyState(EnergyType::Photo)->Amount; }
    size_t Updates() const { return m_gameServer.Requests("/energy").size(); }
};

TEST_F(OnlineEnergy, AsksTheServerWhenAUnitIsDueAndBacksOffWhileItRefuses) {
    LogIn();
    for (int refusal = 0; refusal < 3; ++refusal) m_gameServer.Reply("/energy", R"({"error": {"code": 1}})", 400);
    MakeAUnitDue();

    // After 5 seconds, and then 5, 10 and 20 later.
    EXPECT_FALSE(PumpUntil([&] { return Updates() > 3; }, 38));
    EXPECT_EQ(Updates(), 3u);
    EXPECT_TRUE(PumpUntil([] { return Amount() == 10; }));
    // The amount is full again, so a further minute must bring no fifth request.
    EXPECT_FALSE(PumpUntil([&] { return Updates() > 4; }, 60));
}

}  // namespace
