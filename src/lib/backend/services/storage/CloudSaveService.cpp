#include "lib/backend/services/storage/CloudSaveService.h"

#include "lib/backend/core/DataTree.h"
#include "lib/backend/core/LogID.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/backend/services/storage/PrivateUserStateService.h"

namespace Ombrel::Solvane::Services {

void CloudSaveService::Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
                             IOnlineServiceManager& serviceManager) {
    OnlineService::Start(std::move(requestManager), serviceManager);
    m_privateState = serviceManager.GetService<PrivateUserStateService>();
}

void CloudSaveService::WriteToCloud() {
    WriteToCloud(m_privateState->LocalDataKey(), m_privateState->LocalData());
}

void CloudSaveService::WriteToCloud(const std::string& userStateKey, const Json::Object& data) {
    Json record = Json::Object{{"key", userStateKey}, {"version", Version}, {"data", data}, {"auth", Json::Array()}};
    if (m_userService && m_userService->CurrentUser()) {
        for (const UserAuthService& login : m_userService->CurrentUser()->AllAuthServices()) {
            record["auth"].Append(Json::Object{{"type", login.Type}, {"id", login.ID}, {"token", login.Token}});
        }
    }
    StoreRecord(record.Dump({.escapeNonAscii = true}));
}

void CloudSaveService::OnCloudDataConflicted(std::string_view key, std::string_view data) {
    if (key != ProfileKey) return;
    const Json record = Json::Parse(data);
    const auto version = Read<std::int64_t>(record, "version");
    if (!record["key"].IsString() || !version || !record["data"].IsObject()) return;

    const Profile profile{record["key"].AsString(), static_cast<int>(*version), record["data"].AsObject()};
    m_conflictedProfile = profile;
    OnProfileConflicted(profile);
    OnConflict.Raise(profile);
}

void CloudSaveService::ResolveWithCloud() {
    if (!m_conflictedProfile) {
        Log::Warning(LogID::SOLVANE, "No conflicted profile");
        return;
    }
    WriteToCloud(m_conflictedProfile->Key, m_conflictedProfile->Data);
    m_conflictedProfile.reset();
}

}  // namespace Ombrel::Solvane::Services
