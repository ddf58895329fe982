/*
 * Parses any input, dumps the value both plainly and formatted with escapes, and aborts unless
 * both texts parse to equal values.
 */
#include "engine/base/Json.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = Json::Parse({reinterpret_cast<const char*>(data), size});
    const auto plain = Json::Parse(value.Dump());
    const auto escaped = Json::Parse(value.Dump({.formatted = true, .escapeNonAscii = true}));
    if (plain != escaped) {
        std::abort();
    }
    return 0;
}
