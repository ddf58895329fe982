/*
 * Caches players' published texts by ID, one cache for each service object. Texts enter through
 * Remember: Publish calls it once the server has accepted the player's own text, and RememberAll
 * calls it for the usable entries of a fetched reply. Callers share the cached records, so a
 * pointer obtained earlier shows the newest text without another lookup.
 */
#include "lib/backend/services/storage/PublicUserServices.h"

#include "engine/base/Clock.h"
#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/identity/UserService.h"

namespace Ombrel::Solvane::Services {

float PublicUserText::TimeSinceLastRead() const {
    return static_cast<float>(Clock::RealSeconds()) - LastReadTime;
}

std::string PublicUserText::ToString() const {
    return Format("[{0}: UserID={1}, State={2}, TimeSinceLastRead={3}]", Store, UserID, State, TimeSinceLastRead());
}

std::string GenericResult::ToString() const {
    return Format("[GenericResult: IsSuccessful={0}, ErrorCode={1}, ErrorMessage={2}]", IsSuccessful, ErrorCode,
                  ErrorMessage);
}

std::shared_ptr<PublicUserText> APublicUserService::GetState(std::int64_t userID) const {
    const auto text = m_texts.find(userID);
    return text == m_texts.end() ? nullptr : text->second;
}

std::optional<std::int64_t> APublicUserService::CurrentPlayer() const {
    // Both checks come before CurrentUserID, so that the ID is asked for only with a user present.
    if (!m_userService || !m_userService->CurrentUser()) return std::nullopt;
    return CurrentUserID();
}

std::shared_ptr<PublicUserText> APublicUserService::CurrentPlayersText() const {
    return CurrentPlayer() ? GetState(*CurrentPlayer()) : nullptr;
}

std::shared_ptr<PublicUserText> APublicUserService::Remember(std::int64_t userID, std::string state) {
    auto& text = m_texts[userID];
    // The record is overwritten below rather than replaced, so pointers handed out earlier follow
    // the change. Its read time restarts too, after publishing as much as after a fetch.
    if (!text) text = std::make_shared<PublicUserText>();
    *text = {m_store, userID, std::move(state), static_cast<float>(Clock::RealSeconds())};
    return text;
}

PublicUserTexts APublicUserService::RememberAll(const Response& response) {
    PublicUserTexts texts;
    if (!response->IsSuccessfulJson()) return texts;
    for (const Json& entry : response->ResponseData().AsObject()["states"].Elements()) {
        const auto id = Read<std::int64_t>(entry, "id");
        // Entries with no ID or a non-string state are skipped, so three requested players may
        // yield two texts.
        if (id && entry["state"].IsString()) texts.push_back(Remember(*id, entry["state"].AsString()));
    }
    return texts;
}

Task<bool> APublicUserService::Publish(std::string subPart, std::string state) {
    // Taken now: someone else may be logged in by the time the reply comes.
    const std::int64_t author = CurrentUserID();
    if (!co_await PostForSuccess(subPart, {{"state", state}})) co_return false;
    // Reached only after success, so a refused text leaves the cached one as it was.
    Remember(author, state);
    co_return true;
}

Task<bool> PublicUserStateService::SetCurrentUserState(std::string newUserState) {
    return Publish("/public/user/state/update", std::move(newUserState));
}

Task<std::optional<PublicUserTexts>> PublicUserStateService::FetchCurrentUserState() {
    if (!CurrentPlayer()) co_return std::nullopt;
    co_return co_await FetchStates({*CurrentPlayer()});
}

Task<std::optional<PublicUserTexts>> PublicUserStateService::FetchStates(std::vector<std::int64_t> userIDs) {
    const Response response = co_await Post("/public/user/state/get", {{"users", userIDs}}, Options::None);
    // None marks a failed request; an empty list means the reply succeeded but held no usable
    // entry.
    if (!response->IsSuccessfulJson()) co_return std::nullopt;
    co_return RememberAll(response);
}

Task<bool> PublicUserStorageService::SetCurrentUserStorage(std::string newUserStorage) {
    return Publish("public/storage/update", std::move(newUserStorage));
}

Task<std::optional<UserStorageResult>> PublicUserStorageService::FetchCurrentUserStorage() {
    if (!CurrentPlayer()) co_return std::nullopt;
    co_return co_await FetchStores({*CurrentPlayer()});
}

Task<UserStorageResult> PublicUserStorageService::FetchStores(std::vector<std::int64_t> userIDs) {
    const Response response = co_await Post("public/storage/get", {{"users", userIDs}}, Options::None);
    // A reply without a status falls back to a default ResponseStatus. The result is returned even
    // after a failure, with an empty list, so callers must check IsSuccessful.
    const auto httpStatus = static_cast<int>(response->Status().value_or(ResponseStatus()).HttpStatusCode);
    co_return UserStorageResult{{response->IsSuccessful(), httpStatus}, RememberAll(response)};
}

}  // namespace Ombrel::Solvane::Services
