/*
 * Checks the range of dates, the conversion to Unix seconds, the text forms that can be read and
 * the writing of time spans.
 */
#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, SpansTheYears1To9999) {
    EXPECT_EQ(DateTime::MinValue().ToString("o"), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(DateTime::MaxValue().ToString("o"), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::FromUnixSeconds(1'709'164'800).ToString("dddd d MMMM yyyy, h tt"),
              "Thursday 29 February 2024, 12 AM");
    // A tick is the last of the seven decimals, so a single one leaves the range.
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
}

TEST(DateTime, CountsUnixSecondsTowardZero) {
    EXPECT_EQ(DateTime::Epoch().AddSeconds(1.9).ToUnixSeconds(), 1);
    // Rounding down would give -2 here.
    EXPECT_EQ(DateTime::Epoch().AddSeconds(-1.5).ToUnixSeconds(), -1);
}

TEST(DateTime, ReadsCommonForms) {
    // A time with an offset is converted to UTC and marked Z: 00:30 at +01:30 is 23:00 on the day
    // before. Without an offset it is kept as written, with no Z.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"2024-03-09", "2024-03-09T00:00:00.0000000"},
        {"2024-03-09T17:05:01.25Z", "2024-03-09T17:05:01.2500000Z"},
        {"2024-03-09 00:30:00+01:30", "2024-03-08T23:00:00.0000000Z"},
        {"03/09/2024 5:05:01 PM", "2024-03-09T17:05:01.0000000"},
        {"March 09, 2024 7:05:01 -02:00", "2024-03-09T09:05:01.0000000Z"},
        {"Sat, 09 Mar 2024 17:05:01 GMT", "2024-03-09T17:05:01.0000000Z"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DateTime::Parse(text).ToString("o"), expected);
    }
    // The last text is a valid date, but its offset would move it to before year 1.
    for (const auto* text : {"", "soon", "2024-13-01", "2024-03-09 24:00", "2024-03-09 x", "0001-01-01 00:00+01:00"}) {
        EXPECT_FALSE(DateTime::TryParse(text)) << text;
    }
}

TEST(TimeSpan, WritesItsComponents) {
    // 90061.5 s is one day, one hour, one minute and 1.5 s; the sign is written once, in front.
    EXPECT_EQ(TimeSpan::FromSeconds(-90061.5).ToString(), "-1.01:01:01.5000000");
    EXPECT_EQ(TimeSpan::FromMinutes(61).ToString(R"(h\hmm\m)"), "1h01m");
}

}  // namespace
