#pragma once

#include "engine/base/Json.h"

/// JSON as the libraries exchange it. Unlike `Json::Dump`, it escapes everything beyond ASCII unless told not to.
namespace Ombrel::Core::JSON {

inline Json Deserialise(std::string_view jsonString) {
    return Json::Parse(jsonString);
}

inline std::string Serialise(const Json& value, bool applyFormatting = false, bool disableCharacterReEncoding = false) {
    return value.Dump({.formatted = applyFormatting, .escapeNonAscii = !disableCharacterReEncoding});
}

}  // namespace Ombrel::Core::JSON
