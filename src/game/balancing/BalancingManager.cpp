/*
 * Fills the running game's tables and settings from two places, the cache in the save and the
 * messages that the source delivers, and both go through the same two load methods. Each message
 * that loads is also written to the save as text, and the version message completes that cache by
 * stamping it with the app and A/B versions. The version handler relies on a flag that the tables
 * handler leaves behind, so the tables must arrive before their version. RestoreCache later
 * compares the stamps before it loads anything.
 */
#include "game/balancing/BalancingManager.h"

#include "device/ICrashReporter.h"
#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/RemoteConfigManager.h"
#include "lib/backend/core/Helpers.h"
#include "lib/core/platform/Parameters.h"
#include "lib/storage/DefaultSave.h"

using Ombrel::Core::KVS::DefaultSave;
using Ombrel::Core::Parameters::AppVersion;

namespace {

// These two are keys of the save alone. They record the conditions under which the cache was
// written, and RestoreCache compares them as exact text.
constexpr std::string_view ClientVersionKey = "balancing_client_version";
constexpr std::string_view ABVersionsKey = "balancing_ab_versions";

// Empty while there is no remote config, so callers can compare and store it without a null check.
std::string CurrentABVersions() {
    const auto& remoteConfig = GameContext::Instance()->RemoteConfigManager;
    return remoteConfig ? remoteConfig->GetABVersionString() : "";
}

}  // namespace

VELMORA_TYPE(BalancingManager)

IBalancingSource*& BalancingManager::Source() {
    // Set once as the program starts, so no test resets it.
    static IBalancingSource* source = nullptr;
    // This is a reference to the pointer itself, so that SetSource can assign through it.
    return source;
}

void BalancingManager::SetSource(IBalancingSource* source) {
    Source() = source;
}

// This is the one place that passes the manager to Listen, so the source must be set before the
// manager is created.
void BalancingManager::OnCreate() {
    BaseSingleton::OnCreate();
    if (Source()) Source()->Listen(*this);
}

// A resume before both the tables and the settings have loaded asks for nothing.
void BalancingManager::OnPause(bool paused) {
    if (!paused && Initialised()) RefreshBalancingData();
}

// The login waits for this, so nothing in the save may make it throw.
void BalancingManager::LoadBalancingDataFromProfile() {
    try {
        RestoreCache();
    } catch (const std::exception& error) {
        Log::Error(LogID::BALANCING, "Something failed to deserialize from cache.");
        Device::ICrashReporter::Current().ReportNonFatal(fmt::format("Corrupt balancing cache: {}", error.what()));
        // With NoVersion the next refresh asks for everything. Tables that loaded before the
        // failure stay in use meanwhile.
        m_serverBalancingVersion = NoVersion;
        // A key keeps its kind, so one of the wrong kind would refuse the server's new value too.
        for (const auto key : {SettingsKey, DataKey, VersionKey, ClientVersionKey, ABVersionsKey}) {
            DefaultSave::Instance()->RemoveKey(key);
        }
    }
}

// It returns quietly when the cache is incomplete or stale, and throws when its contents don't
// load. The version members are set last, so they never claim cached data that failed to load.
void BalancingManager::RestoreCache() {
    auto& save = *DefaultSave::Instance();
    const int64_t version = save.GetLong(VersionKey);
    const std::string clientVersion = save.GetString(ClientVersionKey);
    const std::string abVersions = save.GetString(ABVersionsKey);
    const std::string tablesText = save.GetString(DataKey);
    const std::string settingsText = save.GetString(SettingsKey);
    // Only 0 counts as no version. After unreadable tables the save holds -1, which passes this
    // test: the older cached tables still load, and the next request asks for everything.
    if (version == 0 || clientVersion.empty() || tablesText.empty() || settingsText.empty()) return;

    if (clientVersion != AppVersion()) {
        Log::Info(LogID::BALANCING, "Requesting new balancing data since client version changed. {0}->{1}",
                  clientVersion, AppVersion());
        return;
    }
    if (abVersions != CurrentABVersions()) {
        Log::Info(LogID::BALANCING, "Requesting new balancing data since abVersions changed. {0}->{1}", abVersions,
                  CurrentABVersions());
        return;
    }

    const Json tables = Json::Parse(tablesText);
    const Json settings = Json::Parse(settingsText);
    // The order matters: the tables load only when both texts are objects, and the settings are
    // applied only after every table was read.
    if (!tables.IsObject() || !settings.IsObject() || !LoadBalancingData(tables)) {
        throw BalancingError("It does not hold tables and settings");
    }
    LoadBalancingSettings(settings);
    m_serverBalancingVersion = version;
    m_serverBalancingABVersion = abVersions;
    m_serverBalancingClientVersion = clientVersion;
    Log::Info(LogID::BALANCING, "Loaded Balancing data from cache: {0}", version);
}

