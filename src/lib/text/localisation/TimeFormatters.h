#pragma once

#include "engine/base/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

// Durations and dates in a language's own words. Without `languageDetails` they use the current language.

namespace Ombrel::Localisation {

struct LanguageDetails;

/// A duration shows its two largest units: "1d 2h", "3m 4s". The smaller one is left out when it is zero, unless
/// `keepZeros`; so no time at all is the empty text, or "0s".
namespace TimeSpanFormatter {

std::string UnixTimeSpanToFormattedString(std::int64_t time, bool useShort, bool keepZeros,
                                          const LanguageDetails* languageDetails = nullptr);
std::string ToFormattedString(TimeSpan timeSpan, bool useSecondsDecimals, std::string_view secondsDecimalFormat,
                              bool useShort, bool keepZeros, const LanguageDetails* languageDetails = nullptr);

std::string ToString(int days, int hours, int minutes, int seconds, bool useShort, bool keepZeros,
                     const LanguageDetails* languageDetails = nullptr);
std::string ToString(int days, int hours, int minutes, double seconds, std::string_view secondsDecimalFormat,
                     bool useShort, bool keepZeros, const LanguageDetails* languageDetails = nullptr);

}  // namespace TimeSpanFormatter

enum class FormatStyle { DateAndTime, DateOnly, TimeOnly };

/// The date and time are shown as given: convert to the local zone first.
namespace DateFormatter {

std::string ToFormatedDate(DateTime dateTime, FormatStyle style, bool shortMonth,
                           const LanguageDetails* languageDetails = nullptr);
std::string FormatDate(DateTime dateTime, const LanguageDetails* languageDetails, bool shortMonth);
std::string FormatTime(DateTime dateTime, const LanguageDetails* languageDetails = nullptr);

}  // namespace DateFormatter

}  // namespace Ombrel::Localisation
