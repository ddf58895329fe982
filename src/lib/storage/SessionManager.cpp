#include "lib/storage/SessionManager.h"

#include "lib/core/platform/Application.h"
#include "lib/storage/DefaultSave.h"

namespace Ombrel::Core {

constexpr std::string_view SessionCountKey = "param:sc";

SessionManager::SessionManager() {
    SetSessionCount(SessionCount() + 1);
    Application::ApplicationPaused().Subscribe(this, &SessionManager::OnApplicationPaused);
}

int SessionManager::SessionCount() const {
    return KVS::DefaultSave::Instance()->GetInt(SessionCountKey);
}

void SessionManager::SetSessionCount(int count) {
    KVS::DefaultSave::Instance()->SetInt(SessionCountKey, count);
}

void SessionManager::Dispose() {
    Application::ApplicationPaused().Unsubscribe(this);
}

void SessionManager::OnApplicationPaused(bool paused) {
    if (!paused) SetSessionCount(SessionCount() + 1);
}

}  // namespace Ombrel::Core
