#pragma once

#include "lib/backend/core/OnlineService.h"

namespace Ombrel::Solvane::Services {

/// Where the private state lives on the device.
class IPrivateUserStateLocalDataHandler {
public:
    struct Stored {
        std::string version;
        bool writtenToServer = false;
        std::optional<Json::Object> data;
    };

    virtual ~IPrivateUserStateLocalDataHandler() = default;
    virtual Stored LoadLocalData() = 0;
    /// Without `data`, the stored object stays as it is.
    virtual void SaveLocalData(const std::string& version, bool writtenToServer, const Json::Object* data) = 0;
};

/// Keeps it in the default save.
class GenericPrivateUserStateLocalDataHandler : public IPrivateUserStateLocalDataHandler {
public:
    Stored LoadLocalData() override;
    void SaveLocalData(const std::string& version, bool writtenToServer, const Json::Object* data) override;
};

/// An object that the app edits locally and synchronises with the back end, which gives each accepted copy a version.
/// When both sides have changed it, the caller chooses which to keep. Call `InitialiseLocalData` before anything else.
class PrivateUserStateService : public OnlineService {
public:
    enum class SyncState {
        LocalOnly,
        UpToDate,
        /// A read found a version that may not replace the local copy.
        ConflictedLocal,
        /// The server refused a write because it holds another version.
        ConflictedServer,
    };
    enum class ResolveChoice { Client, Server };

    struct SynchroniseResult {
        bool Success = false;
        PrivateUserStateService::SyncState SyncState = SyncState::LocalOnly;
        Json::Object LocalData;
        std::optional<Json::Object> ServerData;
    };
    /// None when an earlier reply has already confirmed what this write sent.
    using SyncTask = Task<std::optional<SynchroniseResult>>;

    /// Uses the default save when given no handler.
    void InitialiseLocalData(std::shared_ptr<IPrivateUserStateLocalDataHandler> localDataHandler = nullptr);

    void SetUserStateData(std::string key, Json value);
    void DeleteUserStateData(std::string_view key);
    /// Null when there is none.
    Json GetUserStateData(std::string_view key) const;
    void StoreLocalDataLocally();

    /// Writes when there are unconfirmed changes, and reads otherwise. `force` drops the local copy for the server's.
    SyncTask Synchronise(bool force);
    /// Choosing the server's copy fails when there is none.
    SyncTask Resolve(ResolveChoice resolveAction);

    void ResetDataRevisions();
    /// Stores the local copy as a new revision that the server is known to have.
    void ForceLocalWriteWithConfirmedSync();

    const Json::Object& LocalData() const { return m_localData; }
    /// The server's version under which the local copy was last confirmed.
    const std::string& LocalDataKey() const { return m_localDataKey; }
    /// The server's side of a conflict.
    const std::optional<Json::Object>& ServerData() const { return m_serverData; }
    SyncState CurrentSyncState() const { return m_syncState; }
    bool AllDataRevisionsSynced() const;
    bool IsLocalUserStateEmpty() const { return m_localData.Empty(); }

private:
    bool CheckInitialised() const;
    void MarkEdited();
    SyncTask PerformUpdate(std::string url, std::string dataKey);
    SynchroniseResult OnReadComplete(const Response& response);
    std::optional<SynchroniseResult> OnWriteComplete(const Response& response, int sentRevision);
    void AdoptServerCopy(std::string version, Json::Object data);
    SynchroniseResult Finish(SyncState state);
    SynchroniseResult Result(bool success) const;

    std::shared_ptr<IPrivateUserStateLocalDataHandler> m_localDataHandler;
    Json::Object m_localData;
    std::string m_localDataKey;
    std::optional<Json::Object> m_serverData;
    std::string m_serverUserStateKey;
    int m_dataRevisionInMemory = 0;
    int m_dataRevisionOnDisc = 0;
    int m_dataRevisionConfirmedServer = 0;
    SyncState m_syncState = SyncState::LocalOnly;
};

}  // namespace Ombrel::Solvane::Services
