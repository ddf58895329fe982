#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Balancing {
struct SagaMapNodeData;
}

/// How far the player has come on the saga map, as the map knows it. Its manager implements it, and is found in
/// `GameContext::SagaMapManager`.
class IMapProgress {
public:
    virtual ~IMapProgress() = default;

    /// False for an id that the table lacks.
    virtual bool IsNodeUnlocked(std::string_view nodeID) const = 0;
    /// Whether the node takes part in the game now: a node of the main saga, or of the chapter event that runs; and
    /// unlocked too, unless `includeLocked`.
    virtual bool IsNodeAccessible(const Balancing::SagaMapNodeData& node, bool includeLocked) const = 0;
    /// The id of the chapter that the map shows; none while it shows none.
    virtual std::optional<std::string> CurrentChapterID() const = 0;
    /// The best grade among the photos submitted at the node; none for a node that has no record.
    virtual std::optional<int> BestSubmittedGrade(std::string_view nodeID) const = 0;
    /// The highest order among the nodes that the player has completed; -1 before the first.
    virtual int HighestCompleteNodeOrder() const = 0;
};
