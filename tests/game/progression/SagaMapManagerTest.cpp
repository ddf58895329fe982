/*
 * Sends server-shaped messages through the dispatcher and checks the saga records, unlocks, events
 * and stored keys that result. A full list replaces the records silently, while a single
 * submission updates one record and may raise events and leave keys for sequences still to be
 * played. Lower grades are better: 0 is the top, higher numbers are weaker passes and -1 is a
 * fail. The fixture loads the node table before it builds the manager, and collects the event
 * calls in two vectors that the tests compare.
 */
#include "engine/scene/SceneObject.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/BalancingTest.h"
#include "game/balancing/content/SagaTables.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/progression/SagaMapManager.h"
#include "lib/storage/PlayerProfile.h"

namespace {

using testing::ElementsAre;

/// Two arcs of the main saga, the second behind a gate of three top grades in the first, and a chapter event of four.
class SagaProgress : public BalancingTest {
protected:
    SagaProgress() {
        // Event rows carry -1 as both order and arc, and are listed as 4, 1, 2, 3, so only
        // arc_node_id can put them in sequence. The gate sits on b1 alone: it asks for three
        // topped nodes in arc 1.
        Load<SagaMapNodeBalancingData>(R"([
            {"id": "a1", "order_id": 0, "arc_id": 1, "arc_node_id": 1},
            {"id": "a2", "order_id": 1, "arc_id": 1, "arc_node_id": 2},
            {"id": "a3", "order_id": 2, "arc_id": 1, "arc_node_id": 3},
            {"id": "a4", "order_id": 3, "arc_id": 1, "arc_node_id": 4},
            {"id": "b1", "order_id": 4, "arc_id": 2, "arc_node_id": 1, "required_maxed_nodes": 3,
             "required_maxed_nodes_arc": 1},
            {"id": "b2", "order_id": 5, "arc_id": 2, "arc_node_id": 2},
            {"id": "e4", "order_id": -1, "arc_id": -1, "arc_node_id": 4},
            {"id": "e1", "order_id": -1, "arc_id": -1, "arc_node_id": 1},
            {"id": "e2", "order_id": -1, "arc_id": -1, "arc_node_id": 2},
            {"id": "e3", "order_id": -1, "arc_id": -1, "arc_node_id": 3}])");
        m_saga = Build("components: [SagaMapManager]")->GetComponent<SagaMapManager>();
        RunFrames();
        m_saga->OnNodeUnlocked.Subscribe(nullptr, [this](const std::string& id) { m_unlocked.push_back(id); });
        // This event is static, whereas OnNodeUnlocked belongs to the manager instance built
        // above.
        UserSagaMapNode::OnNodeCompletedForTheFirstTime().Subscribe(
            nullptr, [this](const SagaMapManager::NodeRecord& node) { m_firstCompleted.push_back(node->NodeID); });
    }

    static Json Node(std::string_view id, int grade, Json::Array photos = {}) {
        return Json::Object{{"node_id", id}, {"highest_grade", grade}, {"node_photos", std::move(photos)}};
    }

    // A list is taken up during a frame and not on receipt, since it may have to wait for the
    // photos; hence the frames run here.
    void List(Json::Array nodes) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(
            Json::Object{{"saga_node_list", std::move(nodes)}});
        RunFrames();
    }

    // No frame is run: a submission takes effect while the message is handled, and the tests read
    // the outcome straight away.
    void Submit(std::string_view id, int grade, Json::Array photos = {}) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(
            Json::Object{{"photo_node_submitted", Node(id, grade, std::move(photos))}});
    }

    bool Unlocked(std::string_view id) const { return m_saga->IsNodeUnlocked(id); }
    // The result is dereferenced unchecked, so some node of the main saga must be playable.
    std::string Playable() const { return m_saga->GetHighestPlayableNode()->Id; }

    Handle<SagaMapManager> m_saga;
    std::vector<std::string> m_unlocked;
    std::vector<std::string> m_firstCompleted;
};

