#pragma once

#include <string_view>

#include "lib/analytics/AnalyticEvent.h"

namespace Ombrel::Analytics {

/// Events and values that games build alike.
class AnalyticsHelper {
public:
    /// "User Info" without the common values: the time zone, the device and its form, the advertising id and the
    /// installation's id, and "SolvaneID" when one is given.
    static AnalyticEvent UserInfoEvent(std::string_view solvaneId);

    /// The game's progress, as "ov:LevelEnds", "ov:LevelStarts", "ov:PlayerProgress", "ov:WorldProgress",
    /// "ov:LevelProgress" and "ov:IVIsCompleted".
    static void SetAppSegmentationParams(AnalyticEvent& analyticEvent, int levelEnds, int levelStarts,
                                         int playerProgress, const AttributeValue& worldProgress,
                                         const AttributeValue& levelProgress, int totalIVIsCompleted);
};

}  // namespace Ombrel::Analytics
