#include "server/game/rules/Inventory.h"

#include <gtest/gtest.h>

#include "game/balancing/economy/PackedItems.h"
#include "server/game/Refusal.h"

#include <optional>

// The server grants and takes the items of a packed list as the client shows them: the same text gives the same
// totals on both sides, and a text the client cannot read is one the server refuses.
TEST(ServerInventory, ReadsAPackedItemListAsTheClientDoes) {
    const std::pair<const char*, std::optional<Server::Items>> cases[] = {
        {"", Server::Items{}},
        {"5:2-5:3-9:1", Server::Items{{5, 5}, {9, 1}}},
        {"7:1:4", Server::Items{{7, 1}}},
        {" 3 :+4", Server::Items{{3, 4}}},
        {"7", std::nullopt},
        {"1:2-", std::nullopt},
        {"1:x", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const auto client = PackedItems::Parse(text);
        ASSERT_EQ(client.has_value(), expected.has_value()) << text;
        if (!expected) {
            EXPECT_THROW(Server::Inventory::Unpack(text), Server::Refusal) << text;
            continue;
        }
        Server::Items shown;
        for (const auto& item : *client) {
            shown[item.ItemID] += item.Quantity;
        }
        EXPECT_EQ(shown, *expected) << text;
        EXPECT_EQ(Server::Inventory::Unpack(text), *expected) << text;
    }
}
