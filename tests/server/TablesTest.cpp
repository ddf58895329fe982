/*
 * Checks which balancing rows and settings a client is served, and how one row is then found by
 * id. The first test goes through a store, which picks tables by client version and test groups,
 * from a JSON file in a temporary folder. The second builds its tables directly from parsed JSON,
 * so no file or choice of client plays a part.
 */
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

    // Rows and settings are chosen separately: at 1.10.0 group "a" has no new row and gets the
    // default "new", yet keeps its own rate of 2. Groups that match nothing, such as "x" or
    // "null", change nothing.
    const std::tuple<const char*, std::vector<std::string>, const char*, int> clients[] = {
        {"1.9.5", {}, "old", 1},
        {"1.9.0", {"x", "a"}, "old test", 2},
        {"1.10.0", {"null"}, "new", 1},
        {"1.10.0", {"a"}, "new", 2},
        {"2.0.0", {"a", "b"}, "new test", 2}};
    for (const auto& [version, groups, row, rate] : clients) {
        const Server::Tables& tables = store.For(version, groups);
        // Exactly one row, as a group's row replaces the default one; the assertion also guards
        // the index below.
        ASSERT_EQ(tables.Rows("costs").size(), 1u);
        EXPECT_EQ(tables.Rows("costs")[0]["name"], row);
        EXPECT_EQ(tables.Setting("sc_per_pc"), rate) << row;
    }
    // 1.8.0 comes before 1009000, which stands for 1.9.0, so no row or setting fits and the client
    // is refused.
    EXPECT_THROW(store.For("1.8.0", {}), Server::Refusal);
}

// A look-up by id alone finds what a look-up by every value finds: the first row of that id, by its number whether it
// is written as an integer or a real, and in a table whose ids are not all integers too.
TEST(ServerTables, ALookUpByIdFindsTheFirstRowOfThatNumber) {
    const Server::Tables tables(1, Json::Parse(R"({
        "item": [{"id": 1, "name": "one"}, {"id": 2, "name": "two"}, {"id": 2, "name": "second two"}],
        "mixed": [{"id": "a", "name": "letter"}, {"id": 3, "name": "three"}],
        "reals": [{"id": 4.5, "name": "half"}, {"id": 4, "name": "four"}]})"),
                                Json::Object());
    // A null name means that no row may be found: the string "2" does not match the number 2, and
    // an absent table gives null.
    const std::tuple<const char*, Json, const char*> lookUps[] = {
        {"item", 2, "two"},     {"item", 2.0, "two"},   {"item", 9, nullptr},
        {"item", "2", nullptr}, {"mixed", 3, "three"},  {"mixed", "a", "letter"},
        {"reals", 4, "four"},   {"reals", 4.5, "half"}, {"none", 1, nullptr}};
    for (const auto& [table, id, name] : lookUps) {
        SCOPED_TRACE(std::string(table) + " " + id.Dump());
        const Json* row = tables.Find(table, {{"id", id}});
        if (!name) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        // Stops the test here, since the next line dereferences the row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*row)["name"], name);
    }
}
