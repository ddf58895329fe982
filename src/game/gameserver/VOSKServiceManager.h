#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "game/gameserver/VOSKOnlineService.h"

namespace VOSK::Online {

/// Makes each endpoint wrapper when it is first asked for, and hands out that one from then on.
class VOSKServiceManager : public Component {
public:
    /// The one in the game context. Throws when there is none.
    static VOSKServiceManager& Current();

    /// The first wrapper that is a `T`, which lives as long as this manager. Never null.
    template <class T>
    T* GetService() {
        for (const auto& service : m_services) {
            if (auto* match = dynamic_cast<T*>(service.get())) return match;
        }
        return static_cast<T*>(Add(std::make_unique<T>()));
    }

    /// After the online session, whose request manager it takes.
    int ExecutionOrder() const override { return -36; }

private:
    void OnCreate() override;
    VOSKOnlineService* Add(std::unique_ptr<VOSKOnlineService> service);

    std::vector<std::unique_ptr<VOSKOnlineService>> m_services;
    std::shared_ptr<VOSKRequestManager> m_requestManager;
};

/// The short way to a wrapper: `co_await GetService<VOSKCatService>()->RenameCat(id, name)`.
template <class T>
T* GetService() {
    return VOSKServiceManager::Current().GetService<T>();
}

}  // namespace VOSK::Online
