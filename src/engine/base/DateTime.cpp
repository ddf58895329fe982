/*
 * Does the calendar and time zone arithmetic on a count of ticks since the start of year 1. Dates
 * are converted to and from the day count of std::chrono, which starts in 1970, by shifting them
 * by a fixed number of days. Results pass through a range-checking constructor, so a stored count
 * stays between 0 and `MaxTicks`; zone changes are clamped first and therefore do not throw at the
 * ends.
 */
#include "engine/base/DateTime.h"

#include "engine/base/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace {

using namespace std::chrono;

// The days from 0001-01-01 to 1970-01-01, which come to 719162.
constexpr days EpochDay(DateTime::EpochTicks / TimeSpan::TicksPerDay);

void RequireInRange(bool inRange) {
    if (!inRange) throw std::out_of_range("The date or time is out of range");
}

year_month_day CalendarDate(std::int64_t ticks) {
    return sys_days(days(ticks / TimeSpan::TicksPerDay) - EpochDay);
}

std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
    return Clock::LocalOffsetSeconds(utcTicks) * TimeSpan::TicksPerSecond;
}

/// Changing zone at either end of the calendar stays at that end, so that the extreme values can serve as "never".
DateTime Clamped(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks), kind);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    // Checked before rounding, whose result is unspecified for a value that does not fit. NaN
    // fails the comparison and throws too.
    RequireInRange(std::abs(milliseconds) < static_cast<double>(INT64_MAX / TicksPerMillisecond));
    return TimeSpan(std::llround(milliseconds) * TicksPerMillisecond);
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    RequireInRange(ticks >= 0 && ticks <= MaxTicks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : m_kind(kind) {
    // The chrono types hold a month or day in a small unsigned field, so oversized numbers must be
    // stopped before the conversion.
    RequireInRange(year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31);
    RequireInRange(hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60);
    const auto date = std::chrono::year(year) / month / day;
    // Catches days that a particular month lacks, such as February 30.
    RequireInRange(date.ok());
    const auto dayNumber = static_cast<int>((sys_days(date).time_since_epoch() + EpochDay).count());
    m_ticks = TimeSpan(dayNumber, hour, minute, second).Ticks();
}

DateTime DateTime::UtcNow() {
    return DateTime(Clock::UtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
    return Epoch().AddSeconds(static_cast<double>(seconds));
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(m_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(m_ticks).day()));
}

int DateTime::DayOfWeek() const {
    return static_cast<int>(weekday(CalendarDate(m_ticks)).c_encoding());
}

int DateTime::DayOfYear() const {
    return (*this - DateTime(Year(), 1, 1)).Days() + 1;
}

DateTime DateTime::ToLocalTime() const {
    return m_kind == DateTimeKind::Local ? *this : Clamped(m_ticks + LocalOffsetTicks(m_ticks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) return *this;
    // The offset depends on the very instant being looked for, so a first estimate is corrected once.
    const auto estimate = m_ticks - LocalOffsetTicks(m_ticks);
    // With a zone two hours ahead, 12:00 gives an estimate of 10:00, and the offset in force at
    // that instant is the one subtracted.
    return Clamped(m_ticks - LocalOffsetTicks(estimate), DateTimeKind::Utc);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compared by subtraction because the sum could overflow. A negative span cannot overflow,
    // since `m_ticks` is at least 0, and the constructor refuses a negative result.
    RequireInRange(ticks <= MaxTicks - m_ticks);
    return DateTime(m_ticks + ticks, m_kind);
}
