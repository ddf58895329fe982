/*
 * Checks the debug panels that change a player's XP, daily login clock and energy recharge time.
 * The XP ladder and the day count are tested as plain calculations. The daily rewards page runs
 * against a fake server so that its request can be read back, while the energy page needs only a
 * small scene.
 */
#include <gtest/gtest.h>

#include "game/debug/QAMode.h"
#include "game/debug/panels/DebugDailyRewardsUI.h"
#include "game/debug/panels/DebugEnergyUI.h"
#include "game/debug/panels/DebugUpdateUserXPUI.h"
#include "support/OnlineTest.h"

namespace {

/// Levels 1 to 4; reaching 2, 3 and 4 takes 100, 200 and 300.
DebugXPLadder Ladder() {
    // Each figure is counted from the level before, not from zero XP, so going from 1 to 3 uses up
    // 100 + 200.
    return DebugXPLadder({{1, 0}, {2, 100}, {3, 200}, {4, 300}});
}

TEST(DebugXPLadder, KeepsLevelAndXPToTheTable) {
    struct Case {
        int level, xp, wantLevel, wantXP;
    };
    // XP beyond a level's requirement carries over: 350 at level 1 leaves 350 - 100 - 200 = 50 at
    // level 3. Going down, -250 at level 3 becomes -50 at level 2 and then 50 at level 1. A level
    // outside the table moves to the nearest end and its XP is dropped.
    for (const auto& [level, xp, wantLevel, wantXP] : std::initializer_list<Case>{
             {1, 350, 3, 50},   // climbs through 100 and 200
             {3, -250, 1, 50},  // falls back through 200 and 100
             {4, 10, 4, 0},     // nothing above the top level
             {1, -5, 1, 0},     // nothing below the first
             {0, 40, 1, 0},     // a level below 1
             {9, 40, 4, 0},     // a level above the table
             {2, 199, 2, 199},  // one short of the next level
             {2, 200, 3, 0},
         }) {
        DebugXPLadder ladder = Ladder();
        ladder.Set(level, xp);
        EXPECT_EQ(ladder.Level(), wantLevel) << level << " " << xp;
        EXPECT_EQ(ladder.XP(), wantXP) << level << " " << xp;
    }
    DebugXPLadder ladder = Ladder();
    ladder.Set(3, 0);
    EXPECT_EQ(ladder.NextRequirement(), 300);
    ladder.Set(4, 0);
    // The top level has no next requirement, and the empty value keeps that apart from a
    // requirement of 0.
    EXPECT_EQ(ladder.NextRequirement(), std::nullopt);
    EXPECT_EQ(ladder.MaxLevel(), 4);
}

TEST(DebugDailyRewards, CountsWholeDaysSinceTheFirstLogin) {
    EXPECT_EQ(DebugDailyRewardsUI::DaysSince(1'000'000, 1'000'000 + 36 * 3'600), 1);
    EXPECT_EQ(DebugDailyRewardsUI::DaysSince(1'000'000, 1'000'000 + 86'399), 0);
    EXPECT_EQ(DebugDailyRewardsUI::DaysSince(1'000'000, 1'000'000 + 86'400), 1);
    // Days round down, not towards zero: one second before the first login is day -1, where plain
    // integer division would give 0.
    EXPECT_EQ(DebugDailyRewardsUI::DaysSince(1'000'000, 1'000'000 - 1), -1);
}

class DebugDailyRewardsPage : public OnlineTest {
protected:
    DebugDailyRewardsPage() {
        QAMode::Set(true);
        LogIn();
        m_gameServer.Otherwise([](const auto&) { return Server::RawReply{.body = "{}"}; });
    }
};

TEST_F(DebugDailyRewardsPage, MovesTheLoginClockByTheHoursInSeconds) {
    const auto page = Build(R"(
components: [DebugDailyRewardsUI: {currentDay: Day, claimedRewards: Claimed}]
children: [{name: Day, components: [SmartText]}, {name: Claimed, components: [SmartText]}]
)")
                          ->GetComponent<DebugDailyRewardsUI>();
    RunFrames();
    // Logging in and building the page may already have sent requests, so the test waits for the
    // count to grow and then takes the newest one.
    const std::size_t before = m_gameServer.Requests().size();
    page->AdjustLoginTime(-24);
    ASSERT_TRUE(PumpUntil([&] { return m_gameServer.Requests().size() > before; }));
    const Server::RawRequest sent = m_gameServer.Requests().back();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_TRUE(sent.target.ends_with("/debug_users/modify_login_time")) << sent.target;
    // The button works in hours and the server in seconds: -24 * 3600 = -86400.
    EXPECT_EQ(sent.body, R"({"seconds":-86400})");
}

}  // namespace

namespace {

class DebugEnergyPage : public EngineTest {};

TEST_F(DebugEnergyPage, TheCooldownOverrideNeverGoesBelowZero) {
    const auto page = Build("components: [DebugEnergyUI: {overrideText: .}, SmartText]")->GetComponent<DebugEnergyUI>();
    RunFrames();
    // 30 - 60 is stored as 0, not as a hidden -30, so the next step of 90 gives 90 rather than 60.
    page->_ChangeRechargeTimeOnClick(30);
    page->_ChangeRechargeTimeOnClick(-60);
    EXPECT_EQ(page->OverrideTime(), 0);
    page->_ChangeRechargeTimeOnClick(90);
    EXPECT_EQ(page->OverrideTime(), 90);
    page->_SetRechargeZeroeOnClick();
    EXPECT_EQ(page->OverrideTime(), 0);
}

}  // namespace
