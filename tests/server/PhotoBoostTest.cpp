/*
 * Checks how a boost earned by a video is stored for a photo node, applied to its next photo and
 * paid for. A test asks for boosts through Send and then calls Start, which submits a photo of the
 * same two cats and props, so that replies can be compared. A waiting boost is consumed by the
 * next Start on its node. The order of requests and starts therefore decides whether a request is
 * charged, and whether a photo is boosted.
 */
#include "server/ServerTest.h"

namespace {

/// A new player at the first node, who has the two starting cats.
class PhotoBoost : public ServerTest {
protected:
    PhotoBoost() : m_login(LogIn()) {}

    Json Send(const std::string& method, const std::string& path, const Json::Object& arguments = {}) {
        return m_client.Game(method, "app/v1/" + path, arguments);
    }

    Json Start(std::string_view node) {
        const int first = m_login["cat_list"][0]["id"].AsInt(), second = m_login["cat_list"][1]["id"].AsInt();
        // The ids and props stand both in the lists and in the record, and the two have to agree.
        // Only the start is sent; its reply already carries the score and the boost.
        return Send("POST", "photo_node/submit",
                    {{"start", true},
                     {"photo_cats", Json::Array{first, second}},
                     {"photo_items", Json::Array{10011, 10021}},
                     {"reference_id", node},
                     {"photo_data", PhotoRecord({first, second}, {{1, 10011}, {2, 10021}})},
                     {"compressed", false},
                     {"data_version", 5}});
    }

    const Json m_login;
};

TEST_F(PhotoBoost, AWatchedVideoBoostsOnlyTheNodesNextPhoto) {
    // The unboosted photo comes first, as the baseline for the likes compared below.
    const Json plain = Start("1_1");
    ASSERT_FALSE(plain.Contains("error")) << plain.Dump();
    EXPECT_EQ(plain["ivi_boost"], Json(0));

    EXPECT_FALSE(Send("POST", "photo/boost", {{"node_id", "1_1"}}).Contains("error"));
    EXPECT_FALSE(Send("POST", "photo/boost", {{"node_id", "1_1"}}).Contains("error")) << "a second one waits as one";
    const Json boosted = Start("1_1");
    ASSERT_FALSE(boosted.Contains("error")) << boosted.Dump();
    EXPECT_EQ(boosted["ivi_boost"], Json(1));
    EXPECT_GT(boosted["ivi_multiplier"].AsFloat(), 0);
    EXPECT_GT(boosted["photo_score"]["likes"].AsInt(), plain["photo_score"]["likes"].AsInt());

    EXPECT_EQ(Start("1_1")["ivi_boost"], Json(0)) << "the boost is used up";
}

// A boost is paid for a video, and each spends one of the boost's videos: five in a row. One that waits already is
// not paid for again.
TEST_F(PhotoBoost, EachBoostSpendsOneOfItsVideos) {
    // Ten requests are accepted but only five are charged. Were the repeated request charged too,
    // the fifth charge would go at the start of the third round and its repeat would fail.
    for (int video = 0; video < 5; ++video) {
        ASSERT_FALSE(Send("POST", "photo/boost", {{"node_id", "1_1"}}).Contains("error")) << video;
        EXPECT_FALSE(Send("POST", "photo/boost", {{"node_id", "1_1"}}).Contains("error")) << video;
        ASSERT_EQ(Start("1_1")["ivi_boost"], Json(1)) << video;
    }
    // The last start has used up the waiting boost. With one still waiting, this request would be
    // accepted without a charge.
    EXPECT_EQ(Send("POST", "photo/boost", {{"node_id", "1_1"}})["error"], 9301);
}

TEST_F(PhotoBoost, ANodeThatIsMissingOrLockedIsRefused) {
    for (const char* node : {"no_such_node", "1_5", ""}) {
        EXPECT_TRUE(Send("POST", "photo/boost", {{"node_id", node}}).Contains("error")) << node;
    }
    // The refused requests must not leave a boost behind on a node that is open.
    EXPECT_EQ(Start("1_1")["ivi_boost"], Json(0));
}

}  // namespace
