#pragma once

#include "engine/base/Json.h"

#include <span>

/// The authoring form of a table: a title line, the column names, their types ("int", "float", "bool" or "string") and
/// then one row to a line. Cells are split at every comma; there is no quoting.
namespace TableCSV {

/// The file's lines, without their trailing white space.
std::vector<std::string> Lines(std::string_view text);

/// One dictionary for each row, up to the first line that is empty or too short; none when the columns are malformed.
/// A cell that does not fit its type is left out. Every mistake is logged.
std::optional<Json::Array> ReadRows(std::span<const std::string> lines);

}  // namespace TableCSV
