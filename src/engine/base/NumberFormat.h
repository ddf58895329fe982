#pragma once

#include "engine/base/Format.h"

/// The number patterns behind `Format` and `FormatValue`, which are what callers use.
namespace NumberFormat {

std::string Apply(std::int64_t value, std::string_view pattern, const NumberSymbols& symbols);
std::string Apply(std::uint64_t value, std::string_view pattern, const NumberSymbols& symbols);
std::string Apply(float value, std::string_view pattern, const NumberSymbols& symbols);
std::string Apply(double value, std::string_view pattern, const NumberSymbols& symbols);

}  // namespace NumberFormat
