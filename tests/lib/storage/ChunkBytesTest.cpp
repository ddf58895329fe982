/*
 * Pins the byte form that `KVSSerializer` gives a `KVSDictionary` and checks what the reader
 * accepts, refuses and gives back. Some tests compare bytes written as hex, others send a
 * dictionary through writing and reading. The rest stress the dictionary itself, whose key order
 * must survive edits and `LayOut`, and whose modified flag must also show a change in a nested
 * container.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/base/Bytes.h"
#include "engine/base/Crypto.h"
#include "engine/base/Strings.h"
#include "lib/storage/data/KVSSerializer.h"

namespace {

using namespace Ombrel::Core::KVS::Data;

std::string Hex(std::string_view text) {
    return Crypto::FromHex(Strings::Replace(text, " ", "")).value();
}

/// Uncompressed content with one entry under the key "a".
KVSDictionary DecodeEntry(const std::string& entry) {
    return KVSSerializer::Deserialize(Hex("91 81 a161" + entry));
}

TEST(ChunkBytes, FramesEvenTheSmallestContent) {
    KVSDictionary dictionary;
    EXPECT_EQ(KVSSerializer::Serialize(dictionary), Hex("92 d46202 c600000003 20 9180"));
    dictionary.SetInt("a", 5);
    EXPECT_EQ(KVSSerializer::Serialize(dictionary), Hex("92 d4620c c60000000d c0 9181a161 92 d200000004 9105"));
}

TEST(ChunkBytes, WritesEachKindInItsOwnFormAndReadsItBack) {
    // The C++ type of a literal picks the stored kind, so the casts matter. Just the tail of the
    // bytes is compared, then the value is read back whole.
    const std::pair<KVSValue, std::string_view> cases[] = {
        {true, "00 91 c3"},
        {uint8_t{255}, "01 91 ccff"},
        {int16_t{200}, "02 91 ccc8"},
        {-129, "04 91 d1ff7f"},
        {int64_t{1} << 32, "06 91 cf0000000100000000"},
        {UINT64_MAX, "ffffffffffffffff"},
        {1.0f, "08 91 ca3f800000"},
        {2.0, "0000"},
        {*Decimal::Parse("1.50"), "0a 91 a4312e3530"},
        {KVSText(), "0b 91 c0"},
        {DateTime(2024, 1, 1).WithKind(DateTimeKind::Utc), "0c 91 d6ff65920080"},
        {DateTime::Epoch().AddTicks(1), "9000000000"},
        {DateTime(0, DateTimeKind::Utc), "fffffff1886e0900"},
    };
    for (const auto& [value, ending] : cases) {
        const auto bytes = KVSSerializer::Serialize(KVSDictionary({{"a", value}}));
        EXPECT_TRUE(bytes.ends_with(Hex(ending))) << Crypto::ToHex(bytes);
        EXPECT_TRUE(*KVSSerializer::Deserialize(bytes).Find("a") == value) << ending;
    }
}

TEST(ChunkBytes, ReadsWhatOtherWritersMayMake) {
    EXPECT_EQ(DecodeEntry("92 04 92 d30000000000000005 81a178c0").GetInt("a"), 5);
    // For `1.0f` the test above expects a longer form in this place; the reader must take this
    // short one too.
    EXPECT_EQ(DecodeEntry("92 08 91 03").GetFloat("a"), 3.0f);
    EXPECT_EQ(DecodeEntry("92 0a 91 a62d3135652d34").GetDecimal("a").ToString(), "-0.0015");
    EXPECT_EQ(DecodeEntry("92 0e 90").GetList("a")->Count(), 0);
    // This entry is left out of the result instead of making the whole read fail.
    EXPECT_FALSE(DecodeEntry("92 0f 92 9101 c0").ContainsKey("a"));
    EXPECT_EQ(KVSSerializer::Deserialize(Hex("c70a63 08 80 9181a161 92049107")).GetInt("a"), 7);
    EXPECT_EQ(KVSSerializer::Deserialize(Hex("93 d5620305 c404 30 9181a1 c406 50 6192049107")).GetInt("a"), 7);
}

TEST(ChunkBytes, RefusesMalformedContent) {
    // Whatever goes wrong inside the reader must surface as `MalformedData`; another exception
    // type fails the test just as none does.
    for (const auto* entry : {"93 04 9105 c0", "92 04 91 ceb2d05e00", "92 00 91 01", "92 0a 91 a2312b",
                              "92 0c 91 d5ff0000", "92 0c 91 c70cff 00000000 7fffffffffffffff", "92 0e 91 ddffffffff",
                              "92 0d 91 82 a162 920091c3 a162 920091c3"}) {
        EXPECT_THROW(DecodeEntry(entry), MalformedData) << entry;
    }
    // Input without a single byte counts as malformed, not as an empty dictionary.
    for (const auto* frame : {"", "92 d46203 c403 209180", "92 d46200 c401 00", "92 c70562 ce7fffffff c403 209180"}) {
        EXPECT_THROW(KVSSerializer::Deserialize(Hex(frame)), MalformedData) << frame;
    }
    std::string nested;
    // Four bytes a round make 400,000 bytes of nesting. A reader that recursed without a limit
    // would run out of stack here instead of throwing.
    for (int i = 0; i < 100'000; ++i) nested += "920e9191";
    EXPECT_THROW(DecodeEntry(nested + "c0"), MalformedData);
}

TEST(ChunkBytes, KeepsEntriesThatStraddleBlocks) {
    KVSDictionary dictionary;
    for (int i = 0; i < 10'000; ++i) dictionary.SetInt(std::to_string(i), i);
    EXPECT_TRUE(KVSSerializer::Deserialize(KVSSerializer::Serialize(dictionary)).Values() == dictionary.Values());
}

TEST(ChunkBytes, LaysOutKeysThatCameOutOfOrderWithoutLosingAny) {
    KVSDictionary dictionary;
    const auto inner = dictionary.GetDictionary("inner", true);
    for (int i = 0; i < 1000; ++i) inner->SetInt(std::to_string(i), i);
    // Counting up adds `10` after `9`, although text order puts it before `2`, so the keys arrive
    // out of order.
    for (int i = 0; i < 5000; ++i) dictionary.SetInt(std::to_string(i), i);
    dictionary.SetModified(false);
    dictionary.LayOut();
    // The handle dates from before `LayOut` and must still be the dictionary's own entry; a write
    // through it has to reach the outer flag.
    inner->SetInt("7", 8);

    EXPECT_EQ(dictionary.GetDictionary("inner"), inner);
    EXPECT_TRUE(dictionary.IsModified());
    EXPECT_EQ(dictionary.Values().size(), 5001u);
    // The fallback of -1 differs from the stored numbers, so a lost key cannot pass as 0.
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(dictionary.GetInt(std::to_string(i), -1), i);
    EXPECT_EQ(inner->GetInt("7"), 8);
}

/// The order that a walk follows is kept beside the tree through every kind of edit, and so is the list of containers
/// that a look for changes visits.
TEST(ChunkBytes, KeepsTheWalkInKeyOrderThroughAddsAndRemovals) {
    KVSDictionary dictionary;
    // The fixed seed repeats the same edits in each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step) {
        const auto key = std::to_string(random() % 600);
        // The prefixes keep numbers, dictionaries and lists under separate keys, so that kinds do
        // not clash.
        switch (random() % 4) {
            case 0: dictionary.RemoveKey(key); break;
            case 1: dictionary.GetDictionary("d" + key, true)->SetInt("x", step); break;
            case 2: dictionary.GetList("l" + key, true); break;
            default: dictionary.SetInt(key, step);
        }
        // Happens at steps 0, 500 and so on up to 3500, so later edits meet a tree that was
        // already laid out.
        if (step % 500 == 0) dictionary.LayOut();
    }
    std::vector<std::string> walked;
    dictionary.ForEach([&](const KVSDictionary::Entry& entry) { walked.emplace_back(entry.first); });
    EXPECT_EQ(walked, dictionary.Keys());

    dictionary.SetModified(false);
    EXPECT_FALSE(dictionary.IsModified());
    dictionary.RemoveKey(dictionary.Keys().front());
    // Cleared again after the removal, so that the nested write below is the one cause of a set
    // flag.
    dictionary.SetModified(false);
    const auto nested = std::ranges::find_if(walked, [](const std::string& key) { return key.starts_with('d'); });
    ASSERT_NE(nested, walked.end());
    dictionary.GetDictionary(*nested)->SetInt("x", -1);
    EXPECT_TRUE(dictionary.IsModified());
    const auto bytes = KVSSerializer::Serialize(dictionary);
    // Reading drops the history of edits, so equal bytes show that the form follows from the
    // content alone.
    EXPECT_EQ(KVSSerializer::Serialize(KVSSerializer::Deserialize(bytes)), bytes);
}

TEST(ChunkBytes, CutsLargeContentIntoBlocks) {
    KVSDictionary dictionary;
    dictionary.GetDictionary("inner", true)->GetList("list", true)->AddString(std::string(100'000, 'x'));
    const auto bytes = KVSSerializer::Serialize(dictionary);
    EXPECT_EQ(bytes[0], '\x95');
    EXPECT_EQ(KVSSerializer::Deserialize(bytes).GetDictionary("inner")->GetList("list")->GetString(0).size(), 100'000u);
}

}  // namespace
