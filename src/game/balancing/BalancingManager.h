#pragma once

#include "engine/base/Event.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "lib/core/Singleton.h"

class BalancingManager;

/// Where the tables come from: the game server, whose link implements this and sets it before the game starts.
class IBalancingSource {
public:
    virtual ~IBalancingSource() = default;

    /// Hands the manager the messages that carry the settings, the tables and their version, for as long as it lives.
    virtual void Listen(BalancingManager& manager) = 0;
    /// Asks for everything newer than the version.
    virtual void Fetch(int64_t cachedServerVersion) = 0;
};

/// Keeps the game's tables and settings as the game server last sent them. It caches them in the save, tells the server
/// which version it holds so that they are sent only when they have changed, and asks again when the app resumes.
///
///     const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(id);
class BalancingManager : public Ombrel::Core::Singleton<BalancingManager> {
public:
    /// Asks the server for everything.
    static constexpr int64_t NoVersion = -1;
    /// The messages that carry them, whose keys the cache shares.
    static constexpr std::string_view SettingsKey = "balancing_settings";
    static constexpr std::string_view DataKey = "balancing_data";
    static constexpr std::string_view VersionKey = "balancing_version";

    /// Null until the server's link has set it; without one nothing arrives, and nothing is asked for.
    static void SetSource(IBalancingSource* source);

    /// These two always answer: before the first load, with an empty table and the settings' initial values.
    template <class Table>
    static const Table& Get() {
        return BalancingData::InUse().Get<Table>();
    }
    static const BalancingSettingsABVersion& Settings() { return BalancingSettings::Current(); }

    /// Whether both the tables and the settings have been loaded.
    bool Initialised() const { return m_dataInitialised && m_settingsInitialised; }

    /// Restores the cache, unless it was made for another app version or other A/B versions.
    void LoadBalancingDataFromProfile();
    /// The "ignore_version" of the login request.
    int64_t GetLoginBalancingVersion() const;

    void RefreshBalancingData();
    /// Fetches everything anew.
    void ResetBalancingCache();

    /// False when a table could not be read. That table keeps its rows, and the others load.
    bool LoadBalancingData(const Json& tables);
    void LoadBalancingSettings(const Json& settings);

    /// Raised after every load of the tables, for whoever derives something from them.
    Event<> OnBalancingDataChanged;

    /// What the source hands over.
    void OnBalancingSettingsReceived(const Json& settings);
    void OnBalancingDataReceived(const Json& tables);
    void OnBalancingVersionReceived(const Json& version);

private:
    void OnCreate() override;
    void OnPause(bool paused) override;

    void RestoreCache();
    static IBalancingSource*& Source();
    static void CacheBalancingDataInProfile(std::string_view key, const Json& value);

    int64_t m_serverBalancingVersion = 0;
    /// What the restored cache was made for; empty when none was restored.
    std::string m_serverBalancingABVersion;
    std::string m_serverBalancingClientVersion;
    bool m_settingsInitialised = false;
    bool m_dataInitialised = false;
    bool m_lastDataWasUnreadable = false;
};
