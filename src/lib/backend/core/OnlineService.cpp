/*
 * Gives back-end services their common plumbing for building paths, posting requests and asking
 * about the player. `Start` must come before the first post, and without a user service nobody
 * counts as signed in.
 */
#include "lib/backend/core/OnlineService.h"

#include "lib/backend/core/SolvaneRequestManager.h"
#include "lib/backend/core/identity/UserService.h"

namespace Ombrel::Solvane {

void OnlineService::Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
                          IOnlineServiceManager& serviceManager) {
    m_requestManager = std::move(requestManager);
    // Looked up only here, so a user service added to the registry later is not picked up.
    m_userService = serviceManager.GetService<Services::UserService>();
}

std::string OnlineService::GetServiceURL(std::string_view subPart) const {
    if (ServiceURLName().empty()) return std::string(subPart);
    return Format("/{0}/{1}/{2}", ServiceURLName(), ServiceVersionString(), subPart);
}

// This is not a coroutine, so the exception leaves the call itself; through `PostForSuccess` it
// lands in the task.
Task<Response> OnlineService::Post(std::string_view subPart, Json::Object arguments, Options options) {
    if (!m_requestManager) throw std::logic_error("A back-end service was used before it was started");
    return m_requestManager->PostAsync({GetServiceURL(subPart), options, std::move(arguments)});
}

Task<bool> OnlineService::PostForSuccess(std::string subPart, Json::Object arguments) {
    const Response response = co_await Post(subPart, std::move(arguments));
    co_return response->IsSuccessful();
}

bool OnlineService::IsSignedIn() const {
    return m_userService && m_userService->IsCurrentUserAuthenticated();
}

// Needs only a current user, whereas `IsSignedIn` also requires that user to be authenticated.
std::int64_t OnlineService::CurrentUserID() const {
    if (!m_userService || !m_userService->CurrentUser()) throw NotAuthenticated();
    return m_userService->CurrentUser()->SolvaneID;
}

}  // namespace Ombrel::Solvane
