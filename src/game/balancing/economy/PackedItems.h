#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct ItemQuantity {
    int ItemID = 0;
    int Quantity = 0;

    bool operator==(const ItemQuantity&) const = default;
};

/// The text in which costs and rewards list their items: "1001:2-1005:1" is two of item 1001 and one of item 1005.
namespace PackedItems {

/// The entries in order; none when one of them is not two whole numbers.
std::optional<std::vector<ItemQuantity>> Parse(std::string_view text);
std::string Pack(std::span<const ItemQuantity> items);

/// Whether the text has the strict form that authors must use: digits only, and at least one entry.
bool IsWellFormed(std::string_view text);

}  // namespace PackedItems
