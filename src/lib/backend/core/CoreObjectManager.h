#pragma once

#include "lib/backend/core/OnlineService.h"

/// The back end, for code that has no reference to its manager. Everything here is empty until that has initialised.
namespace Ombrel::Solvane::CoreObjectManager {

std::shared_ptr<RequestManager::ARequestManager>& ServerConnection();
Handle<IOnlineServiceManager>& ServiceManager();

/// Null when there is no such service, or no manager.
template <class T>
T* GetService() {
    return ServiceManager() ? ServiceManager()->GetService<T>() : nullptr;
}

}  // namespace Ombrel::Solvane::CoreObjectManager
