#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Task.h"
#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "lib/core/logging/Log.h"

namespace Ombrel::CloudSave {

namespace LogID {
inline constexpr LogCategory CLOUD_SAVE{"CloudSave"};
}

/// A comparable summary of one copy of the profile.
class ICloudSaveIdentifier {
public:
    virtual ~ICloudSaveIdentifier() = default;
    /// Below zero when this copy ranks below the other, zero when they count as the same.
    virtual int CompareTo(const ICloudSaveIdentifier& other) const = 0;
    virtual JsonObject ToDictionary() const = 0;
    virtual void PopulateFromData(const JsonObject& data) = 0;
    virtual void PopulateFromSocialData(const JsonObject&) {}
    virtual std::string ToString() const = 0;
};

class CloudProfile;
using CloudProfilePtr = std::shared_ptr<const CloudProfile>;

/// The game's side of the cloud save.
class ICloudSaveFactory {
public:
    virtual ~ICloudSaveFactory() = default;
    virtual std::shared_ptr<ICloudSaveIdentifier> CreateIdentifierFromGame() = 0;
    virtual std::shared_ptr<ICloudSaveIdentifier> CreateBlankIdentifier() = 0;
    /// The payload of the current local state; empty when there is none to give.
    virtual std::optional<std::string> GetCurrentProfileData() = 0;
    virtual std::string GetSaveDescription() = 0;
    /// Shows the choice and calls `chosen` once with the copy to keep. `local` may be null: then only the cloud copy
    /// may be chosen.
    virtual void ShowConflictResolution(CloudProfilePtr local, CloudProfilePtr cloud,
                                        std::function<void(CloudProfilePtr)> chosen) = 0;
    virtual std::string GetAndroidPopupTitle() = 0;
    virtual bool IsQuitting() const = 0;
    virtual std::string GetAndroidSaveImage() = 0;
};

/// One copy of the player's whole profile: the game's payload, its summary and when it was made or read.
class CloudProfile {
public:
    CloudProfile(std::optional<std::string> profileSaveData, std::shared_ptr<ICloudSaveIdentifier> identifier,
                 bool isLocal);
    /// Reads the stored form. Whatever cannot be read leaves the copy invalid; a bad "TimeStamp" leaves the time at
    /// which it was read.
    CloudProfile(std::string_view blob, bool isLocal, ICloudSaveFactory& factory);

    const std::optional<std::string>& ProfileSaveData() const { return m_profileSaveData; }
    const std::shared_ptr<ICloudSaveIdentifier>& CloudIdentifier() const { return m_cloudIdentifier; }
    bool IsValid() const { return m_cloudIdentifier && m_profileSaveData; }
    std::string ToString() const;

    /// One JSON object: "CloudIdentifier", "ProfileSaveData" in Base64 and "TimeStamp".
    std::string CreateSaveBlob() const;

    DateTime LastSavedAt;
    bool IsLocal = false;

private:
    std::optional<std::string> m_profileSaveData;
    std::shared_ptr<ICloudSaveIdentifier> m_cloudIdentifier;
};

/// "[CLOUD]: seconds since start - message", at Info.
struct CloudSaveLog {
    static void Log(std::string_view message, const auto&... args) {
        ::Log::Info(LogID::CLOUD_SAVE, "[CLOUD]: {0:F4} - {1}", SecondsSinceStart(), ::Format(message, args...));
    }
    static double SecondsSinceStart();
};

/// Where the cloud copy is kept, and how a freshly read one is settled against the local state.
class ACloudSavePlatform : public Component {
public:
    static constexpr std::string_view LastUserIdKey = "CloudSavePlatform.LastUserID";

    Event<CloudProfilePtr> OnCloudConflictResolved;
    Event<> OnCloudSaveChanged;

    bool IsResolvingConflict() const { return m_isResolvingConflict; }
    bool Destroyed() const { return m_destroyed; }

    virtual void Initialise() = 0;
    virtual Task<> Load() = 0;
    virtual void SaveCurrent() = 0;
    virtual void ShowSaveSelectionUI() {}
    virtual bool IsExecutingTasks() const { return false; }
    virtual void DeleteAllSaves();
    virtual void OnConflictResolved(CloudProfilePtr chosen);

    /// Compares a cloud copy just read with the local state, and asks the player where they differ.
    Task<> ResolveServerData(CloudProfilePtr cloud);
    /// One choice at a time: a second waits for the first to be processed.
    Task<> ResolveConflict(CloudProfilePtr local, CloudProfilePtr cloud);

    void FireCloudSaveChanged() {
        if (OnCloudSaveChanged.HasSubscribers()) OnCloudSaveChanged.Raise();
    }
    void FireCloudConflictResolved(const CloudProfilePtr& profile) {
        if (OnCloudConflictResolved.HasSubscribers()) OnCloudConflictResolved.Raise(profile);
    }

protected:
    ICloudSaveFactory& Factory() const;
    CloudProfilePtr LocalCopy() const;
    void SetDestroyed() { m_destroyed = true; }

private:
    bool m_isResolvingConflict = false;
    bool m_destroyed = false;
};

/// The one holder of the game's factory and the platform.
class CloudSaveManager : public Component {
public:
    /// Makes the manager on an object of its own that outlives scene loads, with the platform that keeps the copy.
    template <class Platform>
    static CloudSaveManager& InitialiseInstance(std::shared_ptr<ICloudSaveFactory> factory) {
        auto& manager = Create();
        manager.m_factory = std::move(factory);
        manager.m_platform = manager.Object().template AddComponent<Platform>();
        manager.m_platform->Initialise();
        return manager;
    }

    static bool HasInstance();
    static CloudSaveManager& Instance();
    static ACloudSavePlatform& Platform() { return *Instance().m_platform; }
    static ICloudSaveFactory& Factory() { return *Instance().m_factory; }

protected:
    void OnDestroy() override;

private:
    static CloudSaveManager& Create();

    std::shared_ptr<ICloudSaveFactory> m_factory;
    Handle<ACloudSavePlatform> m_platform;
};

/// Keeps the cloud copy in a file of the data folder, for trying the library out.
class DebugCloudSavePlatform : public ACloudSavePlatform {
public:
    void Initialise() override;
    Task<> Load() override;
    void SaveCurrent() override;

private:
    std::string m_path;
};

/// Relays a platform's report that a key of its key-value store changed to whoever listens for it.
class CloudNotifications : public Component {
public:
    /// Raised with the changed key.
    static Event<std::string>& KeyValueChanged();

    void OnKeyValueChanged(const std::string& key);
};

/// Keeps nothing.
class EmptyCloudSavePlatform : public ACloudSavePlatform {
public:
    void Initialise() override {}
    Task<> Load() override { co_return; }
    void SaveCurrent() override {}
};

}  // namespace Ombrel::CloudSave
