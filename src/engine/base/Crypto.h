#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Digests, signatures, secure randomness and the text forms of bytes. Bytes travel in `std::string`, as they do for
/// files and HTTP bodies; a digest is raw bytes until it is passed to `ToHex` or `ToBase64`. Safe on any thread.
namespace Crypto {

std::string Md5(std::string_view data);
std::string Sha1(std::string_view data);
std::string Sha256(std::string_view data);
std::string HmacSha1(std::string_view key, std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);
/// Pass the CRC of what came before as `previous` to continue it.
std::uint32_t Crc32(std::string_view data, std::uint32_t previous = 0);

/// Compares in a time that does not tell where the two differ. For signatures and tokens.
bool SecureEquals(std::string_view a, std::string_view b);

/// From the system's secure source, never from the seeded `Random`.
std::string RandomBytes(std::size_t count);
/// A random UUID in its 36-character lower-case form.
std::string NewUuid();

std::string ToHex(std::string_view bytes);
std::string ToUpperHex(std::string_view bytes);
/// Takes either letter case. None for an odd length or another character.
std::optional<std::string> FromHex(std::string_view text);

std::string ToBase64(std::string_view bytes);
/// Skips white space. None for a wrong length, misplaced padding or another character.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace Crypto
