/*
 * Keeps the player's node records in step with the server and works out from them which nodes are
 * open. A full list rebuilds the records without first-completion events; a single submitted node
 * is merged in, and the highest playable node before and after it is compared to find a newly
 * opened one. Main saga progress comes down to the highest completed order id and the next one
 * after it, while event nodes, whose order ids are negative, are checked against the nodes before
 * them in their arc. Sequences to be shown later are left in PlayerProfile under pending keys.
 */
#include "game/progression/SagaMapManager.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/model/IEventSchedule.h"
#include "lib/storage/PlayerProfile.h"

VELMORA_TYPE(SagaMapManager)

using Balancing::SagaMapNodeData;

namespace {

// One event shared by all records, so a single subscription hears of each of them.
Resettable<Event<std::shared_ptr<UserSagaMapNode>>> s_onNodeCompletedForTheFirstTime;

const SagaMapNodeBalancingData& Table() {
    return BalancingManager::Get<SagaMapNodeBalancingData>();
}

/// By place in the arc.
std::vector<SagaMapManager::NodeRow> ByArcNode(std::vector<SagaMapManager::NodeRow> rows) {
    // Stable, so rows with the same ArcNodeID keep their table order.
    std::ranges::stable_sort(rows, {}, &SagaMapNodeData::ArcNodeID);
    return rows;
}

}  // namespace

UserSagaMapNode::UserSagaMapNode(const Json::Object& data, bool suppressEvents, const PhotoScores& scores)
    : NodeID(data["node_id"].StringOr()) {
    AppendData(data, suppressEvents, scores);
}

void UserSagaMapNode::AppendData(const Json::Object& data, bool suppressEvents, const PhotoScores& scores) {
    if (const Json* grade = data.Find("highest_grade"); grade && grade->IsNumber()) {
        // suppressEvents is passed as the forced flag: a full list may set the state either way
        // and stays silent. The event of an ordinary update is raised inside this call, so its
        // listeners still see the previous grade and photos.
        SetNodeCompleted(grade->AsInt() >= 0, suppressEvents, false);
        BestSubmittedPhotoGrade = grade->AsInt();
    }
    if (const Json* photos = data.Find("node_photos"); photos && photos->IsArray()) {
        // The list sent replaces the old one as a whole; an entry that is no integer becomes -1.
        PhotoIDs.clear();
        for (const Json& photo : photos->AsArray()) PhotoIDs.push_back(photo.IntOr(-1));
    }
    FindBestSubmittedPhoto(scores);
}

void UserSagaMapNode::SetNodeCompleted(bool nodeComplete, bool forced, bool suppressEvents) {
    const bool wasCompleted = NodeCompleted;
    if (!wasCompleted || forced) NodeCompleted = nodeComplete;
    // Only the step from not completed to completed raises the event. Self is empty while the
    // constructor runs, so a record under construction raises none.
    if (!wasCompleted && nodeComplete && !forced && !suppressEvents) {
        if (const auto self = Self.lock()) OnNodeCompletedForTheFirstTime().Raise(self);
    }
}

void UserSagaMapNode::FindBestSubmittedPhoto(const PhotoScores& scores) {
    BestSubmittedPhotoID = -1;
    BestSubmittedPhotoScore = -1;
    // The ascending order together with the strict comparison below settles ties: with photos 7
    // and 3 both at 80 points, 3 is met first and 7 does not replace it.
    std::ranges::sort(PhotoIDs);
    if (!scores) return;
    for (const int id : PhotoIDs) {
        const std::optional<int> score = scores(id);
        if (!score) {
            Log::Error(LogID::PHOTO, "Couldn't find photo with ID: {0}", id);
            continue;
        }
        // The best score starts at -1, so a photo with 0 points can still be the best.
        if (*score > BestSubmittedPhotoScore) {
            BestSubmittedPhotoID = id;
            BestSubmittedPhotoScore = *score;
        }
    }
}

std::shared_ptr<const SagaMapNodeData> UserSagaMapNode::GetCorrespondingSagaMapNodeData() const {
    return Table().GetDataByName(NodeID);
}