// The stamps compared here are set only by RestoreCache, so without a restored cache the answer is
// NoVersion. A change of A/B versions since the restore has the same effect.
int64_t BalancingManager::GetLoginBalancingVersion() const {
    const bool isCurrent =
        m_serverBalancingClientVersion == AppVersion() && m_serverBalancingABVersion == CurrentABVersions();
    return isCurrent ? m_serverBalancingVersion : NoVersion;
}

void BalancingManager::RefreshBalancingData() {
    if (Source()) Source()->Fetch(m_serverBalancingVersion);
}

void BalancingManager::ResetBalancingCache() {
    // Only the version is forgotten. The loaded tables and the save stay as they are until the
    // answer arrives.
    m_serverBalancingVersion = NoVersion;
    RefreshBalancingData();
}

bool BalancingManager::LoadBalancingData(const Json& tables) {
    BalancingData& inUse = BalancingData::InUse();
    // This pass only reports absent tables by name; it doesn't stop the load.
    for (const auto& table : inUse.Data()) {
        if (tables[table->SQLTableName()].IsNull()) {
            Log::Error(LogID::BALANCING, "Balancing data not received for table: {0}", table->SQLTableName());
        }
    }
    const bool loadedAll = inUse.Load(tables);
    // Raised even when a table failed, since others may have changed. On the first load a listener
    // called from here still finds Initialised() false.
    OnBalancingDataChanged.Raise();
    m_dataInitialised = true;
    return loadedAll;
}

void BalancingManager::LoadBalancingSettings(const Json& settings) {
    BalancingSettings::Instance().CurrentVersion().Load(settings);
    m_settingsInitialised = true;
}

void BalancingManager::OnBalancingSettingsReceived(const Json& settings) {
    if (!settings.IsObject()) return;
    LoadBalancingSettings(settings);
    CacheBalancingDataInProfile(SettingsKey, settings);
    Log::Info(LogID::BALANCING, "Loaded Balancing Settings from server.");
}

void BalancingManager::OnBalancingDataReceived(const Json& tables) {
    // Each tables message sets the flag anew, so one good message clears an earlier failure.
    // Unreadable tables return before the cache is touched, which keeps the last good text in the
    // save.
    m_lastDataWasUnreadable = !tables.IsObject() || !LoadBalancingData(tables);
    if (m_lastDataWasUnreadable) return;
    CacheBalancingDataInProfile(DataKey, tables);
    Log::Info(LogID::BALANCING, "Loaded Balancing data from server.");
}

void BalancingManager::OnBalancingVersionReceived(const Json& version) {
    // Claiming the version of data that we could not read would stop the server from ever sending it again.
    const auto received = Ombrel::Solvane::Helpers::ToNumber<int64_t>(version);
    // A received 12345 is kept as 12345 after readable tables, but becomes -1 after unreadable
    // ones or when the value is not a number.
    m_serverBalancingVersion = received && !m_lastDataWasUnreadable ? *received : NoVersion;

    auto& save = *DefaultSave::Instance();
    save.SetLong(VersionKey, m_serverBalancingVersion);
    save.SetString(ClientVersionKey, AppVersion());
    save.SetString(ABVersionsKey, CurrentABVersions());
    save.SaveIfModified();
    Log::Info(LogID::BALANCING, "Loaded Balancing version from server: {0}", m_serverBalancingVersion);
}

void BalancingManager::CacheBalancingDataInProfile(std::string_view key, const Json& value) {
    // A failed write is reported and goes no further, because the data is already loaded and in
    // use; only the cache misses out.
    try {
        DefaultSave::Instance()->SetString(key, value.Dump());
        DefaultSave::Instance()->Save();
    } catch (const std::exception& error) {
        Device::ICrashReporter::Current().ReportNonFatal(fmt::format("Unable to cache {}: {}", key, error.what()));
    }
}
