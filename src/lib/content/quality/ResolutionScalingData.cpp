/*
 * Finds the scaling rule for a quality setting and turns it into a pixel count for the screen's
 * short side. The count comes from a share or a fixed number, is held between two densities, and
 * is then applied to the width or the height.
 */
#include "lib/content/quality/ResolutionScalingData.h"

#include <algorithm>

#include "device/DeviceProfile.h"
#include "engine/assets/Type.h"
#include "lib/core/platform/ScreenUtils.h"

namespace Ombrel::DeviceQualities {

using namespace Core::ScreenUtils;

VELMORA_TYPE(ResolutionScalingData)

void ScaleData::Describe(Type<ScaleData>& type) {
    type.Required("qualityName", &ScaleData::QualityName)
        .Optional("scaleMode", &ScaleData::Mode)
        .Optional("maxDPI", &ScaleData::MaxDPI)
        .Optional("minDPI", &ScaleData::MinDPI)
        .Optional("maxScaleFactor", &ScaleData::MaxScaleFactor)
        .Optional("targetResolution", &ScaleData::TargetResolution);
}

void ScaleData::ApplyOptimalResolution() const {
    const auto shortSide = static_cast<float>(std::min(NativeWidth(), NativeHeight()));
    int size = Mode == ScaleMode::TargetResolution ? TargetResolution : static_cast<int>(MaxScaleFactor * shortSide);
    // A density of 0 or less cannot be divided by, so the limits are then skipped.
    if (const float dpi = Device::DeviceProfile::Current().dpi; dpi > 0) {
        const auto sizeAt = [&](int density) {
            return static_cast<int>(static_cast<float>(density) / dpi * shortSide);
        };
        // On a short side of 1600 at 800 dpi, limits of 200 and 400 become 400 and 800 pixels, so
        // a full-scale 1600 is cut to 800.
        size = size < sizeAt(MinDPI) ? sizeAt(MinDPI) : std::min(size, sizeAt(MaxDPI));
    }

    // The resolution is never raised above the native one.
    if (static_cast<float>(size) >= shortSide) {
        // In landscape the height is the short side; portrait and square screens limit the width.
        ResetToNativeResolution();
    } else if (NativeHeight() < NativeWidth()) {
        SetMaxHeightScreenResolution(size);
    } else {
        SetMaxWidthScreenResolution(size);
    }
}

void ResolutionScalingData::Describe(Type<ResolutionScalingData>& type) {
    type.Required("scaleDataList", &ResolutionScalingData::ScaleDataList);
}

std::shared_ptr<ResolutionScalingData> ResolutionScalingData::Instance() {
    return Assets::TryLoad<ResolutionScalingData>(RESOLUTION_SCALING_DATA);
}

const ScaleData* ResolutionScalingData::GetScaleData(std::string_view qualityName) const {
    const auto rule = std::ranges::find(ScaleDataList, qualityName, &ScaleData::QualityName);
    return rule == ScaleDataList.end() ? nullptr : &*rule;
}

}  // namespace Ombrel::DeviceQualities
