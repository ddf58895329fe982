#pragma once

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

enum class ConfigRequestState { Unsent, Sent, Complete, Aborted };

/// The player's version of each A/B test. The boot asks for them once; a version once assigned is kept, and those of
/// the last run are in the profile for when no answer comes.
class RemoteConfigManager : public Component {
public:
    static void Describe(Type<RemoteConfigManager>& type);

    void RequestRemoteConfig(std::string userId);
    /// Gives up waiting, for good: an answer that comes later changes nothing.
    void Abort();
    /// Answered or given up. Until then, requests to the game server name no versions.
    bool Complete() const { return m_requestState >= ConfigRequestState::Complete; }

    /// The distinct versions other than "default" and "no_test", which choose the balancing data.
    std::vector<std::string> GetABVersions() const;
    /// Those joined by ", ".
    std::string GetABVersionString() const;

    /// For analytics: the tests, and their versions in the same order, joined by ":".
    std::string AnxTests() const;
    std::string AnxVersions() const;
    void AttachCommonSegmentationParams(auto& analyticEvent) const {
        if (m_activeTestVersions.Empty()) return;
        analyticEvent.AddString("testID", AnxTests());
        analyticEvent.AddString("testGroup", AnxVersions());
    }

    Event<> OnConfigUpdated;

private:
    void OnCreate() override;

    Task<> Fetch(std::string userId, Json::Object userAttributes);
    void ApplySettings(const Json::Object& config);
    std::string DescribeVersions() const;

    std::string m_environmentId;

    ConfigRequestState m_requestState = ConfigRequestState::Unsent;
    Json::Object m_activeTestVersions;
    /// Also holds the tests that have ended during this run.
    Json::Object m_historicTestVersions;
};
