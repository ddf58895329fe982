/*
 * Fixes how Json reads loose or broken text, writes it back, and converts between kinds. Most
 * cases parse a text and compare its Dump, so reader and writer are checked together. Others build
 * values directly, to test number output, escaping and the order of object keys.
 */
#include "engine/base/Json.h"

#include <gtest/gtest.h>

namespace {

TEST(Json, ReadsLeniently) {
    // A repeated key keeps its first place but takes the last value, so b stays ahead of a and
    // becomes 3. An object that breaks off at a missing colon turns into null, and the array
    // around it reads on with 1 and 2. One past the largest signed 64-bit integer wraps round to
    // the smallest.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"([1,2.5,"x",true,null])", R"([1,2.5,"x",true,null])"},
        {"[1 2,,3,]", "[1,2,3]"},
        {"[1:2]", "[1,null,2]"},
        {R"({"b":1,"a":2,"b":3})", R"({"b":3,"a":2})"},
        {R"({"a":1E+15,"b":-2e-1})", R"({"a":1E+15,"b":-0.2})"},
        {R"({"a":oops,"b":-.5,"c":-})", R"({"a":null,"b":null,"c":0})"},
        {R"([{"a" 1,2])", "[null,1,2]"},
        {"9223372036854775808", "-9223372036854775808"},
        {R"("\u0041\/\q)", R"("A/")"},
        {R"("\ud83d\ude00 \ud83d")", "\"😀 \uFFFD\""},
        {"\"caf\xC3", R"("caf")"},
        {"{} trailing", "{}"},
        {"true", "true"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Json::Parse(text).Dump(), expected) << text;
    }
}

TEST(Json, GivesNullForMalformedInput) {
    // An unknown word is null as an object's member, but inside an array it makes the whole result
    // null.
    for (const auto* text : {"", " \n", "[1", R"({"a":1)", "[oops]", "[-.]", R"([["\u12G4"]])", R"("\u12)", "True"}) {
        EXPECT_TRUE(Json::Parse(text).IsNull()) << text;
    }
}

TEST(Json, BoundsNesting) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Parse(nested(Json::MaxDepth)).IsArray());
    EXPECT_TRUE(Json::Parse(nested(Json::MaxDepth + 1)).IsNull());
    // A depth far past the limit has to end in null too, rather than use up the stack.
    EXPECT_TRUE(Json::Parse(nested(1'000'000)).IsNull());
}

TEST(Json, WritesTheShortestNumbers) {
    const Json numbers = Json::Array{3.0, 0.1f, 1e15, 1e14, 1e-5, 0.0001, -0.0, INT64_MIN, UINT64_MAX};
    EXPECT_EQ(numbers.Dump(), "[3,0.1,1E+15,100000000000000,1E-5,0.0001,0,-9223372036854775808,18446744073709551615]");
    EXPECT_TRUE(Json::Parse("3").IsInteger());
    EXPECT_TRUE(Json::Parse("3.0").IsReal());
}

TEST(Json, EscapesAndLaysOutOnRequest) {
    EXPECT_EQ(Json("é😀\x7F\n/").Dump({.escapeNonAscii = true}), R"("\u00e9\ud83d\ude00\u007f\n/")");
    EXPECT_EQ(Json("é\"").Dump(), R"("é\"")");
    EXPECT_EQ(Json::Parse(R"({"a":[1]})").Dump({.formatted = true}), "{\n\t\"a\": \n\t[\n\t\t1\n\t]\n}");
}

TEST(Json, EscapesQuotesAndBackslashesWhereverTheyStandInAText) {
    struct Case {
        std::string text, written, writtenAscii;
    };
    const std::vector<Case> cases = {
        {R"(")", R"("\"")", R"("\"")"},
        {R"(\)", R"("\\")", R"("\\")"},
        {R"(\"\\"")", R"("\\\"\\\\\"\"")", R"("\\\"\\\\\"\"")"},
        {R"({"a":"b\"c"})", R"("{\"a\":\"b\\\"c\"}")", R"("{\"a\":\"b\\\"c\"}")"},
        {"\"é\\\t\"", "\"\\\"é\\\\\\t\\\"\"", R"("\"\u00e9\\\t\"")"},
        {"\"\xff\\", "\"\\\"\xEF\xBF\xBD\\\\\"", R"("\"\ufffd\\")"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(Json(each.text).Dump(), each.written) << each.text;
        EXPECT_EQ(Json(each.text).Dump({.escapeNonAscii = true}), each.writtenAscii) << each.text;
        // The stray byte was written as U+FFFD, so that text can't come back as it was.
        if (each.text.find('\xff') == std::string::npos) EXPECT_EQ(Json::Parse(each.written).AsString(), each.text);
    }
}

TEST(Json, KeepsOrderAndFindsKeysAsAnObjectGrowsAndShrinks) {
    Json::Object object;
    for (int i = 0; i < 200; ++i) {
        object.Set(std::to_string(i), i);
    }
    // Removing from the front shifts what the lookup must find, so each key is looked up just
    // before it goes.
    for (int i = 0; i < 195; ++i) {
        ASSERT_EQ(object.At(std::to_string(i)), i);
        ASSERT_TRUE(object.Remove(std::to_string(i)));
        ASSERT_FALSE(object.Contains(std::to_string(i)));
    }
    EXPECT_EQ(Json(object).Dump(), R"({"195":195,"196":196,"197":197,"198":198,"199":199})");
}

TEST(Json, ConvertsOnlyBetweenNumbers) {
    const auto value = Json::Parse(R"({"real":2.9,"text":"7","huge":1e300})");
    EXPECT_EQ(value["real"].AsInt(), 2);
    // A real too large for the integer type stops at its limit instead of overflowing.
    EXPECT_EQ(value["huge"].AsLong(), INT64_MAX);
    EXPECT_EQ(value["text"].IntOr(-1), -1);
    // Indexing into what is missing gives another missing value, so a chain of lookups ends in the
    // fallback without throwing.
    EXPECT_EQ(value["missing"]["deeper"][0].StringOr("none"), "none");
    EXPECT_THROW(value["text"].AsInt(), JsonTypeError);
}

}  // namespace
