/*
 * Answers questions about the app and device by forwarding them to the project config, the device
 * profile or the session manager. Apart from the security score it stores nothing, so each call
 * reads the current value of its source. Texts are returned as copies, which callers may keep.
 */
#include "lib/core/platform/Parameters.h"

#include "device/DeviceProfile.h"
#include "lib/core/config/ProjectConfig.h"
#include "lib/core/logging/Log.h"
#include "lib/storage/SessionManager.h"

namespace Ombrel::Core::Parameters {
namespace {

constexpr LogCategory ParametersCategory{"Parameters"};

// The one value kept here. Other code supplies it through `SetSecurityScore`.
Resettable<int> s_securityScore;

// Dereferenced without a check because `Instance` never returns null.
const ProjectConfig& Project() {
    return *ProjectConfig::Instance();
}

const Device::DeviceProfile& Profile() {
    return Device::DeviceProfile::Current();
}

}  // namespace

std::string AppName() {
    return Project().appName;
}

std::string AppShortName() {
    return Project().appShortName;
}

// The version shown to players, as in "1.13.0"; `AppVersionCode` and `BuildNumber` come from
// separate fields and can't stand in for it.
std::string AppVersion() {
    return Project().buildVersion;
}

std::string AppVersionCode() {
    return Project().buildVersionCode;
}

std::string BuildNumber() {
    return Project().buildNumber;
}

std::string BuildTime() {
    return Project().buildTime;
}

std::string BundleIdentifier() {
    return Project().buildBundleIdentifier;
}

std::string iTunesApplicationId() {
    return Project().iTunesApplicationIdentifier;
}

std::string GooglePlayProjectId() {
    return Project().googlePlayProjectIdentifier;
}

// An empty carrier becomes "unknown", so callers get a text they can print or send.
std::string Carrier() {
    return Profile().carrier.empty() ? std::string(UnknownParamString) : Profile().carrier;
}

std::string DeviceName() {
    return Profile().model;
}

std::string DeviceShortName() {
    return Profile().shortModel;
}

// Derived from `IsTablet`, so the two can't disagree.
std::string DeviceType() {
    return IsTablet() ? "tablet" : "phone";
}

std::string Language() {
    return Profile().language;
}

std::string Locale() {
    return Profile().locale;
}

std::string OS() {
    return Profile().platform;
}

std::string OsVersion() {
    return Profile().osVersion;
}

// Comes from the installation id, not from the device profile as the values around it do.
std::string UDID() {
    return Device::InstallationId();
}

std::string AdvertisingID() {
    return Profile().advertisingId;
}

// A fixed text, which doesn't depend on the profile's platform.
std::string AdvertisingIDType() {
    return "AAID";
}

bool IsAdvertisingTrackingEnabled() {
    return Profile().advertisingTrackingEnabled;
}

bool IsTablet() {
    return Profile().isTablet;
}

int SecurityScore() {
    return *s_securityScore;
}

void SetSecurityScore(int score) {
    *s_securityScore = score;
}

// The count belongs to the `SessionManager`, and asking for it may be what counts the launch.
int SessionCount() {
    return SessionManager::Instance()->SessionCount();
}

std::string GetFormattedVersionString() {
    // Only the build number has a fallback: version "1.13.0" with an empty build number gives
    // "v1.13.0 (local-build)".
    return Format("v{0} ({1})", AppVersion(), BuildNumber().empty() ? "local-build" : BuildNumber());
}

void LogAll() {
    // The arguments match the placeholders by position, from {0} for `AppName` to {15} for `UDID`.
    // A new value needs both a placeholder and an argument in the same place.
    Log::Info(ParametersCategory,
              "Paramaters: AppName: {0}, AppShortName: {1}, AppVersion: {2}, AppVersionCode: {3}, BuildNumber: {4}, "
              "BuildTime: {5}, Carrier: {6}, DeviceName: {7}, DeviceShortName: {8}, DeviceType: {9}, IsTablet: {10}, "
              "Language: {11}, Locale: {12}, OS: {13}, OsVersion: {14}, UDID: {15}",
              AppName(), AppShortName(), AppVersion(), AppVersionCode(), BuildNumber(), BuildTime(), Carrier(),
              DeviceName(), DeviceShortName(), DeviceType(), IsTablet(), Language(), Locale(), OS(), OsVersion(),
              UDID());
}

}  // namespace Ombrel::Core::Parameters
