#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class Json;

/// Lists inside one cell. A CSV cell cannot hold commas, so authors join the entries with "-"; a list of one may
/// arrive as a bare number, and an exported list as an array.
namespace CellValues {

/// Says what stands in for an entry that is no integer; none drops the entry.
using BadEntry = std::function<std::optional<int>(std::string_view entry, std::string_view whole)>;

/// An integer, an array or a joined text as a list. Any other value, and none, gives an empty one.
std::vector<int> IntList(const Json* value, const BadEntry& onBadEntry);
/// `IntList` that drops whatever is no integer.
std::vector<int> IDs(const Json* value);

/// An array or a joined text as a list. Throws a `BalancingError` for an entry that is no number.
std::vector<float> Reals(const Json* value);

/// Whether the text is only digits, and fits an `int`.
bool IsID(std::string_view text);

}  // namespace CellValues
