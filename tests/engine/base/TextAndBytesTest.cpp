/*
 * Checks hashes, signatures and checksums against known results, then the text encodings and
 * string helpers. Decoders are tested both by round trips and by malformed input, which either
 * gives an empty result or is replaced, depending on the function.
 */
#include "engine/base/Crypto.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"

#include <gtest/gtest.h>

namespace {

using namespace Crypto;

TEST(Crypto, MatchesPublishedVectors) {
    constexpr std::string_view Question = "what do ya want for nothing?";
    EXPECT_EQ(ToHex(Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ToUpperHex(Sha1("abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(ToHex(HmacSha1("Jefe", Question)), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(ToHex(HmacSha256("Jefe", Question)), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than a block is hashed first; an empty text is signed too.
    const std::string longKey(131, '\xaa');
    // At 131 bytes the key is longer than the 64-byte block of both SHA-1 and SHA-256.
    constexpr std::string_view LongKeyText = "Test Using Larger Than Block-Size Key - Hash Key First";
    EXPECT_EQ(ToHex(HmacSha1(longKey, LongKeyText)), "90d0dace1c1bdc957339307803160335bde6df2b");
    EXPECT_EQ(ToHex(HmacSha256(longKey, LongKeyText)),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_EQ(ToHex(HmacSha256("key", {})), "5d5d139563c95b5967b9bd9a8c9b233a9dedb45072794cd232dc1b74832607d0");
    // A checksum can be carried on from piece to piece, and an empty piece leaves it unchanged, so
    // this equals the checksum of 123456789.
    EXPECT_EQ(Crc32("6789", Crc32({}, Crc32("12345"))), 0xCBF43926);
}

TEST(Crypto, DecodesOnlyWellFormedText) {
    // Lengths 0 to 7 meet each remainder by three, and so each amount of Base64 padding.
    for (std::size_t length = 0; length < 8; ++length) {
        const auto bytes = RandomBytes(length);
        EXPECT_EQ(FromBase64(ToBase64(bytes)), bytes);
        EXPECT_EQ(FromHex(ToUpperHex(bytes)), bytes);
    }
    EXPECT_EQ(FromBase64("Y2F0\ncw=="), "cats");
    // In turn: padding left out, padding in the middle, too much padding, and a character outside
    // the alphabet.
    for (const auto* text : {"Y2F", "Y=F0", "Y===", "Y2F*"}) {
        EXPECT_FALSE(FromBase64(text)) << text;
    }
    EXPECT_EQ(FromHex("0aFF"), std::string("\x0a\xff"));
    EXPECT_FALSE(FromHex("abc"));
    EXPECT_FALSE(FromHex("1g"));
}

TEST(Utf, ConvertsAndReplacesWhatIsIllFormed) {
    EXPECT_EQ(Utf::ToUtf16("aé€😀"), u"aé€😀");
    EXPECT_EQ(Utf::ToUtf8(u"aé€😀"), "aé€😀");
    // An overlong form, a surrogate and a sequence cut short each become one replacement
    // character, not one per byte.
    EXPECT_EQ(Utf::ToUtf32("\xC0\x80|\xED\xA0\x80|\xE2\x82"), U"\uFFFD|\uFFFD|\uFFFD");
    EXPECT_EQ(Utf::Length16("é😀"), 3u);
    // The emoji takes two UTF-16 units after the one of é, so a limit of 2 would split it and it
    // is dropped whole.
    EXPECT_EQ(Utf::Truncate16("é😀", 2), "é");
}

TEST(Strings, SplitsParsesAndEscapes) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Strings::Split("a,,b,", ','), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(Strings::Split("a::::b", "::", Strings::EmptyPieces::Skip), (Pieces{"a", "b"}));
    EXPECT_EQ(Strings::ParseInt(" +12 "), 12);
    // The last of these is one more than the largest 32-bit int.
    for (const auto* text : {"", "1.5", "12x", "+-1", "2147483648"}) {
        EXPECT_FALSE(Strings::ParseInt(text)) << text;
    }
    EXPECT_EQ(Strings::UrlEncode("a b&é~"), "a%20b%26%C3%A9~");
    // Broken escapes stay in the text as they are.
    EXPECT_EQ(Strings::UrlDecode("a+%zz%4%C3%A9"), "a %zz%4é");
}

}  // namespace
