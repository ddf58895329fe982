#include "lib/backend/core/identity/AuthServiceManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/scene/Scenes.h"
#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/identity/UserService.h"

namespace Ombrel::Solvane::AppIntegration {

VELMORA_TYPE(GUIDAuthHandler)
VELMORA_TYPE(AuthServiceManager)

std::string GUIDAuthHandler::AuthServiceName() const {
    return AuthType::Guid;
}

Task<std::string> GUIDAuthHandler::AuthenticateUser(bool) {
    co_return co_await RunOnWorker([] { return std::string("0"); });
}

void AuthServiceManager::Describe(Type<AuthServiceManager>& type) {
    type.Optional("authServiceHandlers", &AuthServiceManager::m_authServiceHandlers);
}

Handle<AuthServiceManager> AuthServiceManager::Instance() {
    static Resettable<Handle<AuthServiceManager>> s_authServiceManager;
    Handle<AuthServiceManager>& instance = *s_authServiceManager;
    if (!instance) instance = Scenes::FindComponent<AuthServiceManager>();
    if (!instance) instance = SceneObject::Create("Solvane Auth Service Manager")->AddComponent<AuthServiceManager>();
    return instance;
}

Handle<AuthServiceHandler> AuthServiceManager::GetAuthService(std::string_view serviceName) const {
    for (const auto& provider : m_authServiceHandlers) {
        if (provider && provider->AuthServiceName() == serviceName) return provider;
    }
    return nullptr;
}

void AuthServiceManager::OnAuthInvalidated(const std::string& authServiceName, const std::string& authToken) {
    AuthTokenInvalidated.Raise(authServiceName, authToken);
    auto* users = CoreObjectManager::GetService<Services::UserService>();
    if (!users || !users->CurrentUser()) return;
    const UserAuthService* login = users->CurrentUser()->PrimaryAuthService();
    if (login && login->Type == authServiceName) users->Logout();
}

void AuthServiceManager::OnFirstFrame() {
    for (const auto& provider : m_authServiceHandlers) {
        provider->AuthTokenInvalidated.Subscribe(
            this,
            [this, name = provider->AuthServiceName()](const std::string& token) { OnAuthInvalidated(name, token); });
    }
}

}  // namespace Ombrel::Solvane::AppIntegration
