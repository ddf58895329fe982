#pragma once

#include <compare>
#include <string_view>

namespace Server {

/// Orders dotted versions number by number, so "1.10" follows "1.9". A part that is missing or no number counts as 0.
std::strong_ordering CompareVersions(std::string_view a, std::string_view b);

}  // namespace Server
