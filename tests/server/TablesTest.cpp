#include "server/game/Tables.h"

#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "server/game/Refusal.h"

TEST(ServerTables, EachClientGetsTheNewestRowsItCanUseInItsOwnGroup) {
    const Files::TemporaryFolder folder;
    Files::Write(folder / "balancing.json", R"({"balancing_version": 5,
        "balancing_data": {"costs": [
            {"name": "old", "min_client_version": 1009000, "version": "default"},
            {"name": "old test", "min_client_version": 1009000, "version": "a"},
            {"name": "new", "min_client_version": 1010000, "version": "default"},
            {"name": "new test", "min_client_version": 1010000, "version": "b"}]},
        "balancing_settings": [{"client_version": "1.9.0", "ab_versions": [
            {"ab_version": "default", "balancing_settings": {"sc_per_pc": 1}},
            {"ab_version": "a", "balancing_settings": {"sc_per_pc": 2}}]}]})");
    Server::TableStore store(folder / "balancing.json");

    const std::tuple<const char*, std::vector<std::string>, const char*, int> clients[] = {
        {"1.9.5", {}, "old", 1},
        {"1.9.0", {"x", "a"}, "old test", 2},
        {"1.10.0", {"null"}, "new", 1},
        {"1.10.0", {"a"}, "new", 2},
        {"2.0.0", {"a", "b"}, "new test", 2}};
    for (const auto& [version, groups, row, rate] : clients) {
        const Server::Tables& tables = store.For(version, groups);
        ASSERT_EQ(tables.Rows("costs").size(), 1u);
        EXPECT_EQ(tables.Rows("costs")[0]["name"], row);
        EXPECT_EQ(tables.Setting("sc_per_pc"), rate) << row;
    }
    EXPECT_THROW(store.For("1.8.0", {}), Server::Refusal);
}
