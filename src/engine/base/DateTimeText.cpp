// Writing and reading the text forms of DateTime and TimeSpan.

#include "engine/base/DateTime.h"
#include "engine/base/Strings.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <span>
#include <stdexcept>

namespace {

// Serves both writing and reading. The reader also accepts the first three letters, so these must
// stay distinct.
constexpr std::array<std::string_view, 12> MonthNames = {"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
// Starts with Sunday to match the numbering of `DayOfWeek`.
constexpr std::array<std::string_view, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
// One second is ten million ticks, so seven digits show a single tick.
constexpr std::size_t FractionDigits = 7;

// The width is a minimum: a longer number is written in full.
std::string Padded(std::int64_t value, std::size_t width) {
    return fmt::format("{:0{}}", value, width);
}

std::string Fraction(std::int64_t ticks, std::size_t digits) {
    // Padding to seven digits before cutting keeps the leading zeros, and the cut truncates rather
    // than rounds. For 5 ms, 50000 ticks become "0050000" and three digits give "005".
    return Padded(std::abs(ticks % TimeSpan::TicksPerSecond), FractionDigits).substr(0, digits);
}

/// Walks a pattern, handing each run of one letter to `field`, which gives none for a letter that stands for itself.
std::string ExpandPattern(std::string_view pattern,
                          const std::function<std::optional<std::string>(char letter, std::size_t count)>& field) {
    std::string text;
    while (!pattern.empty()) {
        const char c = pattern[0];
        // A run that reaches the end of the pattern finds no other character, hence the limit.
        auto length = std::min(pattern.find_first_not_of(c), pattern.size());
        if (c == '\\') {
            // Takes the backslash and one character, whatever the length of the run, so that two
            // backslashes write one.
            length = 2;
            text += pattern.substr(1, 1);
        } else if (c == '\'' || c == '"') {
            // Covers both quotes, so "hh'h'mm" writes 09h05. Without a closing quote, the rest of
            // the pattern is literal and the length goes one past the end, which the limit below
            // absorbs.
            length = std::min(pattern.find(c, 1), pattern.size()) + 1;
            text += pattern.substr(1, length - 2);
        } else if (c != '%') {
            // A percent sign writes nothing, which lets "%d" ask for the bare day number where "d"
            // alone names a standard pattern.
            text += field(c, length).value_or(std::string(length, c));
        }
        pattern.remove_prefix(std::min(length, pattern.size()));
    }
    return text;
}

std::string_view SpellOutStandardPattern(std::string_view pattern) {
    // Letters without a field, such as T and Z, stand for themselves. GMT has to be quoted because
    // its M would be replaced by the month.
    constexpr std::pair<std::string_view, std::string_view> Standard[] = {
        {"", "MM/dd/yyyy HH:mm:ss"},
        {"G", "MM/dd/yyyy HH:mm:ss"},
        {"d", "MM/dd/yyyy"},
        {"t", "HH:mm"},
        {"T", "HH:mm:ss"},
        {"s", "yyyy-MM-ddTHH:mm:ss"},
        {"u", "yyyy-MM-dd HH:mm:ssZ"},
        {"o", "yyyy-MM-ddTHH:mm:ss.fffffffK"},
        {"O", "yyyy-MM-ddTHH:mm:ss.fffffffK"},
        {"r", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
        {"R", "ddd, dd MMM yyyy HH:mm:ss 'GMT'"},
    };
    for (const auto& [letter, spelt] : Standard) {
        if (pattern == letter) {
            return spelt;
        }
    }
    // Any other text is taken as a custom pattern, even a single letter such as "M".
    return pattern;
}

std::string NumberOrName(int number, std::string_view name, std::size_t count) {
    // For March, one to four letters give "3", "03", "Mar" and "March".
    return count <= 2 ? Padded(number, count) : std::string(count == 3 ? name.substr(0, 3) : name);
}

std::string ZoneOffset(DateTime time, std::size_t count) {
    // Subtraction ignores the kind, so this is the zone's offset, and zero for a UTC time. An
    // unspecified time is treated as local.
    const auto offset = time - time.ToUniversalTime();
    const auto hours =
        (offset < TimeSpan::Zero() ? "-" : "+") + Padded(std::abs(offset.Hours()), std::min<std::size_t>(count, 2));
    return count < 3 ? hours : hours + ":" + Padded(std::abs(offset.Minutes()), 2);
}

std::optional<std::string> DateField(DateTime time, char letter, std::size_t count) {
    switch (letter) {
        case 'y': return Padded(count <= 2 ? time.Year() % 100 : time.Year(), count);
        case 'M': return NumberOrName(time.Month(), MonthNames[time.Month() - 1], count);
        case 'd': return NumberOrName(time.Day(), DayNames[time.DayOfWeek()], count);
        case 'H': return Padded(time.Hour(), count);
        // Maps 0 and 12 to 12, and 13 to 1: (13 + 11) % 12 + 1 = 1.
        case 'h': return Padded((time.Hour() + 11) % 12 + 1, count);
        case 'm': return Padded(time.Minute(), count);
        case 's': return Padded(time.Second(), count);
        case 'f': return Fraction(time.Ticks(), count);
        case 't': return std::string(time.Hour() < 12 ? "AM" : "PM").substr(0, count);
        case 'z': return ZoneOffset(time, count);
        case 'K':
            if (time.Kind() == DateTimeKind::Local) {
                return ZoneOffset(time, 3);
            }
            // An unspecified kind gives an empty text rather than none, which would write the
            // letter K itself.
            return time.Kind() == DateTimeKind::Utc ? "Z" : "";
        default: return std::nullopt;
    }
}

/// Reads one date-time from left to right. Every step throws std::invalid_argument at what it does not expect.
class DateReader {
public:
    explicit DateReader(std::string_view text) : m_text(text), m_rest(Strings::Trim(text)) {}

    // Reads the date, then the optional time, then the optional zone, each step consuming the
    // front of `m_rest`. Text left over at the end is an error.
    DateTime Read(DateTimeKind assumed) {
        auto time = ReadDate();
        Accept("T");
        SkipSpaces();
        if (!DigitsAhead().empty()) {
            time = time + ReadTimeOfDay();
        }
        const auto offset = ReadZone();
        Expect(m_rest.empty());
        // The offset is what the zone is ahead of UTC, so 10:00+02:00 becomes 08:00 UTC.
        return offset ? (time - *offset).WithKind(DateTimeKind::Utc) : time.WithKind(assumed);
    }

private:
    void Expect(bool condition) const {
        if (!condition) {
            throw std::invalid_argument(fmt::format("'{}' is not a date and time", m_text));
        }
    }

    void SkipSpaces() { m_rest = Strings::TrimStart(m_rest); }

    bool Accept(std::string_view word) {
        // A remainder shorter than the word simply fails to match, and a failed match consumes
        // nothing, so callers can try one word after another.
        if (!Strings::EqualsIgnoreCase(m_rest.substr(0, word.size()), word)) {
            return false;
        }
        m_rest.remove_prefix(word.size());
        return true;
    }

    /// The position of a full or three-letter name among `names`.
    std::optional<int> AcceptName(std::span<const std::string_view> names) {
        for (int i = 0; i < std::ssize(names); ++i) {
            // The full name goes first, as accepting "Mar" out of "March" would leave "ch" unread.
            if (Accept(names[i]) || Accept(names[i].substr(0, 3))) {
                return i;
            }
        }
        return std::nullopt;
    }

    std::string_view DigitsAhead() const { return m_rest.substr(0, m_rest.find_first_not_of("0123456789")); }

    int ReadNumber(std::size_t mostDigits) {
        // The limit splits digits that run together, as in the offset "+0530", and keeps the
        // number small enough for an int.
        const auto digits = DigitsAhead().substr(0, mostDigits);
        Expect(!digits.empty());
        m_rest.remove_prefix(digits.size());
        return *Strings::ParseInt(digits);
    }

    // Takes any number of separators, including none.
    void SkipDateSeparator() { m_rest = Strings::TrimStart(m_rest, " ,-/."); }

    int ReadDatePiece(std::size_t mostDigits) {
        SkipDateSeparator();
        return ReadNumber(mostDigits);
    }

    DateTime ReadDate() {
        // A leading weekday is skipped and not compared with the date.
        AcceptName(DayNames);
        SkipDateSeparator();
        // Exactly four digits mean that the year comes first.
        if (DigitsAhead().size() == 4) {
            const int year = ReadNumber(4);
            const int month = ReadDatePiece(2);
            return {year, month, ReadDatePiece(2)};
        }
        const auto leadingMonth = AcceptName(MonthNames);
        // A number here is the month or the day, depending on what follows. In "9 March 2024" a
        // month name comes next, so 9 is the day; in "03/09/2024" a number does, so 3 is the
        // month.
        const int first = leadingMonth ? *leadingMonth + 1 : ReadNumber(2);
        SkipDateSeparator();
        if (const auto month = AcceptName(MonthNames)) {
            return {ReadDatePiece(4), *month + 1, first};
        }
        const int day = ReadNumber(2);
        return {ReadDatePiece(4), first, day};
    }

    TimeSpan ReadTimeOfDay() {
        int hour = ReadNumber(2);
        Expect(Accept(":"));
        const int minute = ReadNumber(2);
        const int second = Accept(":") ? ReadNumber(2) : 0;
        const auto fraction = Accept(".") ? ReadFraction() : TimeSpan::Zero();
        SkipSpaces();
        if (const bool afternoon = Accept("PM"); afternoon || Accept("AM")) {
            Expect(hour <= 12);
            // The remainder turns 12 AM into 0 and 12 PM into 12, while 3 PM becomes 15.
            hour = hour % 12 + (afternoon ? 12 : 0);
        }
        // TimeSpan would carry an excess over, making 10:75 into 11:15, so it has to be refused
        // here.
        Expect(hour < 24 && minute < 60 && second < 60);
        return TimeSpan(hour, minute, second) + fraction;
    }

    TimeSpan ReadFraction() {
        std::string digits(DigitsAhead());
        m_rest.remove_prefix(digits.size());
        // Filling on the right scales the digits to ticks: ".5" becomes 5000000, half a second.
        // Digits after the seventh are dropped, and a lone point counts as zero.
        digits.resize(FractionDigits, '0');
        return TimeSpan(*Strings::ParseLong(digits));
    }

    std::optional<TimeSpan> ReadZone() {
        SkipSpaces();
        if (Accept("Z") || Accept("GMT") || Accept("UTC")) {
            return TimeSpan::Zero();
        }
        const bool west = Accept("-");
        // No zone is not an error: the caller then applies its assumed kind.
        if (!west && !Accept("+")) {
            return std::nullopt;
        }
        const int hours = ReadNumber(2);
        Accept(":");
        // Accepts "+05", "+0530" and "+05:30" alike.
        const int minutes = m_rest.empty() ? 0 : ReadNumber(2);
        Expect(hours <= 14 && minutes < 60);
        const TimeSpan offset(hours, minutes, 0);
        return west ? -offset : offset;
    }

    // Both are views of the caller's text, which must outlive the reader. This one stays whole for
    // the error message, while `m_rest` shrinks to what is still unread.
    std::string_view m_text;
    std::string_view m_rest;
};

}  // namespace

std::string TimeSpan::ToString(std::string_view pattern) const {
    if (pattern.empty() || pattern == "c") {
        const bool hasFraction = m_ticks % TicksPerSecond != 0;
        // Calls itself once with an explicit pattern, which is never empty or "c". Minus 26 hours
        // uses "-d.hh:mm:ss" and gives "-1.02:00:00".
        return ToString(fmt::format("{}{}hh:mm:ss{}", m_ticks < 0 ? "-" : "", Days() != 0 ? "d." : "",
                                    hasFraction ? ".fffffff" : ""));
    }
    return ExpandPattern(pattern, [this](char letter, std::size_t count) -> std::optional<std::string> {
        switch (letter) {
            // Components of a negative span are negative, so the sign is removed from each. A
            // custom pattern therefore shows no sign unless it contains one.
            case 'd': return Padded(std::abs(Days()), count);
            case 'h': return Padded(std::abs(Hours()), count);
            case 'm': return Padded(std::abs(Minutes()), count);
            case 's': return Padded(std::abs(Seconds()), count);
            case 'f': return Fraction(m_ticks, count);
            default: return std::nullopt;
        }
    });
}

std::string DateTime::ToString(std::string_view pattern) const {
    // Binding the time leaves a function of letter and count, as `ExpandPattern` expects.
    return ExpandPattern(SpellOutStandardPattern(pattern), std::bind_front(DateField, *this));
}

DateTime DateTime::Parse(std::string_view text, DateTimeKind assumed) {
    try {
        return DateReader(text).Read(assumed);
    } catch (const std::out_of_range&) {
        // Well-formed text can still name February 30, or leave the calendar once its offset is
        // applied. Both become the exception type that `TryParse` catches.
        throw std::invalid_argument(fmt::format("'{}' is not a day of the calendar", text));
    }
}

std::optional<DateTime> DateTime::TryParse(std::string_view text, DateTimeKind assumed) {
    try {
        return Parse(text, assumed);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}
