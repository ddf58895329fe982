/*
 * Asks for a skill's row at several levels of a small table and checks which level's row answers,
 * or that none does.
 */
#include "server/game/rules/Cats.h"

#include <gtest/gtest.h>

TEST(ServerCatRules, ASkillMissingAtALevelIsTakenFromTheHighestLevelBelowIt) {
    const Server::Tables tables(1, Json::Parse(R"({"skill": [
            {"id": "other", "level": 3},
            {"id": "boost", "level": 1, "data_02": "0.1"},
            {"id": "boost", "level": 2, "data_02": "0.2"},
            {"id": "boost", "level": 4, "data_02": "0.4"}]})"),
                                Json::Object());
    // Level 3 has no "boost" row, so level 2 answers, and 9 falls back to 4. A negative level is
    // expected to give level 1's row, while 0 gives none. "other" starts at 3, so 2 finds nothing.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"boost", 1, "0.1"},  {"boost", 3, "0.2"},   {"boost", 4, "0.4"},     {"boost", 9, "0.4"},
        {"boost", -5, "0.1"}, {"boost", 0, nullptr}, {"unknown", 2, nullptr}, {"other", 2, nullptr}};
    for (const auto& [id, level, boost] : cases) {
        const Json* row = Server::Cats::SkillAt(tables, id, level);
        if (!boost) {
            EXPECT_EQ(row, nullptr) << id << " at " << level;
        } else {
            ASSERT_NE(row, nullptr) << id << " at " << level;
            EXPECT_EQ((*row)["data_02"], boost) << id << " at " << level;
        }
    }
}
