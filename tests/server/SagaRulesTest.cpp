/*
 * Drives the saga map's rules through a running server. Grades are set by an admin operation, and
 * what players do next goes through the game's own requests or the back end's achievement calls.
 * Grade 0 is the top, larger numbers are worse passes and -1 is a failed photo. The fixture logs
 * in before a test grades anything, so its stored login shows the untouched player, and tests log
 * in again where they need the state after their changes.
 */
#include "server/ServerTest.h"

namespace {

/// A new player, whose grades the admin operations set as though photos had earned them.
class SagaRules : public ServerTest {
protected:
    SagaRules() : ServerTest(true), m_login(LogIn()) {}

    Json Send(const std::string& path, const Json::Object& arguments = {}) {
        return m_client.Game("POST", "app/v1/" + path, arguments);
    }

    // Returns the reply as it is, errors included, because the tests use this call to check
    // refusals as well as to set the scene.
    Json Grade(const std::string& nodeId, int grade) {
        return m_client.Game("POST", "admin/v1/debug_saga_node", {{"node_id", nodeId}, {"grade", grade}});
    }

    /// Passes the first `count` nodes of an arc with these grades, the last one repeated.
    void Pass(int arc, int count, std::vector<int> grades) {
        for (int node = 1; node <= count; ++node) {
            // The index stops at the last grade: with {0, 0, 1} and ten nodes, nodes 1 and 2 get 0
            // and nodes 3 to 10 get 1. The list must not be empty, since size() - 1 would then
            // wrap round and grades[0] would be read.
            const int grade = grades[std::min<size_t>(static_cast<size_t>(node - 1), grades.size() - 1)];
            ASSERT_FALSE(Grade(std::to_string(arc) + "_" + std::to_string(node), grade).Contains("error"));
        }
    }

    static int Soft(const Json& reply) { return reply["wallet"]["soft_currency"].AsInt(); }
    static int PhotoEnergy(const Json& reply) {
        for (const Json& energy : reply["user_energy"].Elements()) {
            if (energy["energy_type_id"] == "Photo") return energy["amount"].AsInt();
        }
        // With -1 for a missing row, the check that one energy was spent cannot pass on two
        // replies that both lack it: -1 is not -1 - 1.
        return -1;
    }

    const Json m_login;
};

TEST_F(SagaRules, AGateOfThreeOpensOnlyOnTheThirdTopGrade) {
    EXPECT_EQ(Grade("1_2", 0)["error"], 13005) << "the first node comes first";
    Pass(1, 10, {0, 0, 1});
    EXPECT_EQ(Grade("2_1", 0)["error"], 13005) << "two top grades and any number of lower ones";
    // Node 1_7 already had grade 1, so raising it to 0 makes the third top grade without any new
    // node being passed.
    EXPECT_FALSE(Grade("1_7", 0).Contains("error"));
    EXPECT_FALSE(Grade("2_1", 2).Contains("error"));
    EXPECT_EQ(Grade("sleepover_2", 0)["error"], 13005) << "an event's nodes open in their own order";
    EXPECT_FALSE(Grade("sleepover_1", 0).Contains("error"));
    EXPECT_FALSE(Grade("sleepover_2", 0).Contains("error"));
}

TEST_F(SagaRules, ANodeKeepsItsBestGradeAndEveryPhoto) {
    EXPECT_EQ(m_login["saga_node_list"].Size(), 0u);
    const Json failed = Grade("1_1", -1);
    EXPECT_EQ(failed["photo_node_submitted"]["highest_grade"], -1) << "a failed photo still makes a record";
    EXPECT_EQ(Grade("1_1", 2)["photo_node_submitted"]["highest_grade"], 2);
    EXPECT_EQ(Grade("1_1", 1)["photo_node_submitted"]["highest_grade"], 1);
    EXPECT_EQ(Grade("1_1", 3)["photo_node_submitted"]["highest_grade"], 1);
    // A plain minimum of the grades would give -1 here. A failure counts only while nothing better
    // is on record.
    EXPECT_EQ(Grade("1_1", -1)["photo_node_submitted"]["highest_grade"], 1);

    const Json list = LogIn()["saga_node_list"];
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list[0]["node_id"], "1_1");
    EXPECT_EQ(list[0]["highest_grade"], 1);
}