TEST_F(SagaProgress, ANewPlayerStandsAtTheFirstNodeOfTheMainSaga) {
    List({});
    // With nothing completed the order is -1, the same number the event rows carry, yet the
    // playable node must still be a1.
    EXPECT_EQ(m_saga->HighestCompleteNodeOrder(), -1);
    EXPECT_TRUE(Unlocked("a1"));
    EXPECT_FALSE(Unlocked("a2"));
    EXPECT_FALSE(Unlocked("b2"));
    EXPECT_EQ(Playable(), "a1") << "the event's rows sort first, and are not on the main road";
    EXPECT_EQ(m_saga->GetHighestCompletedNode(), nullptr);
}

TEST_F(SagaProgress, ANodeTakesPartWhenItIsOfTheMainSagaOrOfAChapterEventOnTheMap) {
    List({});
    const auto& nodes = BalancingManager::Get<SagaMapNodeBalancingData>();
    // The second argument says whether a locked node may pass. After an empty list a2 is locked,
    // so true accepts it and false refuses it; e1 is refused even with true.
    EXPECT_TRUE(m_saga->IsNodeAccessible(*nodes.GetDataByName("a2"), true));
    EXPECT_FALSE(m_saga->IsNodeAccessible(*nodes.GetDataByName("a2"), false)) << "nobody has unlocked it";
    EXPECT_FALSE(m_saga->IsNodeAccessible(*nodes.GetDataByName("e1"), true)) << "no chapter event is scheduled";
}

TEST_F(SagaProgress, AGateOfThreeCountsOnlyTopGrades) {
    // Only a1 and a2 hold grade 0, so the count is 2 of the 3 required. All four are passed, which
    // makes a4 the furthest playable node while b1 stays shut.
    List({Node("a1", 0), Node("a2", 0), Node("a3", 1), Node("a4", 2)});
    EXPECT_EQ(m_saga->GetMaxedNodesInArc(1), 2);
    EXPECT_EQ(m_saga->GetRequiredMaxedNodesInArc(2), 3);
    EXPECT_FALSE(Unlocked("b1"));
    EXPECT_EQ(Playable(), "a4");

    Submit("a4", 1);
    EXPECT_FALSE(Unlocked("b1")) << "a better grade that is not the top one";
    EXPECT_TRUE(m_unlocked.empty());
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeUnlockKey), "");

    // Going from 1 to 0 makes a3 the third topped node, and b1 opens within this call. Its
    // successor b2 stays locked because b1 itself has not been passed.
    Submit("a3", 0);
    EXPECT_TRUE(Unlocked("b1"));
    EXPECT_FALSE(Unlocked("b2"));
    EXPECT_THAT(m_unlocked, ElementsAre("b1"));
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeUnlockKey), "b1");
}

TEST_F(SagaProgress, AnEventNodeWantsEveryEarlierNodeOfItsArc) {
    // The gap is deliberate: e3 has a pass but e2 has no record, so e4 stays shut although the
    // node directly before it is done.
    List({Node("e1", 0), Node("e3", 1)});
    EXPECT_TRUE(Unlocked("e2"));
    EXPECT_FALSE(Unlocked("e4")) << "no record of the second node";
    EXPECT_EQ(m_saga->GetHighestPlayableNodeForArc(-1)->Id, "e2");

    // Grade 2 is enough here, because the arc asks for passes and not for top grades.
    Submit("e2", 2);
    EXPECT_TRUE(Unlocked("e4"));
    EXPECT_THAT(m_unlocked, ElementsAre("e4"));
    EXPECT_EQ(Playable(), "a1") << "the main road does not move";
}

TEST_F(SagaProgress, AFirstSubmissionLeavesTheSequencesToPlay) {
    List({});
    m_saga->CurrentNode = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName("a1");
    // A failed try still creates a record, which is what sets the pending completion key. It is no
    // completion, so no first-time event fires and a2 stays locked.
    Submit("a1", -1);
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeCompleteKey), "a1")
        << "a new record, though it failed";
    EXPECT_TRUE(m_firstCompleted.empty());
    EXPECT_FALSE(Unlocked("a2"));

    // Clearing the key by hand shows that the next submission does not write it again.
    PlayerProfile::SetString(SagaMapManager::PendingNodeCompleteKey, "");
    // Moving from -1 to 2 is the first pass: it raises the event, stores the story key and opens
    // a2. Since a2 is also in arc 1, the chapter key stays at 0.
    Submit("a1", 2);
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeCompleteKey), "") << "the record is known now";
    EXPECT_THAT(m_firstCompleted, ElementsAre("a1"));
    EXPECT_EQ(m_saga->JustCompletedNode->NodeID, "a1");
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::UnlockStoryPendingKey), "a1");
    EXPECT_EQ(PlayerProfile::GetString(SagaMapManager::PendingNodeUnlockKey), "a2");
    EXPECT_EQ(PlayerProfile::GetInt(SagaMapManager::PendingChapterUnlockKey), 0) << "the same chapter";

    Submit("a1", 0);
    EXPECT_THAT(m_firstCompleted, ElementsAre("a1")) << "only the first time";
}

