#include "game/events/dailylogin/DailyLoginCalendar.h"

namespace DailyLoginCalendar {

int Position(int day, int rowCount) {
    if (rowCount <= 0 || day < 0) return 0;
    return day % rowCount;
}

int Cycle(int day, int rowCount) {
    if (rowCount <= 0 || day < 0) return 0;
    return day / rowCount;
}

int Weeks(int rowCount) {
    return rowCount > 0 ? rowCount / DAYS_IN_WEEK : 0;
}

Offer OfferFor(bool waiting, bool claimedBonus, bool lastDayHasBonus) {
    if (!waiting) return Offer::Claim;
    return !claimedBonus && lastDayHasBonus ? Offer::Bonus : Offer::Wait;
}

DayState StateOf(int day, int claimedDay, bool waiting, bool claimedBonus) {
    DayState state;
    state.Claimed = day <= claimedDay;
    state.Shine = day == claimedDay + 1 && !waiting;
    if (day < claimedDay) {
        state.BonusClaimedOverlay = true;
    } else if (day == claimedDay) {
        // While the next claim waits, the last day's bonus may still be taken; once it opens, the bonus is gone.
        state.BonusClaimedOverlay = waiting ? claimedBonus : true;
    }
    state.BonusShine = waiting && day == claimedDay && !state.BonusClaimedOverlay;
    return state;
}

}  // namespace DailyLoginCalendar