TEST_F(SagaRules, SimulatingPaysATopGradedNodeForOnePhotosEnergy) {
    Grade("1_1", 1);
    EXPECT_EQ(Send("photo_node/simulate", {{"reference_id", "1_1"}})["error"], 13007);
    EXPECT_EQ(Send("photo_node/simulate", {{"reference_id", "nowhere"}})["error"], 13006);

    Grade("1_1", 0);
    // Taken after the grading, so the differences below are the simulation's alone. The clock
    // stands still, so no time passes between the two replies.
    const Json before = LogIn();
    const Json reply = Send("photo_node/simulate", {{"reference_id", "1_1"}});
    ASSERT_FALSE(reply.Contains("error")) << reply.Dump();
    // The expected payout is read from the balancing row of the node, so the test follows the
    // content when its numbers change.
    const Json task = [&] {
        for (const Json& row : m_login["balancing_data"]["photo_node"].Elements()) {
            if (row["id"] == "1_1") return row;
        }
        return Json();
    }();
    EXPECT_EQ(reply["received_reward"]["soft_currency"], task["sc_max"]);
    EXPECT_EQ(Soft(reply), Soft(before) + task["sc_max"].AsInt());
    EXPECT_EQ(PhotoEnergy(reply), PhotoEnergy(before) - 1);
    EXPECT_GT(reply["received_reward"]["xp"].AsInt(), 0);
}

TEST_F(SagaRules, AChaptersTopRewardWantsEveryNodeAtTheTopGradeAndIsClaimedOnce) {
    Pass(1, 9, {0});
    Grade("1_10", 1);
    EXPECT_EQ(Send("photo_node/claim_platinum_reward", {{"chapter_id", "chapter_1"}})["error"], 13008);

    Grade("1_10", 0);
    const Json reply = Send("photo_node/claim_platinum_reward", {{"chapter_id", "chapter_1"}});
    ASSERT_FALSE(reply.Contains("error")) << reply.Dump();
    EXPECT_TRUE(reply["received_reward"].IsObject());
    EXPECT_EQ(reply["user"]["claimed_chapter_platinum_rewards"], Json(Json::Array{"chapter_1"}));
    EXPECT_EQ(Send("photo_node/claim_platinum_reward", {{"chapter_id", "chapter_1"}})["error"], 13009);
    EXPECT_EQ(LogIn()["user"]["claimed_chapter_platinum_rewards"].Size(), 1u);
}

TEST_F(SagaRules, TheBackEndAwardsTheLastNodeOfEachChapterUnlessToldOtherwise) {
    const Json list = m_client.BackEnd("/achievement/v2/list");
    std::vector<std::string> names;
    for (const Json& achievement : list["data"].Elements()) names.push_back(achievement["name"].StringOr());
    // The order is part of the check, since the next test asks for the second name by the id 2.
    EXPECT_EQ(names, (std::vector<std::string>{"SagaMapNode-sleepover_5", "SagaMapNode-1_10", "SagaMapNode-2_10",
                                               "SagaMapNode-3_10"}))
        << list.Dump();
}

TEST_F(SagaRules, ANodesAchievementIsTheirsOnlyOncePassed) {
    // Gives 0 when the reply carries no error code, so 0 stands for an award that was accepted.
    const auto award = [&](OutsideClient& client, Json::Object which) {
        return client.BackEnd("/achievement/v2/user/add", which)["error"]["code"].IntOr(0);
    };
    const auto earned = [&] { return m_client.BackEnd("/achievement/v2/user/list")["data"].Size(); };
    // A second account on the same server passes the whole chapter, which shows that the award can
    // be had and that the refusals below come from the first player's own record.
    OutsideClient other(m_server->ConnectionFile());
    other.SignUp();
    other.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
    for (int node = 1; node <= 10; ++node) {
        other.Game("POST", "admin/v1/debug_saga_node", {{"node_id", "1_" + std::to_string(node)}, {"grade", 0}});
    }
    ASSERT_EQ(award(other, {{"achievement_name", "SagaMapNode-1_10"}}), 0) << "the other player passed it";

    // The list numbers "SagaMapNode-1_10" 2.
    const struct {
        const char* forgery;
        Json::Object request;
        std::function<void()> before;
    } cases[] = {
        {"a node never reached", {{"achievement_name", "SagaMapNode-1_10"}}, [] {}},
        {"the same by its id", {{"achievement_id", 2}}, [] {}},
        {"a node only failed",
         {{"achievement_id", 2}},
         [&] {
             Pass(1, 9, {0});
             Grade("1_10", -1);
         }},
    };
    // The cases share one player and run in order. The two without any progress must come first,
    // and the last leaves nodes 1 to 9 passed and 1_10 failed, on which the final grade of 3
    // builds.
    for (const auto& each : cases) {
        each.before();
        EXPECT_EQ(award(m_client, each.request), 1000) << each.forgery;
        EXPECT_EQ(earned(), 0u) << each.forgery;
    }
    Grade("1_10", 3);
    EXPECT_EQ(award(m_client, {{"achievement_name", "SagaMapNode-1_10"}}), 0) << "passed at the lowest grade";
    EXPECT_EQ(earned(), 1u);
}

}  // namespace
