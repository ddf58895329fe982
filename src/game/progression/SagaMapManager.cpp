#include "game/progression/SagaMapManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"

VELMORA_TYPE(SagaMapManager)

void SagaMapManager::OnCreate() {
    GameContext::Instance()->SagaMapManager = this;
}

bool SagaMapManager::IsNodeUnlocked(std::string_view nodeID) const {
    const auto first = BalancingManager::Get<SagaMapNodeBalancingData>().FindFirst(
        [](const Balancing::SagaMapNodeData& node) { return node.OrderID >= 0; });
    return first && first->Id == nodeID;
}

std::shared_ptr<const Balancing::SagaMapNodeData> SagaMapManager::GetHighestPlayableNode() const {
    std::shared_ptr<const Balancing::SagaMapNodeData> highest;
    for (const auto& node : BalancingManager::Get<SagaMapNodeBalancingData>().Data()) {
        if (node->OrderID >= 0 && IsNodeUnlocked(node->Id)) highest = node;
    }
    return highest;
}
