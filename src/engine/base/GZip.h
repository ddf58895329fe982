#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// GZip streams (RFC 1952), as files and the photo records that servers send compressed use them. Bytes travel in
/// `std::string`. Safe on any thread.
namespace GZip {

std::string Compress(std::string_view bytes);
/// None for a broken or cut stream, or one that would grow beyond `maxSize`: data from outside may be made to expand a
/// thousandfold. Several members one after the other come out joined.
std::optional<std::string> Decompress(std::string_view stream, std::size_t maxSize);

}  // namespace GZip
