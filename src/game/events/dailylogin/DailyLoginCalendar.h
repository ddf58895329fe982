#pragma once

#include <cstddef>

/// The arithmetic of the daily login calendar, apart from its views. The day counts on from 0 across cycles of the
/// table, so a day's row is its position in the current cycle.
namespace DailyLoginCalendar {

inline constexpr int DAYS_IN_WEEK = 7;

/// The table's row for a day; 0 for an empty table.
int Position(int day, int rowCount);
/// The cycle of the table that a day falls in.
int Cycle(int day, int rowCount);
/// Only whole weeks are shown.
int Weeks(int rowCount);

/// What the popup offers, from the last claimed day, whether the next claim is still to come, whether the bonus of the
/// last claimed day was taken, and whether that day has a bonus at all.
enum class Offer { Claim, Bonus, Wait };
Offer OfferFor(bool waiting, bool claimedBonus, bool lastDayHasBonus);

/// How one day's card looks.
struct DayState {
    bool Claimed = false;
    /// The next day to claim, with the claim open.
    bool Shine = false;
    bool BonusClaimedOverlay = false;
    bool BonusShine = false;
};
DayState StateOf(int day, int claimedDay, bool waiting, bool claimedBonus);

}  // namespace DailyLoginCalendar
