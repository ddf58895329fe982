#pragma once

#include <functional>
#include <map>
#include <optional>

#include "engine/async/Routine.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "game/model/IMapProgress.h"
#include "game/model/INextMapNode.h"

namespace Balancing {
struct SagaMapNodeData;
struct ChapterData;
}  // namespace Balancing

/// The player's record of one saga node, as the server reports it. Grades are whole numbers: 0 is the top one, and a
/// negative grade means that the node was never passed.
class UserSagaMapNode {
public:
    /// Finds the score of one of the player's photos; none for a photo it does not know.
    using PhotoScores = std::function<std::optional<int>(int photoID)>;

    UserSagaMapNode(const Json::Object& data, bool suppressEvents, const PhotoScores& scores);

    /// Applies a node object from the server. A key it lacks leaves its field as it is.
    void AppendData(const Json::Object& data, bool suppressEvents, const PhotoScores& scores);
    /// An ordinary update can only turn a node completed; a forced one, from a full list, may also turn it back.
    void SetNodeCompleted(bool nodeComplete, bool forced, bool suppressEvents);
    /// The photo with the highest score, the lowest id on a tie. The grade is not touched: it is the server's.
    void FindBestSubmittedPhoto(const PhotoScores& scores);
    std::shared_ptr<const Balancing::SagaMapNodeData> GetCorrespondingSagaMapNodeData() const;

    /// Raised when a single-node update turns a record completed.
    static Event<std::shared_ptr<UserSagaMapNode>>& OnNodeCompletedForTheFirstTime();

    std::string NodeID;
    bool NodeCompleted = false;
    /// Kept in ascending order.
    std::vector<int> PhotoIDs;
    int BestSubmittedPhotoID = -1;
    int BestSubmittedPhotoGrade = -1;
    int BestSubmittedPhotoScore = -1;

    /// Set by its manager, so that the first-completion event can carry the record.
    std::weak_ptr<UserSagaMapNode> Self;
};

/// Orders records by chapter, and within one by their place in the saga.
struct UserSagaMapNodeChapterOrderSorter {
    /// Negative, zero or positive.
    static int Compare(const UserSagaMapNode& a, const UserSagaMapNode& b);
    bool operator()(const std::shared_ptr<UserSagaMapNode>& a, const std::shared_ptr<UserSagaMapNode>& b) const {
        return Compare(*a, *b) < 0;
    }
};

/// The player's progress through the saga map: the node records that the server sends, which nodes are unlocked, and
/// the pending sequences that the map screens play the next time they are shown. It is `GameContext`'s
/// `SagaMapManager`.
class SagaMapManager : public Component, public IMapProgress, public INextMapNode {
public:
    using NodeRow = std::shared_ptr<const Balancing::SagaMapNodeData>;
    using NodeRecord = std::shared_ptr<UserSagaMapNode>;

    static constexpr std::string_view PendingNodeCompleteKey = "vosk:photo_node:pending_node_complete_id";
    static constexpr std::string_view PendingNodeUnlockKey = "vosk:photo_node:pending_node_unlock_id";
    static constexpr std::string_view PendingChapterUnlockKey = "vosk:photo_node:pending_chapter_unlock_id";
    static constexpr std::string_view SelectedChapterKey = "vosk:photo_node:selected_chapter";
    static constexpr std::string_view NodeToFocusKey = "vosk:photo_node:node_to_focus_on";
    static constexpr std::string_view UnlockStoryPendingKey = "vosk:sagamap:unlock_story_pending";
    static constexpr std::string_view UnlockAnimationPendingKey = "vosk:sagamap:unlock_animation_pending";

