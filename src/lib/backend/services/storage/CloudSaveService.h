#pragma once

#include "engine/base/Event.h"
#include "lib/backend/core/OnlineService.h"

namespace Ombrel::Solvane::Services {

class PrivateUserStateService;

/// Packs the private state and the player's logins into one record for a platform's cloud save, and takes a conflicting
/// record back. A platform's subclass does the storing; this class stores nothing.
class CloudSaveService : public OnlineService {
public:
    struct Profile {
        std::string Key;
        int Version = 0;
        Json::Object Data;
    };

    /// The cloud key under which the record lives.
    static constexpr std::string_view ProfileKey = "__PROFILE";

    static std::shared_ptr<CloudSaveService> CreateService() { return std::make_shared<CloudSaveService>(); }
    void Start(std::shared_ptr<RequestManager::ARequestManager> requestManager,
               IOnlineServiceManager& serviceManager) override;

    /// Writes the private state as it is now.
    void WriteToCloud();
    void WriteToCloud(const std::string& userStateKey, const Json::Object& data);

    /// For the platform to report a record that differs from ours. Other keys and malformed records are ignored.
    void OnCloudDataConflicted(std::string_view key, std::string_view data);
    /// Writes the conflicting record back as the current one.
    void ResolveWithCloud();

    const std::optional<Profile>& ConflictedProfile() const { return m_conflictedProfile; }
    bool HasConflict() const { return m_conflictedProfile.has_value(); }

    /// Written into every record.
    int Version = 0;
    Event<Profile> OnConflict;

protected:
    virtual void StoreRecord(const std::string& /*jsonData*/) {}
    virtual void OnProfileConflicted(const Profile&) {}

private:
    Handle<PrivateUserStateService> m_privateState;
    std::optional<Profile> m_conflictedProfile;
};

}  // namespace Ombrel::Solvane::Services
