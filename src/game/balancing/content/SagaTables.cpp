/*
 * Loads the saga's nodes and its chapters, and checks how they hang together. The two are joined
 * by arc id: a chapter above arc 0 needs at least one node in that arc. A node shares its id with
 * a photo task, and the validation of each table demands the other's row. Nodes are found through
 * two indexes rebuilt by Reindex, while chapters are searched directly and numbered when their
 * rows change.
 */
#include "game/balancing/content/SagaTables.h"

#include "game/balancing/content/ConversationTables.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/presentation/FixedSpotData.h"
#include "game/balancing/table/LoggedMiss.h"
#include "game/balancing/table/Validation.h"

using namespace Balancing;

void SagaMapNodeData::Describe(Columns& columns) {
    columns.Text("id", Id)
        .Number("order_id", OrderID)
        .Enum("node_type", NodeType, MapNodeType::Unknown)
        .Text("before_flow_conversation_id", BeforeFlowConversationID)
        .Text("after_flow_conversation_id", AfterFlowConversationID)
        .Text("photospot_id", PhotoSpotID)
        .Number("arc_id", ArcID)
        .Number("arc_node_id", ArcNodeID)
        .Number("required_maxed_nodes", RequiredMaxedNodes)
        .Number("required_maxed_nodes_arc", RequiredMaxedNodesArc);
}

// Event nodes all have order id -1, so they sort ahead of the main saga and are told apart by
// their number within the arc.
void SagaMapNodeData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(OrderID).Ascending(ArcNodeID);
}

SagaMapNodeBalancingData::SagaMapNodeBalancingData() : BalancingTable({"saga_map_node", "SagaMapNode"}) {}

// An empty id returns before LoggingMiss, so asking for no node is not reported.
SagaMapNodeBalancingData::RowPtr SagaMapNodeBalancingData::GetDataByName(std::string_view id) const {
    return id.empty() ? nullptr : LoggingMiss(m_byName.Find(std::string(id)), "No data found for ID {0}", id);
}

// A negative id is turned away before the index is asked, because event nodes share -1 and the
// index could hand back one of them. It still counts as a miss.
SagaMapNodeBalancingData::RowPtr SagaMapNodeBalancingData::GetDataByOrderID(int orderID) const {
    return LoggingMiss(orderID >= 0 ? m_byOrderID.Find(orderID) : nullptr, "No data found for Order ID {0}", orderID);
}

void SagaMapNodeBalancingData::Reindex() {
    m_byName.Build(Data(), &SagaMapNodeData::Id);
    m_byOrderID.Build(Data(), &SagaMapNodeData::OrderID);
}

void SagaMapNodeBalancingData::Validate(Validation& check) const {
    const auto tasks = check.Keys<PhotoNodeBalancingData>(&PhotoNodeData::Id);
    const auto conversations = check.Keys<ConvoInPersonBalancingData>(&ConvoInPersonData::ConversationID);
    const auto spots = check.Keys<PhotoSpotBalancingData>(&PhotoSpotData::ID);
    // Null where the game's content is not at hand.
    const auto cameras = FixedCameraEditorData::Load();
    std::set<std::string> ids;
    std::set<int> orderIDs;
    for (const auto& node : check.Rows(*this)) {
        const auto row = check.Rules(node->Id);
        row.Require(ids.insert(node->Id).second, "[SagaMapNode {0} {1} {2}] A SagaMapNode with this id already exists");
        // The test for -1 comes first, so that value never enters the set and any number of event
        // nodes may share it. Every other order id must be unique.
        row.Require(node->OrderID == -1 || orderIDs.insert(node->OrderID).second,
                    "[SagaMapNode {0} {1} {2}] A SagaMapNode with the order_id({3}) already exists", node->OrderID);
        // Photo is the one type accepted, and a node of another type gets this message alone,
        // without a second one about its missing task.
        if (row.Require(node->NodeType == MapNodeType::Photo, "[SagaMapNode {0} {1} {2}] Unrecognised node_type({3})",
                        static_cast<int>(node->NodeType))) {
            row.Require(tasks.contains(node->Id), "[SagaMapNode {0} {1} {2}] Couldn't find matching PhotoNode");
        }
        for (const auto& conversation : {node->BeforeFlowConversationID, node->AfterFlowConversationID}) {
            row.Require(conversation.empty() || conversations.contains(conversation),
                        "[SagaMapNode {0} {1} {2}] Couldn't find matching ConvoInPerson({3})", conversation);
        }
        // A spot needs its row, for the furniture it shows, and its camera set-up.
        row.Require(node->PhotoSpotID.empty() ||
                        (spots.contains(node->PhotoSpotID) && (!cameras || cameras->HasCamera(node->PhotoSpotID))),
                    "[SagaMapNode {0} {1} {2}] Couldn't find matching Photo spot ID: ({3})", node->PhotoSpotID);
    }
}

