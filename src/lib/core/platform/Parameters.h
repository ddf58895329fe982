#pragma once

#include <string>
#include <string_view>

/// Facts about the app, from the `ProjectConfig`, and about the device, from its profile.
namespace Ombrel::Core::Parameters {

inline constexpr std::string_view UnknownParamString = "unknown";
inline constexpr int UnknownParamInt = 0;

std::string AppName();
std::string AppShortName();
std::string AppVersion();
std::string AppVersionCode();
/// Empty in a local build.
std::string BuildNumber();
std::string BuildTime();
std::string BundleIdentifier();
std::string iTunesApplicationId();
std::string GooglePlayProjectId();

std::string Carrier();
std::string DeviceName();
std::string DeviceShortName();
/// "tablet" or "phone".
std::string DeviceType();
/// "en", and "en_GB".
std::string Language();
std::string Locale();
std::string OS();
std::string OsVersion();
std::string UDID();
std::string AdvertisingID();
std::string AdvertisingIDType();
bool IsAdvertisingTrackingEnabled();
bool IsTablet();
int SecurityScore();
void SetSecurityScore(int score);

/// Launches and returns from the background. The first call counts this launch.
int SessionCount();

/// "v1.13.0 (204)", or "v1.13.0 (local-build)".
std::string GetFormattedVersionString();
void LogAll();

}  // namespace Ombrel::Core::Parameters