Event<std::shared_ptr<UserSagaMapNode>>& UserSagaMapNode::OnNodeCompletedForTheFirstTime() {
    return *s_onNodeCompletedForTheFirstTime;
}

int UserSagaMapNodeChapterOrderSorter::Compare(const UserSagaMapNode& a, const UserSagaMapNode& b) {
    const auto first = a.GetCorrespondingSagaMapNodeData();
    const auto second = b.GetCorrespondingSagaMapNodeData();
    // A record whose id the table lacks sorts first: with only the first row missing this gives 0
    // - 1 = -1, with both missing 0.
    if (!first || !second) return static_cast<int>(!!first) - static_cast<int>(!!second);
    return first->ArcID != second->ArcID ? first->ArcID - second->ArcID : first->OrderID - second->OrderID;
}

void SagaMapManager::OnCreate() {
    GameContext::Instance()->SagaMapManager = this;
    auto* messages = VOSK::Online::MessageDispatcher::Instance();
    messages->AddMessageObjectHandler("saga_node_list", this, [this](const Json& nodes) {
        // The routine takes the array by value, so it has its own copy while it waits for the
        // photo list.
        if (nodes.IsArray()) StartRoutine(ApplyNodeList(nodes.AsArray()));
    });
    messages->AddMessageHandler("photo_node_submitted", this, &SagaMapManager::OnNodeSubmitted);
    UserSagaMapNode::OnNodeCompletedForTheFirstTime().Subscribe(this, &SagaMapManager::OnFirstCompletion);
}

bool SagaMapManager::IsNodeCompleted(std::string_view nodeID) const {
    const auto node = GetNode(nodeID);
    return node && node->NodeCompleted;
}

SagaMapManager::NodeRecord SagaMapManager::GetNode(std::string_view nodeID) const {
    const auto found = m_nodeLookup.find(nodeID);
    return found == m_nodeLookup.end() ? nullptr : found->second;
}

bool SagaMapManager::IsNodeUnlocked(std::string_view nodeID) const {
    const auto row = Table().GetDataByName(nodeID);
    return row && IsNodeUnlocked(*row);
}

bool SagaMapManager::IsNodeAccessible(const SagaMapNodeData& node, bool includeLocked) const {
    // Goes through the id, so a row that the table does not hold counts as locked.
    if (!includeLocked && !IsNodeUnlocked(node.Id)) return false;
    if (node.ArcID >= 0) return true;
    // A chapter event's node takes part only while that event runs.
    const auto schedule = AsInterface<IEventSchedule>(GameContext::Instance()->ScheduledEventManager);
    const auto event = schedule ? schedule->MapEventID() : std::nullopt;
    if (!event) return false;
    const auto chapter = BalancingManager::Get<ChapterBalancingData>().GetChapter(*event);
    return chapter && chapter->SagaArcID == node.ArcID;
}

std::optional<std::string> SagaMapManager::CurrentChapterID() const {
    return CurrentChapter ? std::optional(CurrentChapter->ID) : std::nullopt;
}

std::optional<int> SagaMapManager::BestSubmittedGrade(std::string_view nodeID) const {
    const auto record = GetNode(nodeID);
    // No value means no record at all; a record that was never passed gives its negative grade.
    return record ? std::optional(record->BestSubmittedPhotoGrade) : std::nullopt;
}

bool SagaMapManager::IsNodeUnlocked(const SagaMapNodeData& row) const {
    if (row.OrderID < 0) return IsEventNodeUnlocked(row);
    // Until the first list has come, the player stands where a new one does.
    const int next = m_listApplied ? m_firstIncompleteNodeOrder : FirstOrderAfter(-1);
    // No node lies beyond the furthest one passed.
    if (next < 0) return true;
    if (row.OrderID != next) return row.OrderID < next;
    return row.RequiredMaxedNodes < 1 || GetMaxedNodesInArc(row.RequiredMaxedNodesArc) >= row.RequiredMaxedNodes;
}

