/*
 * Pins down how typed reads treat JSON values: numbers are rounded and range-checked, other kinds
 * are refused in favour of the caller's default, and lists and trees are rendered as text for the
 * log.
 */
#include "lib/backend/core/Helpers.h"

#include <gtest/gtest.h>

using namespace Ombrel::Solvane;

TEST(TypedReads, RoundHalvesToEvenAndRefuseWhatIsNoInteger) {
    // Halves go to the even neighbour: 7.5 gives 8 and 6.5 gives 6. At the top of the int range
    // 2147483647.4 still rounds down to fit, while 2147483647.5 would become 2147483648 and is
    // refused.
    const std::pair<Json, std::optional<int>> cases[] = {
        {7, 7},    {7.5, 8},   {6.5, 6},      {-2.5, -2},  {2147483647.4, 2147483647}, {2147483647.5, {}},
        {"5", {}}, {true, {}}, {nullptr, {}}, {1e300, {}}, {std::int64_t{1} << 40, {}}};
    for (const auto& [stored, expected] : cases) {
        int value = 0;
        EXPECT_EQ(Helpers::TryGetTypedValue(Json::Object{{"n", stored}}, "n", -1, value), expected.has_value());
        // A refused read still writes the default, so value ends as -1 and not as the 0 it began
        // with.
        EXPECT_EQ(value, expected.value_or(-1)) << stored.Dump();
    }
}

TEST(TypedReads, NeverConvertBetweenKinds) {
    const Json data = Json::Object{{"one", 1}, {"list", Json::Array{1}}, {"big", 300}};
    EXPECT_EQ(Helpers::ValueOr(data, "one", "none"), "none");
    EXPECT_FALSE(Helpers::ValueOr(data, "one", false));
    EXPECT_EQ(Helpers::ValueOr(data, "one", 0.5), 1.0);
    // 300 exceeds the 255 that a uint8_t can hold, so the fallback 9 is returned and not a wrapped
    // 44.
    EXPECT_EQ(Helpers::ValueOr<std::uint8_t>(data, "big", 9), 9);

    bool flag = false;
    // The numeric read is the looser one: it takes 1 as true, where ValueOr above kept its
    // fallback.
    EXPECT_TRUE(Helpers::TryGetNumericValue(data, "one", false, flag) && flag);
    Json::Object object;
    Json anything;
    EXPECT_FALSE(Helpers::TryGetTypedValue(data, "list", object));
    // A Json target accepts a value of whatever kind, but the key must still exist.
    EXPECT_TRUE(Helpers::TryGetTypedValue(data, "list", anything) && anything.Size() == 1);
    EXPECT_FALSE(Helpers::TryGetTypedValue(data, "missing", anything));
}

TEST(TypedReads, RenderListsAndTreesForTheLog) {
    EXPECT_EQ(Helpers::ListToString(std::vector<std::string>{"a", "b"}), "[0: a, 1: b, ]");
    std::string text;
    Helpers::LogResponse(Json::Object{{"id", 4}, {"cat", Json::Object{{"name", "Mochi"}}}}, 0, &text);
    EXPECT_EQ(text, "{\n\tid: 4\n\tcat: \n\t{\n\t\tname: Mochi\n\t}\n}\n");
}
