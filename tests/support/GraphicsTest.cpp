/*
 * Helps tests judge pixels: colours are compared with some tolerance, failures print their
 * channels, and pictures can be kept for a person to see.
 */
#include "support/GraphicsTest.h"

#include <cstdlib>

#include <fmt/format.h>

// GoogleTest finds this by its name and argument type, and `PrintToString` below goes through it.
void PrintTo(Colour32 colour, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", colour.r, colour.g, colour.b, colour.a);
}

testing::AssertionResult LooksLike(Colour32 actual, Colour32 expected, int tolerance) {
    // With a tolerance of 2, 100 and 102 are near, while 100 and 103 are not.
    const auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not "
                                       << testing::PrintToString(expected);
}

void KeepPicture(const Image& image, std::string_view name) {
    if (const char* folder = std::getenv("VELMORA_TEST_PICTURES")) {
        Files::Write(Files::Path(folder) / fmt::format("{}.png", name), image.EncodePng());
    }
}
