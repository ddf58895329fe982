/*
 * Fetches the back end's achievement list once, then awards from it as saga map nodes are
 * completed for the first time. The fetch runs beside the game, and the node handler looks in the
 * fetched map before it calls the service.
 */
#include "game/progression/AchievementManager.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "game/app/GameContext.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/progression/SagaMapManager.h"

VELMORA_TYPE(AchievementManager)

using Ombrel::Solvane::Services::AchievementService;

void AchievementManager::OnCreate() {
    GameContext::Instance()->AchievementManager = this;
    // The event is static and can outlive this component, so OnDestroy has to take the
    // subscription back.
    UserSagaMapNode::OnNodeCompletedForTheFirstTime().Subscribe(this,
                                                                &AchievementManager::OnNodeCompletedForTheFirstTime);
    // Not waited for: a node passed before the list has come earns nothing.
    [[maybe_unused]] const auto loading = InitialiseAchievements();
}

void AchievementManager::OnDestroy() {
    UserSagaMapNode::OnNodeCompletedForTheFirstTime().Unsubscribe(this);
}

Task<> AchievementManager::InitialiseAchievements() {
    co_await WaitUntil([] {
        const auto& online = GameContext::Instance()->OnlineServicesManager;
        return online && online->Ready();
    });
    auto* service = GameContext::Instance()->OnlineServicesManager->GetSolvaneService<AchievementService>();
    if (!service) co_return;
    // Made before the request is awaited, so the map is empty meanwhile, which the handler treats
    // like no map.
    m_achievements.emplace();
    for (Achievement& achievement : co_await service->GetAllAchievements()) {
        // Copied first, because the achievement is moved from in the same call that needs its name
        // as the key.
        std::string name = achievement.Name;
        m_achievements->insert_or_assign(std::move(name), std::move(achievement));
    }
}

void AchievementManager::OnNodeCompletedForTheFirstTime(const std::shared_ptr<UserSagaMapNode>& node) {
    if (!m_achievements || m_achievements->empty()) return;
    const std::string name = AchievementName(node->NodeID);
    if (!m_achievements->contains(name)) return;
    auto* service = GameContext::Instance()->OnlineServicesManager->GetSolvaneService<AchievementService>();
    // Not waited for: the service skips a name the player has already.
    if (service) [[maybe_unused]]
        const auto award = service->AwardAchievementByName(name);
}
