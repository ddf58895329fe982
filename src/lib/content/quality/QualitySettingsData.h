#pragma once

#include "engine/assets/Assets.h"
#include "engine/base/Enum.h"

namespace Ombrel::DeviceQualities {

enum class TargetFrameRate { DeviceDefault = -1, FPS15 = 15, FPS20 = 20, FPS30 = 30, FPS60 = 60 };
VELMORA_ENUM(TargetFrameRate, DeviceDefault, FPS15, FPS20, FPS30, FPS60)

/// One setting that the player can choose.
struct QualitySettingsDataContainer {
    static void Describe(Type<QualitySettingsDataContainer>& type);

    std::string QualityName;
    std::string EngineQualitylevelName;
    int RequiredScore = 0;
    TargetFrameRate FrameRate = TargetFrameRate::DeviceDefault;
    /// Lower the resolution by this setting's rule in the `ResolutionScalingData`.
    bool AutoDownsampleResolution = false;
};

/// The settings, from the lowest to the highest.
struct QualitySettingsData : Asset {
    static void Describe(Type<QualitySettingsData>& type);

    /// The first of the most demanding that the score reaches. Null when it reaches none.
    const QualitySettingsDataContainer* GetBestSettingForScore(int score) const;
    const QualitySettingsDataContainer* GetSetting(std::string_view name) const;
    /// -1 when absent.
    int GetIndexOf(std::string_view name) const;

    std::vector<QualitySettingsDataContainer> QualitySettings;
};

}  // namespace Ombrel::DeviceQualities