TEST_F(SagaProgress, PassingTheLastNodeOfTheCurrentChapterOpensTheNext) {
    List({Node("a1", 0), Node("a2", 0), Node("a3", 0)});
    m_saga->CurrentNode = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName("a4");
    // Grade 3 is the weakest pass used here, yet it suffices: a1 to a3 already meet the gate of
    // three, so passing a4 opens b1 and stores its arc, 2, as the pending chapter.
    Submit("a4", 3);
    EXPECT_EQ(PlayerProfile::GetInt(SagaMapManager::PendingChapterUnlockKey), 2);
    EXPECT_EQ(Playable(), "b1");
}

TEST_F(SagaProgress, AFullListReplacesTheRecordsWithoutEventsOrKeys) {
    List({Node("a1", 0), Node("a2", 1)});
    EXPECT_TRUE(m_saga->IsNodeCompleted("a2"));
    List({Node("a1", 0), Node("a2", -1)});
    EXPECT_FALSE(m_saga->IsNodeCompleted("a2")) << "a full list may take a completion back";
    EXPECT_EQ(m_saga->HighestCompleteNodeID(), "a1");
    EXPECT_TRUE(m_firstCompleted.empty());
    EXPECT_TRUE(m_unlocked.empty());
    // HasKey tells a key that was never written from one holding an empty string; GetString gives
    // an empty string for both.
    EXPECT_FALSE(PlayerProfile::HasKey(SagaMapManager::PendingNodeCompleteKey));
    EXPECT_FALSE(PlayerProfile::HasKey(SagaMapManager::UnlockStoryPendingKey));

    // The last main node is passed too. With nothing after it, the playable node stays at b2 and
    // does not become null.
    List({Node("a1", 0), Node("a2", 0), Node("a3", 0), Node("a4", 0), Node("b1", 0), Node("b2", 3)});
    for (const auto* id : {"a1", "a4", "b1", "b2"}) EXPECT_TRUE(Unlocked(id)) << id;
    EXPECT_EQ(Playable(), "b2");
}

TEST_F(SagaProgress, TheListWaitsForThePhotosAndTheBestPhotoIsTheLowestIdOnATie) {
    bool ready = false;
    m_saga->PhotoListReady = [&] { return ready; };
    // Photo 9 has no score, photo 3 scores 50 and any other scores 80, so 5 and 7 tie for best.
    m_saga->PhotoScore = [](int id) { return id == 9 ? std::optional<int>() : std::optional<int>(id == 3 ? 50 : 80); };
    List({Node("a1", 1, {7, 5, 3})});
    EXPECT_TRUE(m_saga->UserSagaMapNodes().empty());

    ready = true;
    // The list held back earlier is applied by these frames without being sent again.
    RunFrames();
    const auto node = m_saga->GetNode("a1");
    ASSERT_TRUE(node);
    // The IDs arrive as 7, 5, 3 and are kept in ascending order, so on the tie at 80 the lower ID,
    // 5, wins.
    EXPECT_THAT(node->PhotoIDs, ElementsAre(3, 5, 7));
    EXPECT_EQ(node->BestSubmittedPhotoID, 5);
    EXPECT_EQ(node->BestSubmittedPhotoScore, 80);

    // The submission's photos replace the earlier ones, or 5 would still win with 80. Photo 9 is
    // logged once and passed over, leaving 3 as the best. The handle fetched before this call
    // shows the change, so the record is updated in place.
    Submit("a1", 1, {3, 9});
    EXPECT_EQ(Logged("Couldn't find photo with ID: 9"), 1);
    EXPECT_EQ(node->BestSubmittedPhotoID, 3);
}

}  // namespace
