/*
 * Keeps one JSON object of user state in memory, on the device and on the server, and decides
 * whether a sync writes, reads or ends in a conflict. Three counters drive this: the revision in
 * memory, the one on disc and the one the server confirmed. Synchronise writes while they differ
 * and reads once they agree; a conflict parks the server's copy until Resolve picks a side.
 * InitialiseLocalData has to run first, because without a handler edits, stores and syncs only log
 * an error.
 */
#include "lib/backend/services/storage/PrivateUserStateService.h"

#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/LogID.h"
#include "lib/storage/DefaultSave.h"

namespace Ombrel::Solvane::Services {

using Core::KVS::DefaultSave;

namespace {

constexpr const char* LoadURL = "/user/state/load";
constexpr const char* UpdateURL = "/user/state/update";
constexpr const char* ResolveURL = "/user/state/resolve";

// These three entries form one record, so a renamed key loses touch with what earlier runs stored.
constexpr const char* StorageCurrentDataVersionKey = "slvn:us:ver";
constexpr const char* StorageCurrentDataKey = "slvn:us:curr";
constexpr const char* StorageCurrentSyncKey = "slvn:us:synced";

}  // namespace

IPrivateUserStateLocalDataHandler::Stored GenericPrivateUserStateLocalDataHandler::LoadLocalData() {
    auto& save = *DefaultSave::Instance();
    return {save.GetString(StorageCurrentDataVersionKey), save.GetBool(StorageCurrentSyncKey),
            Helpers::ToTyped<Json::Object>(Json::Parse(save.GetString(StorageCurrentDataKey)))};
}

void GenericPrivateUserStateLocalDataHandler::SaveLocalData(const std::string& version, bool writtenToServer,
                                                            const Json::Object* data) {
    auto& save = *DefaultSave::Instance();
    save.SetString(StorageCurrentDataVersionKey, version);
    if (data) save.SetString(StorageCurrentDataKey, Json(*data).Dump({.escapeNonAscii = true}));
    save.SetBool(StorageCurrentSyncKey, writtenToServer);
    save.Save();
}

void PrivateUserStateService::InitialiseLocalData(std::shared_ptr<IPrivateUserStateLocalDataHandler> localDataHandler) {
    m_localDataHandler =
        localDataHandler ? std::move(localDataHandler) : std::make_shared<GenericPrivateUserStateLocalDataHandler>();
    auto stored = m_localDataHandler->LoadLocalData();
    if (!stored.data) return;
    m_localData = std::move(*stored.data);
    m_localDataKey = std::move(stored.version);
    // A copy the server never confirmed starts at 1/1 against a confirmed 0, so the next
    // Synchronise uploads it; a confirmed one starts at 0/0/0 and leads to a read.
    m_dataRevisionInMemory = m_dataRevisionOnDisc = stored.writtenToServer ? 0 : 1;
}

void PrivateUserStateService::SetUserStateData(std::string key, Json value) {
    if (!CheckInitialised()) return;
    m_localData.Set(std::move(key), std::move(value));
    MarkEdited();
}

void PrivateUserStateService::DeleteUserStateData(std::string_view key) {
    if (!CheckInitialised()) return;
    m_localData.Remove(key);
    MarkEdited();
}

Json PrivateUserStateService::GetUserStateData(std::string_view key) const {
    return CheckInitialised() ? m_localData[key] : Json();
}

void PrivateUserStateService::StoreLocalDataLocally() {
    if (!CheckInitialised()) return;
    // The object is handed over only if memory is ahead of the disc. At memory 2, disc 1,
    // confirmed 1 it is written with the flag false; at 1/1/1 only the version and the flag are.
    m_localDataHandler->SaveLocalData(m_localDataKey, m_dataRevisionInMemory == m_dataRevisionConfirmedServer,
                                      m_dataRevisionInMemory != m_dataRevisionOnDisc ? &m_localData : nullptr);
    m_dataRevisionOnDisc = m_dataRevisionInMemory;
}

PrivateUserStateService::SyncTask PrivateUserStateService::Synchronise(bool force) {
    if (!CheckInitialised()) co_return Result(false);
    // Set before any request, so a failed read, which returns without choosing a state, reports
    // LocalOnly.
    m_syncState = SyncState::LocalOnly;
    if (!force && !AllDataRevisionsSynced()) co_return co_await PerformUpdate(UpdateURL, m_localDataKey);

    if (force) {
        // Emptying the copy first lets OnReadComplete adopt the server's whatever the counters
        // say.
        m_localData.Clear();
        m_localDataKey.clear();
    }
    co_return OnReadComplete(co_await Post(LoadURL, {{"state", ""}}));
}

PrivateUserStateService::SyncTask PrivateUserStateService::Resolve(ResolveChoice resolveAction) {
    if (!CheckInitialised()) co_return Result(false);
    if (resolveAction == ResolveChoice::Client) co_return co_await PerformUpdate(ResolveURL, m_serverUserStateKey);
    if (!m_serverData) co_return Result(false);

    // The exchanges empty the parked conflict, so a second Resolve for the server's side fails
    // instead of adopting the same copy again.
    AdoptServerCopy(std::exchange(m_serverUserStateKey, {}), *std::exchange(m_serverData, std::nullopt));
    co_return Finish(SyncState::UpToDate);
}

void PrivateUserStateService::ResetDataRevisions() {
    // Equal counters count as synced, so the next unforced Synchronise reads instead of uploading.
    m_dataRevisionInMemory = m_dataRevisionOnDisc = m_dataRevisionConfirmedServer = 0;
}

void PrivateUserStateService::ForceLocalWriteWithConfirmedSync() {
    // The extra step makes memory differ from the disc; without it StoreLocalDataLocally would
    // pass no object and the old one would remain stored. From disc 3 all three end at 4, flagged
    // as synced.
    m_dataRevisionInMemory = m_dataRevisionConfirmedServer = m_dataRevisionOnDisc + 1;
    StoreLocalDataLocally();
}

bool PrivateUserStateService::AllDataRevisionsSynced() const {
    return m_dataRevisionInMemory == m_dataRevisionOnDisc && m_dataRevisionOnDisc == m_dataRevisionConfirmedServer;
}

bool PrivateUserStateService::CheckInitialised() const {
    if (!m_localDataHandler) {
        Log::Error(LogID::SOLVANE, "Please call InitialiseLocalData() first before calling Synchronise()!");
    }
    return m_localDataHandler != nullptr;
}

// All the edits between two writes make one revision.
void PrivateUserStateService::MarkEdited() {
    // From 1/1 a first edit gives memory 2, and further edits leave it there until a store brings
    // the disc to 2. Deleting an absent key counts as an edit too.
    if (m_dataRevisionInMemory == m_dataRevisionOnDisc) ++m_dataRevisionInMemory;
}

PrivateUserStateService::SyncTask PrivateUserStateService::PerformUpdate(std::string url, std::string dataKey) {
    StoreLocalDataLocally();
    // The reply confirms this revision only, whatever is stored while it is on its way.
    const int sentRevision = m_dataRevisionOnDisc;
    const Json::Object state{{"version", dataKey}, {"data", m_localData}};
    co_return OnWriteComplete(co_await Post(url, {{"state", state}}), sentRevision);
}

PrivateUserStateService::SynchroniseResult PrivateUserStateService::OnReadComplete(const Response& response) {
    if (!response->IsSuccessfulJson()) return Result(false);
    const Json& state = response->ResponseData().AsObject()["state"];
    if (!state.IsObject()) return Result(false);

    const auto version = Read<std::string>(state, "version");
    auto data = Read<Json::Object>(state, "data");
    if (!version || !data) return Finish(IsLocalUserStateEmpty() ? SyncState::UpToDate : SyncState::ConflictedLocal);

    const bool hasNothingToLose = m_serverUserStateKey != m_localDataKey && AllDataRevisionsSynced();
    if (IsLocalUserStateEmpty() || hasNothingToLose) {
        AdoptServerCopy(*version, std::move(*data));
    } else if (*version != m_localDataKey) {
        // Reached, for instance, when an edit lands while the read is on its way: memory is 1 and
        // disc 0, so the reply is parked instead of overwriting the edit.
        m_serverUserStateKey = *version;
        m_serverData = std::move(data);
        return Finish(SyncState::ConflictedLocal);
    }
    return Finish(SyncState::UpToDate);
}

std::optional<PrivateUserStateService::SynchroniseResult> PrivateUserStateService::OnWriteComplete(
    const Response& response, int sentRevision) {
    // With two writes of revision 1 in flight, the first accepted reply confirms 1 and the second,
    // success or failure, is dropped here.
    if (m_dataRevisionConfirmedServer >= sentRevision) return std::nullopt;
    if (!response->IsSuccessfulJson()) return Finish(SyncState::LocalOnly);

    const Json& reply = response->ResponseData();
    if (const auto version = Read<std::string>(reply["state"], "version")) {
        // If an edit took memory to 2 while 1 was being sent, the store below writes the object
        // with the flag false, and the next Synchronise uploads again under the new version.
        m_dataRevisionConfirmedServer = sentRevision;
        m_localDataKey = *version;
        StoreLocalDataLocally();
        return Finish(SyncState::UpToDate);
    }
    const Json::Object& conflict = reply.At("conflict").AsObject();
    m_serverUserStateKey = conflict["version"].StringOr();
    m_serverData = Helpers::ToTyped<Json::Object>(conflict["data"]);
    return Finish(SyncState::ConflictedServer);
}

void PrivateUserStateService::AdoptServerCopy(std::string version, Json::Object data) {
    m_localDataKey = std::move(version);
    m_localData = std::move(data);
    ForceLocalWriteWithConfirmedSync();
}

PrivateUserStateService::SynchroniseResult PrivateUserStateService::Finish(SyncState state) {
    m_syncState = state;
    return Result(state == SyncState::UpToDate);
}

PrivateUserStateService::SynchroniseResult PrivateUserStateService::Result(bool success) const {
    return {success, m_syncState, m_localData, m_serverData};
}

}  // namespace Ombrel::Solvane::Services
