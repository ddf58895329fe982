#include "lib/backend/core/ServiceVersionConfig.h"

#include "engine/assets/Type.h"

namespace Ombrel::Solvane {

VELMORA_TYPE(ServiceVersionConfig)

void ServiceVersionConfig::ServiceVersion::Describe(Type<ServiceVersion>& type) {
    type.Required("service", &ServiceVersion::Service).Required("version", &ServiceVersion::Version);
}

void ServiceVersionConfig::Describe(Type<ServiceVersionConfig>& type) {
    type.Optional("selectedServices", &ServiceVersionConfig::SelectedServices);
}

std::shared_ptr<ServiceVersionConfig> ServiceVersionConfig::DefaultConfig() {
    auto config = std::make_shared<ServiceVersionConfig>();
    config->SelectedServices = {
        {"User", "1.0"},
        {"Auth", "1.0"},
        {"Time", "1.0"},
        {"Leaderboard", "1.0"},
        {"Leaderboard", "1.1"},
        {"Leaderboard", "2.0"},
        {"ScoreSubmission", "1.0"},
        {"Reward", "1.0"},
        {"RemoteConfig", "1.0"},
        {"PublicUserState", "1.0"},
        {"PrivateUserState", "1.0"},
        {"Device", "1.0"},
        {"Blob", "1.0"},
        {"AWSServices", "1.0"},
        {"Messaging", "1.1"},
        {"Messaging", "1.2"},
        {"Poll", "1.2"},
        {"Consent", "1.0"},
    };
    return config;
}

}  // namespace Ombrel::Solvane
