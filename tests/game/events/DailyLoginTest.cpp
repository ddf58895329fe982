#include <gtest/gtest.h>

#include "game/events/dailylogin/DailyLoginCalendar.h"

namespace {

using namespace DailyLoginCalendar;

TEST(DailyLoginCalendar, TheDayCountsOnAcrossCyclesOfTheTable) {
    // After day 27 of a table of 28, the calendar shows its second cycle from its first row.
    EXPECT_EQ(Cycle(28, 28), 1);
    EXPECT_EQ(Position(28, 28), 0);
    EXPECT_EQ(Position(55, 28), 27);
    EXPECT_EQ(Cycle(0, 28), 0);
    EXPECT_EQ(Weeks(28), 4);
    EXPECT_EQ(Weeks(30), 4);
    EXPECT_EQ(Position(5, 0), 0);
}

TEST(DailyLoginCalendar, TheBonusBelongsToTheDayLastClaimed) {
    EXPECT_EQ(OfferFor(false, false, true), Offer::Claim);
    EXPECT_EQ(OfferFor(true, false, true), Offer::Bonus);
    EXPECT_EQ(OfferFor(true, true, true), Offer::Wait);
    EXPECT_EQ(OfferFor(true, false, false), Offer::Wait);
}

TEST(DailyLoginCalendar, EachDayShowsWhetherItAndItsBonusWereClaimed) {
    struct Case {
        int day, claimed;
        bool waiting, claimedBonus;
        DayState expected;
    };
    const Case cases[] = {
        {28, 27, false, true, {false, true, false, false}},  // the day to claim now
        {28, 27, true, true, {false, false, false, false}},  // the same day, tomorrow's
        {27, 27, true, false, {true, false, false, true}},   // its bonus may still be taken
        {27, 27, true, true, {true, false, true, false}},    // its bonus was taken
        {27, 27, false, false, {true, false, true, false}},  // the next day opened: the bonus is gone
        {20, 27, true, false, {true, false, true, false}},   // long past
    };
    for (const Case& c : cases) {
        const DayState state = StateOf(c.day, c.claimed, c.waiting, c.claimedBonus);
        EXPECT_EQ(state.Claimed, c.expected.Claimed) << c.day << " " << c.waiting;
        EXPECT_EQ(state.Shine, c.expected.Shine) << c.day << " " << c.waiting;
        EXPECT_EQ(state.BonusClaimedOverlay, c.expected.BonusClaimedOverlay) << c.day << " " << c.waiting;
        EXPECT_EQ(state.BonusShine, c.expected.BonusShine) << c.day << " " << c.waiting;
    }
}

}  // namespace