    bool IsNodeUnlocked(const Balancing::SagaMapNodeData& row) const;
    /// False for an id that the table lacks.
    bool IsNodeUnlocked(std::string_view nodeID) const override;
    bool IsNodeAccessible(const Balancing::SagaMapNodeData& node, bool includeLocked) const override;
    std::optional<std::string> CurrentChapterID() const override;
    std::optional<int> BestSubmittedGrade(std::string_view nodeID) const override;
    bool IsNodeCompleted(std::string_view nodeID) const;
    NodeRecord GetNode(std::string_view nodeID) const;
    /// The furthest unlocked node of the main saga, or its first node; null only without any.
    NodeRow GetHighestPlayableNode() const;
    /// The furthest unlocked node of one arc, or its first; null for an arc without nodes.
    NodeRow GetHighestPlayableNodeForArc(int arcID) const;
    NodeRow GetHighestCompletedNode() const;
    /// In table order.
    std::vector<NodeRow> GetArcNodes(int arcID) const;
    int GetArcNodeCount(int arcID) const;
    int GetMaxedNodesInArc(int arcID) const;
    /// The gate of the first node of the arc that has one; 0 without.
    int GetRequiredMaxedNodesInArc(int arcID) const;
    void ClearNodeData();

    /// In the order in which they first arrived, until the social feed sorts them by chapter, in place.
    const std::vector<NodeRecord>& UserSagaMapNodes() const { return m_nodes; }
    std::vector<NodeRecord>& UserSagaMapNodes() { return m_nodes; }
    int HighestCompleteNodeOrder() const override { return m_highestCompleteNodeOrder; }
    const std::string& HighestCompleteNodeID() const { return m_highestCompleteNodeID; }

    /// The full list of the player's nodes, once the photo list is ready.
    Routine ApplyNodeList(Json::Array nodes);
    /// One node, from the reply that ends a photo's submission.
    void OnNodeSubmitted(const Json::Object& node);

    /// Tells the scores of the player's photos, so that each node's best one can be found, and whether the photo list
    /// has arrived. Without scores no best photo is looked for. The photo feed manager sets both when it wakes, and
    /// finds the best photos again when its list arrives.
    UserSagaMapNode::PhotoScores PhotoScore;
    std::function<bool()> PhotoListReady = [] { return true; };

    /// The record completed for the first time most recently.
    NodeRecord JustCompletedNode;
    /// The chapter and node that the player is working on. Anyone may set them.
    std::shared_ptr<const Balancing::ChapterData> CurrentChapter;
    NodeRow CurrentNode;
    /// Where the studio and the photo's score return to: the screen that started the node's photo.
    std::string PhotoTaskReturnTrigger = "GoToPhotoNodeSelect";

    Event<NodeRecord> OnNodeProgressChanged;
    Event<std::string> OnNodeUnlocked;
    Event<> OnAllNodeProgressChanged;

    NodeRow HighestPlayableNode() const override { return GetHighestPlayableNode(); }
    Event<NodeRecord>& NodeProgressEvent() override { return OnNodeProgressChanged; }
    Event<>& AllNodeProgressEvent() override { return OnAllNodeProgressChanged; }

    int ExecutionOrder() const override { return 3; }

private:
    void OnCreate() override;

    NodeRecord AddNode(const Json::Object& data, bool suppressEvents);
    void FindFirstIncompleteNode();
    /// The order id of the first row, in table order, that lies beyond the order id; -1 for none.
    static int FirstOrderAfter(int order);
    bool IsEventNodeUnlocked(const Balancing::SagaMapNodeData& row) const;
    /// The highest playable node of the row's own arc for an event node, of the main saga otherwise.
    NodeRow HighestPlayableFor(const Balancing::SagaMapNodeData& row) const;
    void NodeUnlocked(const Balancing::SagaMapNodeData& row);
    void CheckForUnlockedChapter(const Balancing::SagaMapNodeData& row);
    void OnFirstCompletion(const NodeRecord& node);

    std::vector<NodeRecord> m_nodes;
    std::map<std::string, NodeRecord, std::less<>> m_nodeLookup;
    int m_highestCompleteNodeOrder = -1;
    std::string m_highestCompleteNodeID;
    int m_firstIncompleteNodeOrder = -1;
    bool m_listApplied = false;
};
