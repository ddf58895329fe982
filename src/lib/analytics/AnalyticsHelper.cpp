/*
 * Builds the user event from the current device profile and writes the game's progress onto an
 * event the caller owns. Nothing is sent here: the first method returns its event, the second
 * changes its argument in place.
 */
#include "lib/analytics/AnalyticsHelper.h"

#include "device/DeviceProfile.h"

namespace Ombrel::Analytics {

AnalyticEvent AnalyticsHelper::UserInfoEvent(std::string_view solvaneId) {
    const Device::DeviceProfile& device = Device::DeviceProfile::Current();
    AnalyticEvent event("User Info", false);
    event.AddString("Timezone", device.timeZone)
        .AddString("Device", device.model)
        .AddString("FormFactor", device.isTablet ? "tablet" : "phone")
        .AddString("AdvertizingID", device.advertisingId)
        .AddString("publisherID", Device::InstallationId());
    // An empty id leaves the attribute out altogether, so a player without one is not reported
    // with an empty text.
    if (!solvaneId.empty()) event.AddString("SolvaneID", solvaneId);
    return event;
}

// No value is checked or left out: a zero or negative count is written as it stands.
void AnalyticsHelper::SetAppSegmentationParams(AnalyticEvent& analyticEvent, int levelEnds, int levelStarts,
                                               int playerProgress, const AttributeValue& worldProgress,
                                               const AttributeValue& levelProgress, int totalIVIsCompleted) {
    // The numbers of levels and of the player, then the two progress values of any kind, then the videos watched.
    analyticEvent.AddInt("ov:LevelEnds", levelEnds).AddInt("ov:LevelStarts", levelStarts);
    analyticEvent.AddInt("ov:PlayerProgress", playerProgress);
    analyticEvent.Add("ov:WorldProgress", worldProgress).Add("ov:LevelProgress", levelProgress);
    analyticEvent.AddInt("ov:IVIsCompleted", totalIVIsCompleted);
}

}  // namespace Ombrel::Analytics
