/*
 * Keeps the shared connection and service manager in function-local statics, created on first use
 * and returned by reference so that callers can replace them as well as read them.
 */
#include "lib/backend/core/CoreObjectManager.h"

#include "engine/base/Statics.h"

namespace Ombrel::Solvane::CoreObjectManager {

std::shared_ptr<RequestManager::ARequestManager>& ServerConnection() {
    static Resettable<std::shared_ptr<RequestManager::ARequestManager>> connection;
    return *connection;
}

Handle<IOnlineServiceManager>& ServiceManager() {
    static Resettable<Handle<IOnlineServiceManager>> manager;
    return *manager;
}

}  // namespace Ombrel::Solvane::CoreObjectManager
