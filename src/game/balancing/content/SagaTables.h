#pragma once

#include "game/balancing/table/BalancingTable.h"

// The saga map is a sequence of photo tasks, its nodes. An arc of nodes is shown to the player as a chapter. The main
// saga's arcs have ids of 0 or more, and those of chapter events negative ones.

enum class MapNodeType { Unknown = 0, Photo = 1 };

namespace Balancing {

struct SagaMapNodeData : BalancingDataBaseData {
    bool HasConversations() const { return !BeforeFlowConversationID.empty() || !AfterFlowConversationID.empty(); }

    /// Also the id of the node's photo task.
    std::string Id;
    MapNodeType NodeType = MapNodeType::Photo;
    /// The place in the whole saga; -1 in a chapter event.
    int OrderID = -1;
    int ArcID = -1;
    /// The node's number within its arc.
    int ArcNodeID = -1;
    std::string BeforeFlowConversationID;
    std::string AfterFlowConversationID;
    /// How many nodes of `RequiredMaxedNodesArc` must have the top grade before this one opens.
    int RequiredMaxedNodes = -1;
    int RequiredMaxedNodesArc = -1;
    std::string PhotoSpotID;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

struct ChapterData : BalancingDataBaseData {
    std::string ID;
    int SagaArcID = -1;
    std::string TitleStringKey;
    std::string SubtitleStringKey;
    std::string SpriteName;
    int HighlightPropID = -1;
    /// Earned with the top grade on every node.
    std::string PlatinumRewardID;
    /// Counts the main saga's chapters from 0; -1 for any other.
    int ChapterIndex = 0;

private:
    void Describe(Columns& columns) override;
    void Order(SortKey& key) const override;
};

}  // namespace Balancing

/// Event nodes come first, then the main saga in order.
class SagaMapNodeBalancingData : public BalancingTable<Balancing::SagaMapNodeData> {
public:
    using SagaMapNodeData = Balancing::SagaMapNodeData;
    using MapNodeType = ::MapNodeType;

    SagaMapNodeBalancingData();

    /// Logs a miss, unless the id is empty.
    RowPtr GetDataByName(std::string_view id) const;
    /// A node of the main saga. Logs a miss.
    RowPtr GetDataByOrderID(int orderID) const;

private:
    void Reindex() override;
    void Validate(Validation& check) const override;

    RowIndex<std::string, SagaMapNodeData> m_byName;
    RowIndex<int, SagaMapNodeData> m_byOrderID;
};

class ChapterBalancingData : public BalancingTable<Balancing::ChapterData> {
public:
    using ChapterData = Balancing::ChapterData;

    ChapterBalancingData();

    RowPtr GetChapter(std::string_view id) const;
    RowPtr GetChapter(int arcID) const;

private:
    void OnRowsChanged(const AnyRows& rows) override;
    void Validate(Validation& check) const override;
};