bool SagaMapManager::IsEventNodeUnlocked(const SagaMapNodeData& row) const {
    // The gate is checked first, and applies wherever the node stands in its arc.
    if (row.RequiredMaxedNodes >= 1 && GetMaxedNodesInArc(row.RequiredMaxedNodesArc) < row.RequiredMaxedNodes) {
        return false;
    }
    for (const auto& before : ByArcNode(GetArcNodes(row.ArcID))) {
        // The walk is in arc order, so reaching the node's own place means that all before it are
        // completed. Nodes that share a place do not hold each other up.
        if (before->ArcNodeID >= row.ArcNodeID) return true;
        if (!IsNodeCompleted(before->Id)) return false;
    }
    return true;
}

SagaMapManager::NodeRow SagaMapManager::GetHighestPlayableNode() const {
    // Only the main saga: a chapter event's nodes, whose order ids are negative, are not on its road.
    const auto& rows = Table().Data();
    // Walks the table from its end, so the result is the furthest node only while main saga rows
    // stand in ascending order. FirstOrderAfter relies on the same order.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if ((*row)->OrderID >= 0 && IsNodeUnlocked(**row)) return *row;
    }
    return Table().FindFirst([](const SagaMapNodeData& node) { return node.OrderID >= 0; });
}

SagaMapManager::NodeRow SagaMapManager::GetHighestPlayableNodeForArc(int arcID) const {
    const auto rows = ByArcNode(GetArcNodes(arcID));
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (IsNodeUnlocked(**row)) return *row;
    }
    return rows.empty() ? nullptr : rows.front();
}

SagaMapManager::NodeRow SagaMapManager::GetHighestCompletedNode() const {
    return m_highestCompleteNodeID.empty() ? nullptr : Table().GetDataByName(m_highestCompleteNodeID);
}

std::vector<SagaMapManager::NodeRow> SagaMapManager::GetArcNodes(int arcID) const {
    std::vector<NodeRow> rows;
    for (const auto& row : Table().Data()) {
        if (row->ArcID == arcID) rows.push_back(row);
    }
    return rows;
}

int SagaMapManager::GetArcNodeCount(int arcID) const {
    return static_cast<int>(std::ranges::count(Table().Data(), arcID, &SagaMapNodeData::ArcID));
}

int SagaMapManager::GetMaxedNodesInArc(int arcID) const {
    return static_cast<int>(std::ranges::count_if(m_nodes, [&](const NodeRecord& node) {
        const auto row = Table().GetDataByName(node->NodeID);
        // Only the top grade, 0, counts as maxed. Records whose id has no row belong to no arc and
        // are left out.
        return row && row->ArcID == arcID && node->BestSubmittedPhotoGrade == 0;
    }));
}

int SagaMapManager::GetRequiredMaxedNodesInArc(int arcID) const {
    const auto gate =
        Table().FindFirst([&](const SagaMapNodeData& row) { return row.ArcID == arcID && row.RequiredMaxedNodes > 0; });
    return gate ? gate->RequiredMaxedNodes : 0;
}

// Leaves the next open order id as it was, so FindFirstIncompleteNode has to run once the records
// are filled again.
void SagaMapManager::ClearNodeData() {
    m_nodes.clear();
    m_nodeLookup.clear();
    m_highestCompleteNodeOrder = -1;
    m_highestCompleteNodeID.clear();
}

SagaMapManager::NodeRecord SagaMapManager::AddNode(const Json::Object& data, bool suppressEvents) {
    const std::string id = data.At("node_id").StringOr();
    NodeRecord node = GetNode(id);
    if (node) {
        node->AppendData(data, suppressEvents, PhotoScore);
    } else {
        // Built before it is entered, so the first-completion event comes when the record is already known.
        node = std::make_shared<UserSagaMapNode>(Json::Object{{"node_id", id}}, suppressEvents, nullptr);
        // Set before the data is applied: without it SetNodeCompleted could not lock the record
        // and the event would be lost.
        node->Self = node;
        m_nodes.push_back(node);
        m_nodeLookup[id] = node;
        node->AppendData(data, suppressEvents, PhotoScore);
    }
    const auto row = Table().GetDataByName(id);
    // Event nodes cannot pass this test, since their negative order ids do not exceed the starting
    // value of -1. The mark only rises here; ClearNodeData is what resets it.
    if (row && node->NodeCompleted && row->OrderID > m_highestCompleteNodeOrder) {
        m_highestCompleteNodeOrder = row->OrderID;
        m_highestCompleteNodeID = id;
    }
    return node;
}

