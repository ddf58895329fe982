#pragma once

#include "engine/base/Format.h"

namespace Ombrel::Core::StringUtils {

using ::Format;

/// "1,234,567": rounded to a whole number, in the invariant culture.
inline std::string FormatThousandSeperator(const FormatArg& number) {
    return FormatValue(number, "#,0");
}

}  // namespace Ombrel::Core::StringUtils
