/*
 * Wraps OpenSSL and zlib so that callers deal in strings of bytes. The digest and signature
 * functions pick an algorithm and leave the work to two helpers, one for a plain digest and one
 * that builds a keyed digest out of two passes. Algorithms fetched by name are shared by all
 * threads, while the hashing context belongs to a single thread. A failure to hash or to get
 * random bytes throws std::runtime_error, whereas malformed text given to a decoder yields none.
 */
#include "engine/base/Crypto.h"

#include "engine/base/Strings.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <zlib.h>
#include <charconv>
#include <memory>
#include <stdexcept>

namespace Crypto {
namespace {

constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Never null, which the libraries take to mean "no input given" rather than "empty".
const unsigned char* Bytes(std::string_view data) {
    return reinterpret_cast<const unsigned char*>(data.empty() ? "" : data.data());
}

unsigned char* WritableBytes(std::string& data) {
    return reinterpret_cast<unsigned char*>(data.data());
}

std::string Digest(const EVP_MD* algorithm, std::string_view data) {
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    if (!EVP_Digest(Bytes(data), data.size(), WritableBytes(digest), nullptr, algorithm, nullptr)) {
        throw std::runtime_error("The system cannot compute a digest");
    }
    return digest;
}

// Fetched once: looking an algorithm up again for each digest costs more than a short digest does.
const EVP_MD* Fetched(const char* name) {
    // The reference is not released, as both callers keep it in a static until the process ends.
    // If this throws, that static stays uninitialised and the next call tries again.
    const EVP_MD* algorithm = EVP_MD_fetch(nullptr, name, nullptr);
    if (!algorithm) throw std::runtime_error(std::string("The system has no ") + name);
    return algorithm;
}

const EVP_MD* Sha256Algorithm() {
    static const EVP_MD* const algorithm = Fetched("SHA256");
    return algorithm;
}

const EVP_MD* Sha1Algorithm() {
    static const EVP_MD* const algorithm = Fetched("SHA1");
    return algorithm;
}

// Built on the fetched digest: the library's own keyed form looks its digest up by name each time, under a lock that
// every signing thread shares, which cost a server some 50 microseconds a request.
std::string Hmac(const EVP_MD* algorithm, std::string_view key, std::string_view data) {
    thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                                       &EVP_MD_CTX_free);
    const auto block = static_cast<std::size_t>(EVP_MD_get_block_size(algorithm));
    // Brings the key to exactly one block. With SHA-256, whose block is 64 bytes, a 100-byte key
    // becomes its 32-byte digest and 32 zeros, and a 10-byte key gets 54 zeros.
    std::string pad = key.size() > block ? Digest(algorithm, key) : std::string(key);
    pad.resize(block, '\0');
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    const auto hash = [&](char padding, std::string_view text) {
        std::string padded = pad;
        for (char& byte : padded) byte = static_cast<char>(byte ^ padding);
        // Initialising again discards whatever the previous pass left in this thread's context,
        // even one that threw halfway.
        if (!context || !EVP_DigestInit_ex(context.get(), algorithm, nullptr) ||
            !EVP_DigestUpdate(context.get(), padded.data(), padded.size()) ||
            !EVP_DigestUpdate(context.get(), Bytes(text), text.size()) ||
            !EVP_DigestFinal_ex(context.get(), WritableBytes(digest), nullptr)) {
            throw std::runtime_error("The system cannot compute a signature");
        }
    };
    // The inner pass leaves its result in `digest`, and the outer pass hashes that result behind
    // the key mixed with the second constant, so the order matters.
    hash(0x36, data);
    hash(0x5c, std::string(digest));
    return digest;
}

}  // namespace

std::string Md5(std::string_view data) {
    return Digest(EVP_md5(), data);
}

std::string Sha1(std::string_view data) {
    return Digest(EVP_sha1(), data);
}

std::string Sha256(std::string_view data) {
    return Digest(Sha256Algorithm(), data);
}

std::string HmacSha1(std::string_view key, std::string_view data) {
    return Hmac(Sha1Algorithm(), key, data);
}

std::string HmacSha256(std::string_view key, std::string_view data) {
    return Hmac(Sha256Algorithm(), key, data);
}

std::uint32_t Crc32(std::string_view data, std::uint32_t previous) {
    // An empty piece gives back `previous`. With a null pointer zlib would return its initial
    // value instead, and the running checksum would be lost.
    return static_cast<std::uint32_t>(crc32_z(previous, Bytes(data), data.size()));
}

bool SecureEquals(std::string_view a, std::string_view b) {
    // The lengths must match first, because the comparison reads `a.size()` bytes from both.
    return a.size() == b.size() && CRYPTO_memcmp(Bytes(a), Bytes(b), a.size()) == 0;
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    // Failure can be 0 or a negative number, so only 1 counts as success. The count must fit an
    // int.
    if (RAND_bytes(WritableBytes(bytes), static_cast<int>(count)) != 1) {
        throw std::runtime_error("The system's secure random source failed");
    }
    return bytes;
}

std::string NewUuid() {
    auto bytes = RandomBytes(16);
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    auto text = ToHex(bytes);
    // These are positions in the finished text, so they must be inserted in ascending order: each
    // dash shifts what follows it, giving groups of 8, 4, 4, 4 and 12 digits.
    for (const auto position : {8, 13, 18, 23}) {
        text.insert(position, 1, '-');
    }
    return text;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned, as a negative char would give a negative index after the shift.
    for (const unsigned char byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

std::string ToUpperHex(std::string_view bytes) {
    return Strings::ToUpper(ToHex(bytes));
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const auto* pair = text.data() + i;
        unsigned char byte = 0;
        // Parsing stops at the first character that is not a hex digit, so "1g" ends one short and
        // is refused, as is "0x".
        if (std::from_chars(pair, pair + 2, byte, 16).ptr != pair + 2) {
            return std::nullopt;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// Every started group of three bytes takes four symbols, so one byte gives 4 symbols and four
// bytes give 8.
std::string ToBase64(std::string_view bytes) {
    // The encoder also writes a terminator, for which a string always has room.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(WritableBytes(text), Bytes(bytes), static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string symbols(text);
    std::erase_if(symbols, [](char c) { return Strings::WhiteSpace.find(c) != std::string_view::npos; });
    const auto digits = Strings::TrimEnd(symbols, "=");
    const auto padding = symbols.size() - digits.size();
    // Only trailing "=" was trimmed, so one left among the digits fails the alphabet test. These
    // checks come before decoding, which relies on whole groups of four.
    if (symbols.size() % 4 != 0 || padding > 2 || digits.find_first_not_of(Base64Alphabet) != std::string_view::npos) {
        return std::nullopt;
    }
    std::string bytes(symbols.size() / 4 * 3, '\0');
    EVP_DecodeBlock(WritableBytes(bytes), Bytes(symbols), static_cast<int>(symbols.size()));
    // The decoder writes three bytes for each group and turns padding into zero bytes, which are
    // cut here: "TWE=" decodes to three bytes and keeps the two of "Ma".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace Crypto
