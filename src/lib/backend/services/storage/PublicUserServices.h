#pragma once

#include <map>

#include "lib/backend/core/OnlineService.h"

// Every player can publish one short text for others to read, in each of two stores that work alike.

namespace Ombrel::Solvane::Services {

/// A player's published text. A service hands out the same record for a player every time, and updates it in place.
struct PublicUserText {
    float TimeSinceLastRead() const;
    std::string ToString() const;

    /// Which store it came from.
    std::string_view Store;
    std::int64_t UserID = 0;
    std::string State;
    /// Real seconds since the app started.
    float LastReadTime = 0;
};

using PublicUserState = PublicUserText;
using PublicUserStorage = PublicUserText;
using PublicUserTexts = std::vector<std::shared_ptr<PublicUserText>>;

struct GenericResult {
    std::string ToString() const;

    bool IsSuccessful = false;
    int ErrorCode = 0;
    std::optional<std::string> ErrorMessage;
};

/// Its `ErrorCode` is the reply's HTTP status, 200 included.
struct UserStorageResult : GenericResult {
    PublicUserTexts UserStores;
};

class APublicUserService : public OnlineService {
public:
    /// From the cache; null when the player's text was never fetched or set.
    std::shared_ptr<PublicUserText> GetState(std::int64_t userID) const;

protected:
    explicit APublicUserService(std::string_view store) : m_store(store) {}

    std::optional<std::int64_t> CurrentPlayer() const;
    std::shared_ptr<PublicUserText> CurrentPlayersText() const;
    std::shared_ptr<PublicUserText> Remember(std::int64_t userID, std::string state);
    PublicUserTexts RememberAll(const Response& response);
    Task<bool> Publish(std::string subPart, std::string state);

private:
    std::string_view m_store;
    std::map<std::int64_t, std::shared_ptr<PublicUserText>> m_texts;
};

class PublicUserStateService : public APublicUserService {
public:
    PublicUserStateService() : APublicUserService("PublicUserState") {}

    std::shared_ptr<PublicUserState> GetCurrentUserState() const { return CurrentPlayersText(); }
    Task<bool> SetCurrentUserState(std::string newUserState);
    Task<std::optional<PublicUserTexts>> FetchCurrentUserState();
    /// Needs no session.
    Task<std::optional<PublicUserTexts>> FetchStates(std::vector<std::int64_t> userIDs);
};

class PublicUserStorageService : public APublicUserService {
public:
    PublicUserStorageService() : APublicUserService("PublicUserStorage") {}

    std::string_view ServiceURLName() const override { return "public_user_storage"; }
    std::string_view ServiceVersionString() const override { return "v1"; }

    std::shared_ptr<PublicUserStorage> GetCurrentUserStorage() const { return CurrentPlayersText(); }
    Task<bool> SetCurrentUserStorage(std::string newUserStorage);
    Task<std::optional<UserStorageResult>> FetchCurrentUserStorage();
    /// Needs no session.
    Task<UserStorageResult> FetchStores(std::vector<std::int64_t> userIDs);
};

}  // namespace Ombrel::Solvane::Services
