/*
 * Publishes the component through the game context and connects each new wrapper to the online
 * session's request manager. `OnCreate` has to run before the first `Add`, which throws otherwise.
 */
#include "game/gameserver/VOSKServiceManager.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/gameserver/OnlineServicesManager.h"

namespace VOSK::Online {

VELMORA_TYPE(VOSKServiceManager)

VOSKServiceManager& VOSKServiceManager::Current() {
    return *GameContext::Instance()->VOSKServiceManager;
}

void VOSKServiceManager::OnCreate() {
    GameContext::Instance()->VOSKServiceManager = this;
    Object().KeepAcrossScenes();
    m_requestManager = GameContext::Instance()->OnlineServicesManager->RequestManager();
}

VOSKOnlineService* VOSKServiceManager::Add(std::unique_ptr<VOSKOnlineService> service) {
    if (!m_requestManager) throw std::logic_error("The game server's client has no connection");
    service->Start(m_requestManager);
    // The vector owns the wrapper through a pointer, so the returned address stays valid when the
    // vector grows.
    return m_services.emplace_back(std::move(service)).get();
}

}  // namespace VOSK::Online
