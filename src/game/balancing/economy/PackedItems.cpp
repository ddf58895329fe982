/*
 * Turns item lists into compact text and back, and offers a separate strict check for authored
 * text. Parse is all or nothing: one bad entry discards the entries already read.
 */
#include "game/balancing/economy/PackedItems.h"

#include "engine/base/Strings.h"
#include "game/balancing/table/CellValues.h"

#include <fmt/format.h>
#include <algorithm>

std::optional<std::vector<ItemQuantity>> PackedItems::Parse(std::string_view text) {
    std::vector<ItemQuantity> items;
    // Empty text is a valid list of no items, unlike nullopt, which means malformed.
    if (text.empty()) {
        return items;
    }
    for (const auto& entry : Strings::Split(text, '-')) {
        const auto fields = Strings::Split(entry, ':');
        const auto id = Strings::ParseInt(fields[0]);
        // An entry without a colon, such as "1001", has no second field to read, so it counts as
        // malformed.
        const auto quantity = fields.size() > 1 ? Strings::ParseInt(fields[1]) : std::nullopt;
        if (!id || !quantity) {
            return std::nullopt;
        }
        items.push_back({*id, *quantity});
    }
    return items;
}

std::string PackedItems::Pack(std::span<const ItemQuantity> items) {
    std::string text;
    for (const auto& item : items) {
        // Values must not be negative if Parse is to read the text back, because '-' also
        // separates entries.
        text += fmt::format("{}{}:{}", text.empty() ? "" : "-", item.ItemID, item.Quantity);
    }
    return text;
}

bool PackedItems::IsWellFormed(std::string_view text) {
    return std::ranges::all_of(Strings::Split(text, '-'), [](std::string_view entry) {
        const auto fields = Strings::Split(entry, ':');
        return fields.size() == 2 && CellValues::IsID(fields[0]) && CellValues::IsID(fields[1]);
    });
}
