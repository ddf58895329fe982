#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A signed length of time in ticks of 100 ns. `Hours()` and its kin are components; `TotalHours()` is the whole.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : m_ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return {}; }
    /// These round to a whole millisecond, and throw std::out_of_range when the span cannot be held.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds) { return FromMilliseconds(seconds * 1e3); }
    static TimeSpan FromMinutes(double minutes) { return FromMilliseconds(minutes * 60e3); }
    static TimeSpan FromHours(double hours) { return FromMilliseconds(hours * 3600e3); }
    static TimeSpan FromDays(double days) { return FromMilliseconds(days * 86400e3); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(m_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_ticks / TicksPerMillisecond % 1000); }
    constexpr double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }

    /// "[-][d.]hh:mm:ss[.fffffff]", or a pattern of d, h, m, s and f with literals escaped by a backslash or quoted.
    std::string ToString(std::string_view pattern = {}) const;

    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(m_ticks + other.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(m_ticks - other.m_ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t m_ticks = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

/// A moment of the years 1 to 9999, in ticks of 100 ns since the first midnight. The kind says which clock it was read
/// from; comparing and subtracting ignore it. Leaving the range throws std::out_of_range.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t EpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// The time of the injected `Clock`.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    static DateTime MinValue() { return {}; }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    /// 1970-01-01 00:00:00 UTC.
    static DateTime Epoch() { return DateTime(EpochTicks, DateTimeKind::Utc); }
    static DateTime FromUnixSeconds(std::int64_t seconds);

    /// Reads "2024-03-09", "03/09/2024" or "March 9, 2024", then optionally a time, then optionally "Z" or an offset.
    /// A text that names a zone gives UTC; any other gives the kind `assumed`.
    static std::optional<DateTime> TryParse(std::string_view text, DateTimeKind assumed = DateTimeKind::Unspecified);
    /// As `TryParse`, but throws std::invalid_argument.
    static DateTime Parse(std::string_view text, DateTimeKind assumed = DateTimeKind::Unspecified);

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    /// 0 is Sunday.
    int DayOfWeek() const;
    int DayOfYear() const;
    int Hour() const { return TimeOfDay().Hours(); }
    int Minute() const { return TimeOfDay().Minutes(); }
    int Second() const { return TimeOfDay().Seconds(); }
    int Millisecond() const { return TimeOfDay().Milliseconds(); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }
    DateTime Date() const { return *this - TimeOfDay(); }
    /// Whole seconds since the epoch, toward zero, whatever the kind.
    std::int64_t ToUnixSeconds() const { return (m_ticks - EpochTicks) / TimeSpan::TicksPerSecond; }

    DateTime WithKind(DateTimeKind kind) const { return DateTime(m_ticks, kind); }
    /// An unspecified time is taken to be in the other zone.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const { return *this + TimeSpan::FromMilliseconds(milliseconds); }
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    /// "MM/dd/yyyy HH:mm:ss" by default. A pattern is one of the standard letters d, G, o, r, s, t, T and u, or is made
    /// of y, M, d, H, h, m, s, f, t, z and K, with literals escaped by a backslash or quoted. Names are English.
    std::string ToString(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};
