#pragma once

#include "engine/base/Event.h"
#include "lib/content/quality/QualitySettingsData.h"

namespace Ombrel::DeviceQualities {

/// Chooses and applies a quality setting: the player's own, kept in the preferences, or else the best that the
/// device's score reaches. A setting selects the engine's quality level, the frame rate and the render resolution.
class DeviceQuality {
public:
    using Setting = QualitySettingsDataContainer;

    static constexpr std::string_view QUALITY_LEVEL_KEY = "Ombrel.DeviceQuality.QualityLevel";

    DeviceQuality();

    /// Null until one has been applied.
    const Setting* CurrentQualitySetting() const { return m_current ? &*m_current : nullptr; }
    /// Scores the device afresh.
    const Setting* DefaultQualitySetting() const;
    int GetDeviceScore() const;
    /// From the lowest to the highest.
    std::vector<std::string> GetSettingNames() const;
    /// An unknown name is always met.
    bool CurrentQualityMeetsSetting(std::string_view qualityId) const;

    /// Does nothing for a setting whose level the engine lacks.
    void ApplyQualitySetting(const Setting& quality);
    void ApplyDefaultQualitySetting();
    /// Applies the named setting, and stores it as the player's choice.
    void ApplyUserQualitySettings(std::string_view qualityName);
    /// False when there is no stored choice that can be applied.
    bool LoadAndApplyProfileQuality();
    void SaveProfileQuality() const;

    Event<> OnQualitySettingChanged;

private:
    void LogMissingSettings() const;

    /// An empty list stands in for a missing asset.
    std::shared_ptr<const QualitySettingsData> m_qualitySettingsData;
    bool m_isSettingsDataMissing = false;
    std::optional<Setting> m_current;
};

}  // namespace Ombrel::DeviceQualities
