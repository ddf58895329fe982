#pragma once

#include "lib/text/unicode/BidiMode.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Ombrel::Localisation {

class Culture;

/// The words of a duration; {0} is the number.
struct TimeSpanFormat {
    std::string_view Days;
    std::string_view Hours;
    std::string_view Minutes;
    std::string_view Seconds;
};

struct DateTimeFormat {
    std::string_view DateFormat;  ///< {0} day, {1} month, {2} year.
    std::array<std::string_view, 12> LongMonths{};
    std::array<std::string_view, 12> ShortMonths{};
    std::string_view TimeFormat;  ///< {0} hour, {1} minute, {2} `AM` or `PM`.
    bool Is24Hour = true;
    std::string_view AM{};
    std::string_view PM{};

    /// Languages without month names show the month's number.
    bool UseMonthNames() const { return !LongMonths.front().empty(); }
};

/// How durations and dates are written. Several languages share one.
struct LanguageFormats {
    std::string_view TimeSpanDelimeter = " ";
    TimeSpanFormat TimeSpanFormatLong;
    TimeSpanFormat TimeSpanFormatShort;
    /// Where a language writes a short duration of hours and minutes in one piece ({0} hours, {1} minutes), as French
    /// writes "7 h 05"; empty to join the two words.
    std::string_view HoursAndMinutesShort;
    DateTimeFormat DateFormat;
};

/// Everything fixed about one language.
struct LanguageDetails : LanguageFormats {
    std::string Key;           ///< "english": names the string tables and is stored as the player's choice.
    std::string Title;         ///< Its name in itself, for the language menu.
    std::string AcceptHeader;  ///< The value of "Accept-Language".
    std::string CultureCode;
    Localisation::BidiMode BidiMode = BidiMode::Off;

    const Culture& CultureInfo() const;
};

/// The language that is used when no other can be.
inline constexpr std::string_view FallbackLanguage = "english";

/// Every language that the game knows how to format, whether or not it has been translated into it.
std::span<const LanguageDetails> ValidLanguageDetails();

/// The details of a language. An unknown key is reported, and gets a stand-in with English formats and no direction.
LanguageDetails GetLanguageDetails(std::string_view language);

/// The language key for a device's language and region codes, such as "es" and "MX".
std::string LanguageForDevice(std::string_view languageCode, std::string_view regionCode);

}  // namespace Ombrel::Localisation
