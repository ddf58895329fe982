/*
 * Loads the player's test versions from the profile on creation, asks the A/B test service for
 * current ones, and merges the answer into two maps: the active versions, which the getters report
 * and the profile stores, and the historic ones, which decide what version a test keeps. Control
 * runs from `RequestRemoteConfig` through the `Fetch` coroutine to `ApplySettings`. The request
 * state, which `Abort` can change during the wait, decides whether an answer is used.
 */
#include "game/app/RemoteConfigManager.h"

#include "device/ICrashReporter.h"
#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "lib/analytics/Analytics.h"
#include "lib/backend/core/SolvaneManager.h"
#include "lib/backend/services/config/ABTestService.h"
#include "lib/core/JSON.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"

using PlayerPrefKeys::HISTORIC_AB_VERSIONS_PROFILE_KEY;

VELMORA_TYPE(RemoteConfigManager)

void RemoteConfigManager::Describe(Type<RemoteConfigManager>& type) {
    type.Optional("environmentId", &RemoteConfigManager::m_environmentId);
}

void RemoteConfigManager::RequestRemoteConfig(std::string userId) {
    // The player's age in days of play and the start of their first session, from the analytics session once it has
    // a cohort date; a player whose first session has not started yet counts as today's, on their first day.
    int retentionDay = 1;
    std::int64_t cohortEpoch = DateTime::UtcNow().ToUnixSeconds();
    using Ombrel::Analytics::Analytics;
    if (Analytics::Exists()) {
        const Ombrel::Analytics::AnalyticsSession& session = Analytics::Instance()->Session();
        if (const auto cohort = session.CohortDate()) {
            retentionDay = session.ActiveDays();
            cohortEpoch = cohort->ToUnixSeconds();
        }
    }

    const std::string text =
        Format("Remote config request sent\nUserAttributes: RetentionDay: {0} CohortEpoch: {1}\nAppAttributes: Empty",
               retentionDay, cohortEpoch);
    Log::Info(LogID::REMOTE_CONFIG, text);
    Device::ICrashReporter::Current().Log(text);

    // Set before `Fetch` runs, as that writes the final state and a later `Sent` would overwrite
    // it.
    m_requestState = ConfigRequestState::Sent;
    Fetch(std::move(userId), {{"RetentionDay", retentionDay}, {"CohortEpoch", cohortEpoch}});
}

void RemoteConfigManager::Abort() {
    Log::Warning(LogID::REMOTE_CONFIG,
                 "RemoteConfig request timed out, aborting and falling back to stored profile versions{0}",
                 DescribeVersions());
    // The request is not cancelled here; `Fetch` reads this state after its wait and then leaves
    // the versions alone.
    m_requestState = ConfigRequestState::Aborted;
}

std::vector<std::string> RemoteConfigManager::GetABVersions() const {
    std::vector<std::string> versions;
    for (const auto& [test, value] : m_activeTestVersions) {
        const std::string& version = value.AsString();
        // Versions "a", "default", "b", "a" give "a", "b": one shared by several tests is listed
        // once.
        if (version != "default" && version != "no_test" && std::ranges::count(versions, version) == 0) {
            versions.push_back(version);
        }
    }
    return versions;
}

std::string RemoteConfigManager::GetABVersionString() const {
    return Strings::Join(GetABVersions(), ", ");
}

std::string RemoteConfigManager::AnxTests() const {
    std::vector<std::string> tests;
    for (const auto& [test, version] : m_activeTestVersions) tests.push_back(test);
    return Strings::Join(tests, ":");
}

// Nothing is filtered or merged, unlike in `GetABVersions`, so the nth version belongs to the nth
// test of `AnxTests`.
std::string RemoteConfigManager::AnxVersions() const {
    std::vector<std::string> versions;
    for (const auto& [test, version] : m_activeTestVersions) versions.push_back(version.AsString());
    return Strings::Join(versions, ":");
}

void RemoteConfigManager::OnCreate() {
    GameContext::Instance()->RemoteConfigManager = this;
    const Json stored = Json::Parse(PlayerProfile::GetString(HISTORIC_AB_VERSIONS_PROFILE_KEY));
    for (const auto& [test, version] : stored.Members()) m_activeTestVersions.Set(test, version.ToString());
    // Starting from the stored versions makes them win over what the service offers later.
    m_historicTestVersions = m_activeTestVersions;
    Log::Info(LogID::REMOTE_CONFIG, DescribeVersions());
}

// Takes its arguments by value, so that the coroutine owns them across the wait, after the caller
// has returned.
Task<> RemoteConfigManager::Fetch(std::string userId, Json::Object userAttributes) {
    auto* service =
        Ombrel::Solvane::SolvaneManager::Instance()->GetOrAddService<Ombrel::Solvane::Services::ABTestService>();
    const std::optional<Json::Object> config = co_await service->FetchConfig(m_environmentId, userId, userAttributes);
    Log::Info(LogID::REMOTE_CONFIG, "OnSettingsReceived");
    Log::Info(LogID::REMOTE_CONFIG, config ? "Remote settings received" : "No settings loaded, using cached values");
    if (m_requestState == ConfigRequestState::Aborted) co_return;

    // With no answer the stored versions stay active, and the request still counts as complete.
    if (config) ApplySettings(*config);
    m_requestState = ConfigRequestState::Complete;
}

void RemoteConfigManager::ApplySettings(const Json::Object& config) {
    for (const auto& [test, offered] : config) {
        Json& version = m_historicTestVersions[test];
        // A test held at "a" and offered "b" stays at "a"; one held at "no_test" takes "b".
        if (version.IsNull() || version == "no_test" || version == "null") {
            // An empty offer is kept as the text "null", which the condition above treats as
            // unassigned, so a later offer can replace it.
            version = offered.ToString().empty() ? "null" : offered.ToString();
        }
        m_activeTestVersions.Set(test, version);
    }
    // Loops over the historic map because the active one loses entries here, which must not happen
    // to the map being walked.
    for (const auto& [test, version] : m_historicTestVersions) {
        if (!config.Contains(test)) m_activeTestVersions.Remove(test);
    }

    Log::Info(LogID::REMOTE_CONFIG, DescribeVersions());
    // Only the active map is stored, so the next run no longer knows the version of an ended test.
    PlayerProfile::SetString(HISTORIC_AB_VERSIONS_PROFILE_KEY, Ombrel::Core::JSON::Serialise(m_activeTestVersions));
    PlayerProfile::Save();
    OnConfigUpdated.Raise();
}

std::string RemoteConfigManager::DescribeVersions() const {
    return "\nANXTests     : " + AnxTests() + "\nANXVersions: " + AnxVersions();
}
