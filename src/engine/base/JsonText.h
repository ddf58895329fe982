#pragma once

#include <string>
#include <string_view>

#include "engine/base/Json.h"

/// Appends `text` as a JSON string, quoted, as `Json::Dump` writes it: for writers of their own, such as a server's.
void AppendJsonText(std::string& out, std::string_view text, JsonStyle style = {});
