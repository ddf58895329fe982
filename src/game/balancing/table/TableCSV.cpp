#include "game/balancing/table/TableCSV.h"

#include "engine/base/Strings.h"
#include "game/app/LogID.h"

#include <algorithm>

namespace {

constexpr std::string_view TYPE_INT = "int";
constexpr std::string_view TYPE_FLOAT = "float";
constexpr std::string_view TYPE_BOOL = "bool";
constexpr std::string_view TYPE_STRING = "string";
constexpr size_t FirstRowLine = 3;

struct Column {
    std::string name;
    std::string type;
};

std::optional<std::vector<Column>> ReadColumns(std::span<const std::string> lines, const std::string& tableName) {
    auto names = Strings::Split(lines.size() > 1 ? lines[1] : "", ',');
    auto types = Strings::Split(lines.size() > 2 ? lines[2] : "", ',');
    // A spreadsheet pads its lines with empty cells, and authors keep notes to the right of them.
    if (const auto firstEmpty = std::ranges::find(names, ""); firstEmpty != names.end()) {
        names.erase(firstEmpty, names.end());
        types.resize(std::min(types.size(), names.size()));
    }

    std::vector<Column> columns;
    for (size_t i = 0; i < std::min(names.size(), types.size()); ++i) {
        if (types[i] == TYPE_INT || types[i] == TYPE_FLOAT || types[i] == TYPE_BOOL || types[i] == TYPE_STRING) {
            columns.push_back({names[i], types[i]});
        } else {
            Log::Error(LogID::BALANCING, "[{0}] Column: {1} has invalid type: {2}", tableName, names[i], types[i]);
        }
    }
    if (names.size() != types.size()) {
        Log::Error(LogID::BALANCING, "[{0}] Number of column names don't match number of column types", tableName);
        return std::nullopt;
    }
    return columns.size() == names.size() ? std::optional(columns) : std::nullopt;
}

/// Null for a cell that does not fit the type, which is logged.
Json ReadCell(const std::string& cell, const Column& column, const std::string& tableName, size_t line) {
    const auto& [name, type] = column;
    Json value;
    if (type == TYPE_INT) {
        value = cell.empty() ? -1 : Strings::ParseInt(cell);
        if (value.IsNull()) {
            Log::Error(LogID::BALANCING, "[{0} {1}] Invalid int ({2}) in column: {3}", tableName, line, cell, name);
        }
    } else if (type == TYPE_FLOAT) {
        value = cell.empty() ? -1.0 : Strings::ParseDouble(cell);
        if (value.IsNull()) {
            Log::Error(LogID::BALANCING, "[{0} {1}] Invalid float ({2}) in column: {3}", tableName, line, cell, name);
        }
    } else if (type == TYPE_BOOL) {
        value = cell == "0" || cell == "1" ? cell == "1" : Strings::ParseBool(cell);
        if (value.IsNull()) {
            Log::Error(LogID::BALANCING, "[{0} {1}] Invalid bool ({2}) in column: {3}", tableName, line, cell, name);
        }
    } else if (type == TYPE_STRING) {
        value = cell;
    } else {
        Log::Error(LogID::BALANCING, "[{0} {1}] Unsupported column type '{2}", tableName, line, type);
    }
    return value;
}

Json ReadRow(std::span<const Column> columns, std::span<const std::string> cells, const std::string& tableName,
             size_t line) {
    Json row = Json::Object();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (Strings::EqualsIgnoreCase(cells[i], "null")) {
            row[columns[i].name] = nullptr;
        } else if (Json value = ReadCell(cells[i], columns[i], tableName, line); !value.IsNull()) {
            row[columns[i].name] = std::move(value);
        }
    }
    return row;
}

}  // namespace

std::vector<std::string> TableCSV::Lines(std::string_view text) {
    auto lines = Strings::Split(text, '\n');
    for (auto& line : lines) {
        line.resize(Strings::TrimEnd(line).size());
    }
    return lines;
}

std::optional<Json::Array> TableCSV::ReadRows(std::span<const std::string> lines) {
    const std::string tableName = Strings::Split(lines.front(), ',').front();
    const auto columns = ReadColumns(lines, tableName);
    if (!columns) {
        return std::nullopt;
    }
    Json::Array rows;
    for (size_t number = FirstRowLine; number < lines.size() && !Strings::IsBlank(lines[number]); ++number) {
        auto cells = Strings::Split(Strings::Trim(lines[number]), ',');
        if (cells.size() < columns->size()) {
            Log::Error(LogID::BALANCING, "[{0} {1}] Not enough values found: {2}", tableName, number, cells.size());
            break;
        }
        cells.resize(columns->size());
        if (std::ranges::all_of(cells, &std::string::empty)) {
            break;
        }
        rows.push_back(ReadRow(*columns, cells, tableName, number));
    }
    return rows;
}
