#pragma once

#include "engine/assets/Assets.h"
#include "engine/base/Enum.h"

namespace Ombrel::DeviceQualities {

enum class ScaleMode { ScaleFactor, TargetResolution };
VELMORA_ENUM(ScaleMode, ScaleFactor, TargetResolution)

/// How many pixels one quality setting renders along the screen's short side: a share of them or a fixed number, but
/// neither finer nor coarser than the two densities.
struct ScaleData {
    static void Describe(Type<ScaleData>& type);

    void ApplyOptimalResolution() const;

    std::string QualityName;
    ScaleMode Mode = ScaleMode::ScaleFactor;
    int MaxDPI = 400;
    int MinDPI = 200;
    float MaxScaleFactor = 1.0f;
    int TargetResolution = 720;
};

struct ResolutionScalingData : Asset {
    static constexpr std::string_view RESOLUTION_SCALING_DATA = "config/quality/ResolutionScalingData";

    static void Describe(Type<ResolutionScalingData>& type);
    /// Null when the asset is missing.
    static std::shared_ptr<ResolutionScalingData> Instance();

    const ScaleData* GetScaleData(std::string_view qualityName) const;

    std::vector<ScaleData> ScaleDataList;
};

}  // namespace Ombrel::DeviceQualities
