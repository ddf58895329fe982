/*
 * Writes durations and dates with the patterns and words that a language's details supply. The
 * duration functions break their input into days, hours, minutes and seconds and pass them through
 * ToString to Write, which chooses the units to show and joins them. The date functions fill the
 * language's patterns by parameter index, and ToFormatedDate puts date and time together. A null
 * language is handed on until OrCurrent resolves it.
 */
#include "lib/text/localisation/TimeFormatters.h"

#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"

#include <cmath>

namespace Ombrel::Localisation {
namespace {

// Without a manager the first valid language serves, so formatting does not depend on one.
const LanguageDetails& OrCurrent(const LanguageDetails* details) {
    if (details) {
        return *details;
    }
    return LocalisationManager::Exists() ? LocalisationManager::Instance()->CurrentLanguageDetails()
                                         : ValidLanguageDetails().front();
}

struct Duration {
    int Days;
    int Hours;
    int Minutes;
    // Either the whole number or text already formatted with decimals, so that Write treats both
    // alike.
    FormatArg Seconds;
    bool HasSeconds;
};

// Starts at the largest unit above zero, adds at most the one below it, and drops the rest without
// rounding. Without keepZeros, one day, no hours and 50 minutes gives only the day, as the minutes
// are not looked at.
std::string Write(const Duration& duration, bool useShort, bool keepZeros, const LanguageDetails& language) {
    const TimeSpanFormat& words = useShort ? language.TimeSpanFormatShort : language.TimeSpanFormatLong;
    std::vector<std::string> parts;
    const auto add = [&](std::string_view format, const FormatArg& number, bool shown) {
        if (shown) {
            parts.push_back(Format(format, number));
        }
    };

    if (duration.Days > 0) {
        add(words.Days, duration.Days, true);
        add(words.Hours, duration.Hours, keepZeros || duration.Hours != 0);
    } else if (duration.Hours > 0 && useShort && !language.HoursAndMinutesShort.empty() &&
               (keepZeros || duration.Minutes != 0)) {
        // The combined pattern serves only short text in languages that have one. A whole hour
        // without keepZeros falls to the next branch, which writes the hours alone.
        parts.push_back(Format(language.HoursAndMinutesShort, duration.Hours, duration.Minutes));
    } else if (duration.Hours > 0) {
        add(words.Hours, duration.Hours, true);
        add(words.Minutes, duration.Minutes, keepZeros || duration.Minutes != 0);
    } else {
        // Zero minutes stay out even with keepZeros, which acts on the seconds alone here.
        add(words.Minutes, duration.Minutes, duration.Minutes > 0);
        add(words.Seconds, duration.Seconds, keepZeros || duration.HasSeconds);
    }
    return Strings::Join(parts, language.TimeSpanDelimeter);
}

}  // namespace

namespace TimeSpanFormatter {

std::string UnixTimeSpanToFormattedString(std::int64_t time, bool useShort, bool keepZeros,
                                          const LanguageDetails* languageDetails) {
    // For 93784 the days are 1 and 7384 seconds remain, which make 2 hours, 3 minutes and 4
    // seconds.
    const auto secondsOfDay = static_cast<int>(time % 86400);
    return ToString(static_cast<int>(time / 86400), secondsOfDay / 3600, secondsOfDay % 3600 / 60, secondsOfDay % 60,
                    useShort, keepZeros, languageDetails);
}

std::string ToFormattedString(TimeSpan timeSpan, bool useSecondsDecimals, std::string_view secondsDecimalFormat,
                              bool useShort, bool keepZeros, const LanguageDetails* languageDetails) {
    if (useSecondsDecimals) {
        // The remainder keeps the fraction, so 64.5 seconds in all gives 4.5 beside its one
        // minute.
        return ToString(timeSpan.Days(), timeSpan.Hours(), timeSpan.Minutes(), std::fmod(timeSpan.TotalSeconds(), 60.0),
                        secondsDecimalFormat, useShort, keepZeros, languageDetails);
    }
    return ToString(timeSpan.Days(), timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds(), useShort, keepZeros,
                    languageDetails);
}

std::string ToString(int days, int hours, int minutes, int seconds, bool useShort, bool keepZeros,
                     const LanguageDetails* languageDetails) {
    return Write({days, hours, minutes, seconds, seconds != 0}, useShort, keepZeros, OrCurrent(languageDetails));
}

std::string ToString(int days, int hours, int minutes, double seconds, std::string_view secondsDecimalFormat,
                     bool useShort, bool keepZeros, const LanguageDetails* languageDetails) {
    const LanguageDetails& language = OrCurrent(languageDetails);
    const std::string secondsText = FormatValue(seconds, secondsDecimalFormat, language.CultureInfo().Numbers());
    // The flag has to come from the number, since the seconds are only text by now.
    return Write({days, hours, minutes, secondsText, seconds != 0.0}, useShort, keepZeros, language);
}

}  // namespace TimeSpanFormatter

namespace DateFormatter {

std::string ToFormatedDate(DateTime dateTime, FormatStyle style, bool shortMonth,
                           const LanguageDetails* languageDetails) {
    if (style == FormatStyle::TimeOnly) {
        return FormatTime(dateTime, languageDetails);
    }
    const std::string date = FormatDate(dateTime, languageDetails, shortMonth);
    if (style == FormatStyle::DateOnly) {
        return date;
    }
    // In right-to-left text the year and the time, two numbers with only a space between them, would be laid out as
    // one left-to-right run, the time before the year; a right-to-left mark keeps them apart.
    const bool rightToLeft = OrCurrent(languageDetails).BidiMode == BidiMode::RightToLeft;
    return Format(rightToLeft ? "{0}\u200F {1}" : "{0} {1}", date, FormatTime(dateTime, languageDetails));
}

std::string FormatDate(DateTime dateTime, const LanguageDetails* languageDetails, bool shortMonth) {
    const DateTimeFormat& format = OrCurrent(languageDetails).DateFormat;
    const auto& names = shortMonth ? format.ShortMonths : format.LongMonths;
    // Month 1 has its name at index 0, hence the subtraction. The pattern gets a name or a number
    // in the same place.
    const FormatArg month =
        format.UseMonthNames() ? FormatArg(names[dateTime.Month() - 1]) : FormatArg(dateTime.Month());
    return Format(format.DateFormat, dateTime.Day(), month, dateTime.Year());
}

std::string FormatTime(DateTime dateTime, const LanguageDetails* languageDetails) {
    const DateTimeFormat& format = OrCurrent(languageDetails).DateFormat;
    const int hour = dateTime.Hour();
    if (format.Is24Hour) {
        return Format(format.TimeFormat, hour, dateTime.Minute());
    }
    // Only the 12-hour pattern gets a third parameter. Hour 15 becomes 3 with PM, and 12 stays 12
    // with PM.
    return Format(format.TimeFormat, hour > 12 ? hour - 12 : hour, dateTime.Minute(),
                  hour >= 12 ? format.PM : format.AM);
}

}  // namespace DateFormatter

}  // namespace Ombrel::Localisation