int SagaMapManager::FirstOrderAfter(int order) {
    const auto next = Table().FindFirst([&](const SagaMapNodeData& row) { return row.OrderID > order; });
    return next ? next->OrderID : -1;
}

void SagaMapManager::FindFirstIncompleteNode() {
    // Counts from the furthest completed node and not from the first gap: with orders 0 and 5
    // completed, the result is 6 even if 1 to 4 are not.
    m_firstIncompleteNodeOrder = FirstOrderAfter(m_highestCompleteNodeOrder);
    m_listApplied = true;
}

Routine SagaMapManager::ApplyNodeList(Json::Array nodes) {
    // AddNode looks for each node's best photo, which needs the scores. An empty PhotoListReady
    // counts as ready.
    co_await WaitUntil([this] { return !PhotoListReady || PhotoListReady(); });
    // The records are built anew, so a NodeRecord held from before the list no longer follows the
    // player's progress.
    ClearNodeData();
    for (const Json& node : nodes) {
        if (node.IsObject() && node.AsObject().Contains("node_id")) AddNode(node.AsObject(), true);
    }
    FindFirstIncompleteNode();
    // A list reports old progress, so no completion is left standing as the latest one.
    JustCompletedNode = nullptr;
    OnAllNodeProgressChanged.Raise();
}

SagaMapManager::NodeRow SagaMapManager::HighestPlayableFor(const SagaMapNodeData& row) const {
    return row.ArcID < 0 ? GetHighestPlayableNodeForArc(row.ArcID) : GetHighestPlayableNode();
}

void SagaMapManager::OnNodeSubmitted(const Json::Object& data) {
    const std::string id = data["node_id"].StringOr();
    const auto row = Table().GetDataByName(id);
    if (!row) return;

    // Must be taken before AddNode changes the records. Completing order 5 moves the highest
    // playable node from 5 to 6; if 6 is gated it stays at 5 and nothing is announced until a
    // later submission meets the gate.
    const auto before = HighestPlayableFor(*row);
    // Also asked before AddNode, after which the record exists in either case.
    const bool known = GetNode(id) != nullptr;
    const NodeRecord node = AddNode(data, false);
    FindFirstIncompleteNode();
    const auto after = HighestPlayableFor(*row);
    // A first completion has already set JustCompletedNode inside AddNode, which
    // CheckForUnlockedChapter reads from here.
    if (after && (!before || before->Id != after->Id)) NodeUnlocked(*after);
    OnNodeProgressChanged.Raise(node);
    // Only the first record of a node leaves a pending completion; a repeated submission does not.
    if (!known) {
        PlayerProfile::SetString(PendingNodeCompleteKey, id);
        PlayerProfile::Save();
    }
}

void SagaMapManager::NodeUnlocked(const SagaMapNodeData& row) {
    OnNodeUnlocked.Raise(row.Id);
    PlayerProfile::SetString(PendingNodeUnlockKey, row.Id);
    CheckForUnlockedChapter(row);
    PlayerProfile::Save();
}

void SagaMapManager::CheckForUnlockedChapter(const SagaMapNodeData& row) {
    // A chapter counts as opened only when the node just completed is the one being worked on and
    // the new node lies in another arc: from arc 1 to a node in arc 2, the value stored is 2.
    if (JustCompletedNode && CurrentNode && JustCompletedNode->NodeID == CurrentNode->Id &&
        row.ArcID != CurrentNode->ArcID) {
        PlayerProfile::SetInt(PendingChapterUnlockKey, row.ArcID);
    }
}

void SagaMapManager::OnFirstCompletion(const NodeRecord& node) {
    JustCompletedNode = node;
    // Read by the map screen, which tells the node's closing conversation and then deletes the
    // key.
    PlayerProfile::SetString(UnlockStoryPendingKey, node->NodeID);
    PlayerProfile::Save();
}
