#pragma once

#include "engine/base/Json.h"

#include <optional>
#include <string>
#include <string_view>

// JSON as the servers read and write it. The game's own reader forgives too much to be trusted with requests, and its
// writer does not keep reals apart from integers.

namespace Server {

/// None unless the whole text is one well-formed value of modest depth.
std::optional<Json> ParseStrictly(std::string_view text);

/// The bytes of one member's value in a well-formed object, exactly as they were sent.
std::optional<std::string_view> RawMember(std::string_view object, std::string_view key);

/// Compact JSON in which every real has a decimal point and no integer has one: that is how the client tells them
/// apart.
std::string WriteForClient(const Json& value);
/// The value as `WriteForClient` writes it, once, for the replies that carry it as it is.
Json WrittenForClient(const Json& value);

}  // namespace Server
