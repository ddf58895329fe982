/*
 * Checks how single values turn into text under number patterns, and how Format sets such texts
 * into a string with numbered placeholders.
 */
#include "engine/base/Format.h"

#include <gtest/gtest.h>

namespace {

TEST(Format, AppliesNumberPatterns) {
    // Halves round away from zero, and as written in decimal: 2.675 gives 2.68 although the
    // nearest double lies just below it. A negative that rounds to nothing loses its sign, as
    // -0.04 does.
    const std::tuple<FormatArg, std::string_view, std::string_view> cases[] = {
        {1200, "", "1200"},
        {0, "", "0"},
        {0.1f, "", "0.1"},
        {1e15, "", "1E+15"},
        {0.00001, "", "1E-05"},
        {-2.5, "", "-2.5"},
        {1234567, "N0", "1,234,567"},
        {999.5, "N0", "1,000"},
        {-1234.5, "N", "-1,234.50"},
        {7, "D2", "07"},
        {-7, "D3", "-007"},
        {2.675, "F2", "2.68"},
        {-0.04, "F1", "0.0"},
        {0.96f, "f1", "1.0"},
        {0.5, "F0", "1"},
        {11, "X2", "0B"},
        {-1, "x", "ffffffff"},
        {0.256, "P0", "26 %"},
        {5, "00", "05"},
        {3.14159, "00.00", "03.14"},
        {1.5, "0.###", "1.5"},
        {2, "0.###", "2"},
        {0, "#,0", "0"},
        {1234567.8f, "#,0", "1,234,568"},
        {0.25, "0%", "25%"},
        {12345.678, "E2", "1.23E+004"},
        {true, "", "True"},
    };
    for (const auto& [value, pattern, expected] : cases) {
        EXPECT_EQ(FormatValue(value, pattern), expected) << pattern;
    }
    // The group next to the decimal separator keeps three digits and those further left take two,
    // hence 12.34.567.
    EXPECT_EQ(FormatValue(1234567.5, "N1", {.decimalSeparator = ",", .groupSeparator = ".", .otherGroupSize = 2}),
              "12.34.567,5");
}

TEST(Format, FillsPlaceholders) {
    EXPECT_EQ(Format("{1} {{{0}}} {1}", 7, "é"), "é {7} é");
    // Width counts characters, not bytes: the two-byte é still gets two spaces to fill three
    // places.
    EXPECT_EQ(Format("[{0,3}|{0,-3}|{1,5:F1}]", "é", 2), "[  é|é  |  2.0]");
    EXPECT_EQ(Format("{0:HH:mm}{1}", DateTime(2024, 3, 9, 17, 5), std::optional<int>()), "17:05");
}

TEST(Format, RefusesMalformedFormats) {
    // With 1.5 as the one argument, {1} points past the end and D2 meets a value that is not an
    // integer.
    for (const auto* format : {"{1}", "{", "}", "{x}", "{}", "{0:D2}", "{0,99999999}"}) {
        EXPECT_THROW(Format(format, 1.5), FormatError) << format;
    }
}

}  // namespace
