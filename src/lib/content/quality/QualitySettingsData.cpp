/*
 * Reads the list of quality settings and searches it by score or by name. The order of the list
 * carries meaning, since the index of a setting serves as its rank.
 */
#include "lib/content/quality/QualitySettingsData.h"

#include <algorithm>

#include "engine/assets/Type.h"

namespace Ombrel::DeviceQualities {

using Setting = QualitySettingsDataContainer;

VELMORA_TYPE(QualitySettingsData)

void Setting::Describe(Type<Setting>& type) {
    type.Required("qualityName", &Setting::QualityName)
        .Required("engineQualitylevelName", &Setting::EngineQualitylevelName)
        .Optional("requiredScore", &Setting::RequiredScore)
        .Optional("targetFrameRate", &Setting::FrameRate)
        .Optional("autoDownsampleResolution", &Setting::AutoDownsampleResolution);
}

void QualitySettingsData::Describe(Type<QualitySettingsData>& type) {
    type.Required("qualitySettings", &QualitySettingsData::QualitySettings);
}

const Setting* QualitySettingsData::GetBestSettingForScore(int score) const {
    const Setting* best = nullptr;
    for (const auto& setting : QualitySettings) {
        // The strict comparison keeps the earlier of two equals. With required scores 0, 10, 10
        // and 20, a score of 15 gives the setting at index 1.
        if (setting.RequiredScore <= score && (!best || setting.RequiredScore > best->RequiredScore)) best = &setting;
    }
    return best;
}

const Setting* QualitySettingsData::GetSetting(std::string_view name) const {
    const auto setting = std::ranges::find(QualitySettings, name, &Setting::QualityName);
    return setting == QualitySettings.end() ? nullptr : &*setting;
}

int QualitySettingsData::GetIndexOf(std::string_view name) const {
    const auto* setting = GetSetting(name);
    // The subtraction yields an index because GetSetting returns a pointer into this same vector.
    return setting ? static_cast<int>(setting - QualitySettings.data()) : -1;
}

}  // namespace Ombrel::DeviceQualities
