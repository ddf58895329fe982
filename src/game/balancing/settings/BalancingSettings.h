#pragma once

#include "game/balancing/settings/GameplaySettings.h"
#include "game/balancing/settings/NewPlayerSettings.h"

/// One whole set of tuning values. The categories are refilled in place, so a reference to one sees new values.
struct BalancingSettingsABVersion {
    /// Reads a "balancing_settings" object. Every value is replaced.
    void Load(const Json& settings);
    Json ToDict() const;

    std::string ABVersion;
    Balancing::StartingValueSettings StartingValues;
    Balancing::BreedingSettings Breeding;
    Balancing::GuestCatSettings GuestCats;
    Balancing::NUFSettings NUF;
    Balancing::DefaultGeneSettings DefaultGenes;
    Balancing::CostSettings CostSettings;
    Balancing::MissionSettings MissionSettings;
    Balancing::IVISettings IVISettings;
    Balancing::PhotoSettings PhotoSettings;
    Balancing::FOMOSettings FomoSettings;
    Balancing::EventSettings EventSettings;
    Balancing::ComeBackNotificationSettings ComeBackNotificationSettings;
    Balancing::DailyRewardsSettings DailyRewardsSettings;
    Balancing::UpsellQueuePrioritySettings UpsellQueuePrioritySettings;
    Balancing::TagSettings TagSettings;

private:
    std::vector<ABalancingSettingsCategory*> Categories();
};

/// The authored sets of one client version, one for each A/B version.
struct BalancingSettingsClientVersion {
    std::string ClientVersion;
    std::vector<BalancingSettingsABVersion> AbVersions;
};

/// The game's tuning values. The running game has one set, which the `BalancingManager` fills from the server:
///
///     const int seconds = BalancingSettings::Current().Breeding.KittenSeconds;
///
/// The bake gathers the sets of every client and A/B version from CSV files.
class BalancingSettings {
public:
    static BalancingSettings& Instance();
    static const BalancingSettingsABVersion& Current() { return Instance().CurrentVersion(); }

    BalancingSettingsABVersion& CurrentVersion() { return m_currentVersion; }
    const std::vector<BalancingSettingsClientVersion>& ClientVersions() const { return m_clientVersions; }

    /// Imports one set: a line with the A/B version and the client version, a line of headings, then "key,value" lines.
    void ImportFromCSV(std::string_view fileText, bool clearSettings);
    void LoadFromCSV(const Json& values, std::string_view clientVersion, std::string_view abVersion,
                     bool clearSettings);
    /// Every authored set, as the server keeps them.
    Json Serialize() const;

private:
    void Sort();

    std::vector<BalancingSettingsClientVersion> m_clientVersions;
    BalancingSettingsABVersion m_currentVersion;
};