void ChapterData::Describe(Columns& columns) {
    columns.Text("id", ID)
        .Number("saga_arc_id", SagaArcID)
        .Text("title_string_key", TitleStringKey)
        .Text("subtitle_string_key", SubtitleStringKey)
        .Text("sprite_name", SpriteName)
        .Number("highlight_prop_id", HighlightPropID)
        .Text("platinum_reward_id", PlatinumRewardID);
}

void ChapterData::Order(SortKey& key) const {
    key.Versions(*this).Ascending(SagaArcID).Collated(ID);
}

ChapterBalancingData::ChapterBalancingData() : BalancingTable({"chapter", "Chapter"}) {}

ChapterBalancingData::RowPtr ChapterBalancingData::GetChapter(std::string_view id) const {
    return FindFirst(&ChapterData::ID, id);
}

// Nothing here requires arc ids to be unique among chapters; if several share one, the first row
// is returned.
ChapterBalancingData::RowPtr ChapterBalancingData::GetChapter(int arcID) const {
    return FindFirst(&ChapterData::SagaArcID, arcID);
}

// Numbers the chapters in the order the rows arrive, so the index follows position and not the arc
// id: arcs -2, 1, 2 and 5 get -1, 0, 1 and 2. Arc 0 and below get -1 and use up no number. The
// cast relies on this table's rows all being ChapterData.
void ChapterBalancingData::OnRowsChanged(const AnyRows& rows) {
    int next = 0;
    for (const auto& row : rows) {
        auto& chapter = static_cast<ChapterData&>(*row);
        chapter.ChapterIndex = chapter.SagaArcID < 1 ? -1 : next++;
    }
    // The base class gets the rows last, so whatever it does with them already sees the chapter
    // numbers.
    BalancingTable::OnRowsChanged(rows);
}

void ChapterBalancingData::Validate(Validation& check) const {
    const auto arcs = check.Keys<SagaMapNodeBalancingData>(&SagaMapNodeData::ArcID);
    const auto items = check.Keys<ItemBalancingData>(&ItemData::ID);
    const auto rewards = check.Keys<RewardsBalancingData>(&RewardData::RewardID);
    // Rows are identified by their position here, not by id, and the index advances for each row
    // whether or not it passes.
    for (int index = 0; const auto& chapter : check.Rows(*this)) {
        const auto row = check.Rules(index++);
        // An arc or prop id of 0 or less is not looked up, which covers the default of -1 and the
        // negative arcs of chapter events.
        row.Require(chapter->SagaArcID <= 0 || arcs.contains(chapter->SagaArcID),
                    "[Chapter {0} {1} {2}] Saga arc ID not found: {3}", chapter->SagaArcID);
        row.Require(chapter->HighlightPropID <= 0 || items.contains(chapter->HighlightPropID),
                    "[Chapter {0} {1} {2}] Highlight prop ID not found: {3}", chapter->HighlightPropID);
        row.Require(chapter->PlatinumRewardID.empty() || rewards.contains(chapter->PlatinumRewardID),
                    "[Chapter {0} {1} {2}] Platinum Reward not found, ID: {3}", chapter->PlatinumRewardID);
    }
}
