/*
 * Scores the device, picks a quality setting and applies it to the resolution, the engine's
 * quality level and the frame rate. The default, the player's and the stored choice all go through
 * ApplyQualitySetting, which records the setting in m_current and raises the change event. Saving
 * and comparing read m_current, so they depend on a setting having been applied before.
 */
#include "lib/content/quality/DeviceQuality.h"

#include <algorithm>

#include "device/DeviceProfile.h"
#include "engine/base/Preferences.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "lib/content/quality/DeviceTierData.h"
#include "lib/content/quality/LogID.h"
#include "lib/content/quality/ResolutionScalingData.h"
#include "lib/core/platform/ScreenUtils.h"

namespace Ombrel::DeviceQualities {
namespace {

constexpr std::string_view QUALITY_SETTINGS_DATA = "config/quality/QualitySettingsData";
constexpr std::string_view DEVICE_TIER_DATA_PATH = "config/quality/DeviceTierData";
constexpr std::string_view GRAPHICS_DEVICE_TIER_DATA_PATH = "config/quality/GraphicsDeviceTierData";

/// An empty table stands in for a missing one.
template <class Tiers>
Tiers LoadTiers(std::string_view path) {
    // The effect of an empty table depends on its type: DeviceTierData then scores 0 for
    // everything, while GraphicsDeviceTierData still gives its DefaultValue of 4.
    if (const auto tiers = Assets::TryLoad<Tiers>(path)) return *tiers;
    Log::Error(LogID::DeviceQuality, "{0} is null, please verify android", path);
    return {};
}

// The error branches leave the resolution as it was, and ApplyQualitySetting carries on with the
// level and the frame rate.
void ApplyResolution(const DeviceQuality::Setting& quality) {
    if (!quality.AutoDownsampleResolution) {
        Core::ScreenUtils::ResetToNativeResolution();
    } else if (const auto scaling = ResolutionScalingData::Instance(); !scaling) {
        Log::Error(LogID::DeviceQuality,
                   "ResolutionScalingData asset not found! Can't apply downsample resolution! Please create config!");
    } else if (const auto* rule = scaling->GetScaleData(quality.QualityName)) {
        rule->ApplyOptimalResolution();
    } else {
        Log::Error(LogID::DeviceQuality, "Resolution scale config data for '{0}' not found! Please define it!",
                   quality.QualityName);
    }
}

}  // namespace

DeviceQuality::DeviceQuality() : m_qualitySettingsData(Assets::TryLoad<QualitySettingsData>(QUALITY_SETTINGS_DATA)) {
    if (m_qualitySettingsData) return;
    m_isSettingsDataMissing = true;
    Log::Error(LogID::DeviceQuality,
               "Quality Settings Data is null, check that required assets exist for the current platform, and are "
               "named correctly");
    m_qualitySettingsData = std::make_shared<QualitySettingsData>();
}

// With settings that require 10 and 20, a score of 15 gives the first by its score, and a score of
// 5 gives it as the fallback. The result is null only when the list is empty, and it points into
// the settings data.
const DeviceQuality::Setting* DeviceQuality::DefaultQualitySetting() const {
    const auto& settings = m_qualitySettingsData->QualitySettings;
    const auto* best = m_qualitySettingsData->GetBestSettingForScore(GetDeviceScore());
    // A device weaker than every setting asks for still plays, at the lowest.
    return best || settings.empty() ? best : &settings.front();
}

// The sum of the core, clock speed, memory and GPU scores. Both tables are loaded on each call.
// Without a window the GPU name is empty, which matches no listed device and so scores the table's
// DefaultValue.
int DeviceQuality::GetDeviceScore() const {
    const auto& device = Device::DeviceProfile::Current();
    const auto tiers = LoadTiers<DeviceTierData>(DEVICE_TIER_DATA_PATH);
    const auto gpuName = Window::Current() ? Window::Current()->GpuName() : "";
    return tiers.GetCoreScore(device.processorCount) + tiers.GetClockSpeedScore(device.processorMegahertz) +
           tiers.GetMemoryScore(device.memoryMegabytes) +
           LoadTiers<GraphicsDeviceTierData>(GRAPHICS_DEVICE_TIER_DATA_PATH).GetDeviceScore(gpuName);
}

std::vector<std::string> DeviceQuality::GetSettingNames() const {
    std::vector<std::string> names;
    for (const auto& setting : m_qualitySettingsData->QualitySettings) names.push_back(setting.QualityName);
    return names;
}

bool DeviceQuality::CurrentQualityMeetsSetting(std::string_view qualityId) const {
    // Positions in the list are compared, not required scores. With Low, Medium and High, a
    // current Medium is 1, which meets Low at 0 but not High at 2. Before anything is applied the
    // position is -1, below every listed setting.
    const int current = m_current ? m_qualitySettingsData->GetIndexOf(m_current->QualityName) : -1;
    return current >= m_qualitySettingsData->GetIndexOf(qualityId);
}

void DeviceQuality::ApplyQualitySetting(const Setting& quality) {
    const auto levels = Quality::Levels();
    // The level is looked up by name before anything is changed, so a setting that the engine
    // cannot select leaves resolution, level, frame rate and m_current untouched.
    const auto level = std::ranges::find(levels, quality.EngineQualitylevelName, &Quality::Level::name);
    if (level == levels.end()) return;

    ApplyResolution(quality);
    Quality::Select(static_cast<int>(level - levels.begin()));
    // Must be set before the event is raised, because DeviceQualityManager's handler dereferences
    // the current setting.
    m_current = quality;
    // DeviceDefault has the value -1, which is no frame rate, so it is passed on as no target at
    // all. FPS30 is passed as 30.
    const bool isCapped = quality.FrameRate != TargetFrameRate::DeviceDefault;
    Frame::SetTargetFrameRate(isCapped ? std::optional(EnumValue(quality.FrameRate)) : std::nullopt);
    OnQualitySettingChanged.Raise();
    Log::Info(LogID::DeviceQuality, "Quality setting set to ({0}:{1})", quality.QualityName,
              quality.EngineQualitylevelName);
}

// The result is not saved, so a player without a stored choice is scored again the next time.
void DeviceQuality::ApplyDefaultQualitySetting() {
    LogMissingSettings();
    const auto* setting = DefaultQualitySetting();
    if (!setting) return;
    ApplyQualitySetting(*setting);
    const auto& device = Device::DeviceProfile::Current();
    Log::Info(LogID::DeviceQuality, "Android processor is {0} cores running at {1}", device.processorCount,
              device.processorMegahertz);
    Log::Info(LogID::DeviceQuality, "Memory size: {0}", device.memoryMegabytes);
    // The engine draws on the main thread.
    Log::Info(LogID::DeviceQuality, "Multi-threaded rendering: {0}", false);
}

void DeviceQuality::ApplyUserQualitySettings(std::string_view qualityName) {
    const auto* setting = m_qualitySettingsData->GetSetting(qualityName);
    if (!setting) {
        Log::Error(LogID::DeviceQuality, "Invalud Quality Setting Name: {0}", qualityName);
        return;
    }
    ApplyQualitySetting(*setting);
    // Comes after the apply because it stores m_current, not the name that was passed in.
    SaveProfileQuality();
}

// A missing key, an empty name and a name that is no longer in the list all return false, which
// makes DeviceQualityManager apply the default. The stored value is left as it is.
bool DeviceQuality::LoadAndApplyProfileQuality() {
    if (!Preferences::HasKey(QUALITY_LEVEL_KEY)) return false;
    const auto name = Preferences::GetString(QUALITY_LEVEL_KEY);
    if (name.empty()) {
        Log::Warning(LogID::DeviceQuality, "Has key was true, but name was NullOrEmpty, falling back to default");
        return false;
    }
    LogMissingSettings();
    const auto* setting = m_qualitySettingsData->GetSetting(name);
    if (!setting) {
        Log::Warning(LogID::DeviceQuality, "Unable to find setting for ID - {0}", name);
        return false;
    }
    Log::Info(LogID::DeviceQuality, "Applying Quality Setting {0} from Player Profile", name);
    ApplyQualitySetting(*setting);
    return true;
}

void DeviceQuality::LogMissingSettings() const {
    if (m_isSettingsDataMissing) Log::Error(LogID::DeviceQuality, "Quality settings data is null");
}

void DeviceQuality::SaveProfileQuality() const {
    // Before a setting has been applied there is nothing to store, and an earlier choice stays in
    // the preferences.
    if (!m_current) return;
    Log::Info(LogID::DeviceQuality, "Saving Quality Setting {0} to Player Profile", m_current->QualityName);
    Preferences::SetString(QUALITY_LEVEL_KEY, m_current->QualityName);
    Preferences::Save();
}

}  // namespace Ombrel::DeviceQualities
